#include "Unit2.h"

int main()
{
    return dsp::startApplication(gostrel::Form2);
}
