/*
 * Passes grevalin::Form2 to the shared start-up and returns its exit code.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(grevalin::Form2);
}
