/*
 * Runs the application on Form2; the result becomes the exit status.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(iskarel::Form2);
}
