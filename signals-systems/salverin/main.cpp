#include "Unit1.h"

int main()
{
    return dsp::startApplication(salverin::Form1);
}
