/*
 * Starts the application on elsmarth::Form2; the result becomes the exit code.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(elsmarth::Form2);
}
