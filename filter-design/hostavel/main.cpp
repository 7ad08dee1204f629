/*
 * Starts the application on Form2 and returns its result.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(hostavel::Form2);
}
