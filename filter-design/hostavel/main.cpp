#include "Unit2.h"

int main()
{
    return dsp::startApplication(hostavel::Form2);
}
