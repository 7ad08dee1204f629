#include "Unit2.h"

int main()
{
    return dsp::startApplication(grevalin::Form2);
}
