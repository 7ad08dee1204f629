#include "Unit2.h"

int main()
{
    return dsp::startApplication(korvandel::Form2);
}
