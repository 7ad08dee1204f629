#include "Unit2.h"

int main()
{
    return dsp::startApplication(wendaril::Form2);
}
