#include "Unit2.h"

int main()
{
    return dsp::startApplication(ilvanter::Form2);
}
