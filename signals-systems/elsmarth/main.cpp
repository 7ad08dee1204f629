#include "Unit2.h"

int main()
{
    return dsp::startApplication(elsmarth::Form2);
}
