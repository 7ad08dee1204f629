#include "Unit2.h"

int main()
{
    return dsp::startApplication(dorvelin::Form2);
}
