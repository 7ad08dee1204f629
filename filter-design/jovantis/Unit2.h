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

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "jovantis/Unit2_handlers.h"

    double W1, H1, W2, H2;
};

extern TForm2* Form2;

}  // namespace jovantis
