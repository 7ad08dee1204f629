#include "Unit2.h"

int main()
{
    return dsp::startApplication(tarnevik::Form2);
}
