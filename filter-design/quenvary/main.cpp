/*
 * Hands the tolerance-scheme form to the startup helper and returns its result.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(quenvary::Form2);
}
