#include "Unit1.h"
#include "Unit2.h"

int main()
{
    // The design window is the main window; the impulse-response window is
    // created hidden after it.
    return ui::startApplication(jovantis::Form1, jovantis::Form2);
}
