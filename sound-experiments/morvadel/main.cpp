#include "Unit2.h"

int main()
{
    return dsp::startApplication(morvadel::Form2);
}
