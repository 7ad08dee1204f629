#include "Unit2.h"

int main()
{
    return dsp::startApplication(varnholt::Form2);
}
