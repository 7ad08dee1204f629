#include "Unit1.h"

int main()
{
    return dsp::startApplication(tovarelle::Form1);
}
