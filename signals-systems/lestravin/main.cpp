/*
 * Starts the application with Form1 and returns its exit status.
 */
#include "Unit1.h"

int main()
{
    return ui::startApplication(lestravin::Form1);
}
