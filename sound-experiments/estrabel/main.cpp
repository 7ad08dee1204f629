#include "Unit2.h"

int main()
{
    return dsp::startApplication(estrabel::Form2);
}
