// The list window of Selvodan: the taps before and after quantization, as
// the main window's last paint left them.
#pragma once

#include "selvodan/Unit2_form.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace selvodan {

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "selvodan/Unit2_handlers.h"
};

extern TForm2* Form2;

}  // namespace selvodan
