#include "Unit1.h"

int main()
{
    return dsp::startApplication(lestravin::Form1);
}
