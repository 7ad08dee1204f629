/*
 * Launches the spectrogram window and passes ui::startApplication's result back as exit status.
 */
#include "Unit2.h"

int main()
{
    return ui::startApplication(varnholt::Form2);
}
