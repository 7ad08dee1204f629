#include "Unit2.h"

int main()
{
    return dsp::startApplication(talvane::Form2);
}
