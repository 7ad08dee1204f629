/*
 * Hands the amplitude-response form to the startup helper and returns its result.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(korvandel::Form2);
}
