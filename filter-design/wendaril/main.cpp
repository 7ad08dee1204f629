/*
 * Starts the application on Form2 and returns its result as exit status.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(wendaril::Form2);
}
