#include "Unit1.h"

int main()
{
    return dsp::startApplication(ulvestra::Form1);
}
