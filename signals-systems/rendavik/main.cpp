/*
 * Hands rendavik::Form2 to ui::startApplication and returns its result.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(rendavik::Form2);
}
