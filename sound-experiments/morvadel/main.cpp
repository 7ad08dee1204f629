/*
 * Starts the application on morvadel's Form2 and returns its exit code.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(morvadel::Form2);
}
