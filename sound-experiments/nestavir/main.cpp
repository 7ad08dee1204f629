#include "Unit2.h"

int main()
{
    return dsp::startApplication(nestavir::Form2);
}
