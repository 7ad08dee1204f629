#include "Unit1.h"
#include "Unit2.h"

int main()
{
    // The quantization window is the main window; the coefficient list is
    // created hidden after it.
    return ui::startApplication(selvodan::Form1, selvodan::Form2);
}
