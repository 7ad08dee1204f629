#include "Unit2.h"

int main()
{
    return dsp::startApplication(yostrane::Form2);
}
