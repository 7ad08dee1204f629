#include "Unit1.h"
#include "Unit2.h"

int main()
{
    // The input window is the main window; the computation window is created
    // hidden after it.
    return ui::startApplication(jestroval::Form2, jestroval::Form1);
}
