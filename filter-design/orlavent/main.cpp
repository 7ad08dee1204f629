#include "Unit1.h"
#include "Unit2.h"

int main()
{
    // The viewer is the main window; the design dialog is created hidden
    // after it.
    return ui::startApplication(orlavent::Form2, orlavent::Form1);
}
