/*
 * Passes the window pointer to the shared start-up and returns its result.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(dellomar::Form2);
}
