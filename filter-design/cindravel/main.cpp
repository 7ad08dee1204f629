#include "Unit1.h"

int main()
{
    return dsp::startApplication(cindravel::Form1);
}
