/*
 * Runs the estrabel form through ui::startApplication and returns its result as exit status.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(estrabel::Form2);
}
