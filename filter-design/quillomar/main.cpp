/*
 * Starts the application with one form and returns its exit status.
 */
#include "Unit1.h"

int main()
{
    return ui::startApplication(quillomar::Form1);
}
