#include "Unit2.h"

int main()
{
    return dsp::startApplication(brisquel::Form2);
}
