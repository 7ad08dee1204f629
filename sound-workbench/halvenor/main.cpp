#include "Unit2.h"

int main()
{
    return dsp::startApplication(halvenor::Form2);
}
