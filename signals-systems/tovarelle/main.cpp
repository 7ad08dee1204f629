/*
 * Hands Form1 to the shared start-up and returns its result.
 */
#include "Unit1.h"

int main()
{
    return ui::startApplication(tovarelle::Form1);
}
