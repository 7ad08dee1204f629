#include "Unit2.h"

int main()
{
    return dsp::startApplication(zemvorin::Form2);
}
