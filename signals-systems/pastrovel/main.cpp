#include "Unit1.h"

int main()
{
    return dsp::startApplication(pastrovel::Form1);
}
