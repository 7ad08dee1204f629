/*
 * Starts the application on nestavir's Form2 and returns its exit code.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(nestavir::Form2);
}
