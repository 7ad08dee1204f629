// Jovantis's impulse-response window: the taps of the last design as stems.
// It is created hidden at start-up and shown by the design window.
#pragma once

#include "jovantis/Unit2_form.h"
#include "platform/vcl.h"

namespace jovantis {

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    void Form2Paint(vcl::TObject* Sender);
    void N1Click(vcl::TObject* Sender);

    double W1, H1, W2, H2;
};

extern TForm2* Form2;

}  // namespace jovantis
