#include "Unit1.h"

int main()
{
    return dsp::startApplication(quillomar::Form1);
}
