/*
 * Hands Form2 to the shared start-up and returns its result.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(zemvorin::Form2);
}
