#include "Unit2.h"

int main()
{
    return dsp::startApplication(quenvary::Form2);
}
