/*
 * Hands the averaging exercise's form to the startup helper and returns its result.
 */
#include "Unit1.h"

int main()
{
    return ui::startApplication(mirvastel::Form1);
}
