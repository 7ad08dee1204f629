#include "Unit2.h"

int main()
{
    return dsp::startApplication(pelmarick::Form2);
}
