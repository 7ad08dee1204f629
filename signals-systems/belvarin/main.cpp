#include "Unit2.h"

int main()
{
    return dsp::startApplication(belvarin::Form2);
}
