/*
 * Hands xelbrun::Form2 to ui::startApplication and returns its result as exit status.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(xelbrun::Form2);
}
