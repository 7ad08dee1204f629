/*
 * Runs the noise program's window; the launcher's result becomes the exit status.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(pelmarick::Form2);
}
