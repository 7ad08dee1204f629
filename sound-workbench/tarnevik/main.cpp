/*
 * Launches the application with Form2 and returns its exit status.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(tarnevik::Form2);
}
