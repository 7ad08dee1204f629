/*
 * Passes Form2 to the application start and returns the exit status.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(kestrova::Form2);
}
