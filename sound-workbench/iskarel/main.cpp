#include "Unit2.h"

int main()
{
    return dsp::startApplication(iskarel::Form2);
}
