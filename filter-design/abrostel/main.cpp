#include "Unit1.h"

int main()
{
    return dsp::startApplication(abrostel::Form1);
}
