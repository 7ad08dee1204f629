/*
 * Starts the application on cindravel's Form1 and returns its exit code.
 */
#include "Unit1.h"

int main()
{
    return ui::startApplication(cindravel::Form1);
}
