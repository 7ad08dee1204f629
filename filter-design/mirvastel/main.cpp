#include "Unit1.h"

int main()
{
    return dsp::startApplication(mirvastel::Form1);
}
