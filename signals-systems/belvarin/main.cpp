/*
 * Runs the application with belvarin::Form2 and returns its result as exit code.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(belvarin::Form2);
}
