/*
 * Starts the application on abrostel's Form1 and returns its exit code.
 */
#include "Unit1.h"

int main()
{
    return ui::startApplication(abrostel::Form1);
}
