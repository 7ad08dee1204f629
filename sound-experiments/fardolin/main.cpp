#include "Unit1.h"

int main()
{
    return dsp::startApplication(fardolin::Form1);
}
