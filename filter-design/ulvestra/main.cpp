/*
 * Runs the application on its single form and returns the exit status.
 */
#include "Unit1.h"

int main()
{
    return ui::startApplication(ulvestra::Form1);
}
