/*
 * Hands the window-function form to the startup helper and returns its result.
 */
#include "Unit1.h"

int main()
{
    return ui::startApplication(norvelak::Form1);
}
