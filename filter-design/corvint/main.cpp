#include "Unit1.h"
#include "Unit2.h"

int main()
{
    // The design window is the main window; the result window is created
    // hidden after it and shown by the Design button.
    return ui::startApplication(corvint::Form2, corvint::Form1);
}
