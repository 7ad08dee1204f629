#include "Unit2.h"

int main()
{
    return dsp::startApplication(xelbrun::Form2);
}
