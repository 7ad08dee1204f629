/*
 * Leaves start-up to ui::startApplication, given ilvanter::Form2, and returns its result.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(ilvanter::Form2);
}
