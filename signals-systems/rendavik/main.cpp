#include "Unit2.h"

int main()
{
    return dsp::startApplication(rendavik::Form2);
}
