/*
 * Runs the fardolin form through ui::startApplication and returns its result as exit status.
 */
#include "Unit1.h"

int main()
{
    return ui::startApplication(fardolin::Form1);
}
