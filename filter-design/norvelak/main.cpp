#include "Unit1.h"

int main()
{
    return dsp::startApplication(norvelak::Form1);
}
