#include "Unit2.h"

int main()
{
    return dsp::startApplication(kestrova::Form2);
}
