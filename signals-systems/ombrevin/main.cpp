#include "Unit2.h"

int main()
{
    return dsp::startApplication(ombrevin::Form2);
}
