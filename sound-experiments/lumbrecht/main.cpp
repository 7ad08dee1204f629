/*
 * Starts the application on lumbrecht's Form2 and returns its exit code.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(lumbrecht::Form2);
}
