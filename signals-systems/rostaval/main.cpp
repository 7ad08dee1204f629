#include "Unit2.h"

int main()
{
    return dsp::startApplication(rostaval::Form2);
}
