#include "Unit2.h"

int main()
{
    return dsp::startApplication(dellomar::Form2);
}
