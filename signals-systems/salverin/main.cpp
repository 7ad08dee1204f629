/*
 * Hands salverin::Form1 to ui::startApplication and returns its result.
 */
#include "Unit1.h"

int main()
{
    return ui::startApplication(salverin::Form1);
}
