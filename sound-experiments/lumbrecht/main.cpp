#include "Unit2.h"

int main()
{
    return dsp::startApplication(lumbrecht::Form2);
}
