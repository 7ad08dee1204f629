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

    void Form2Paint(vcl::TObject* Sender);
    void N1Click(vcl::TObject* Sender);
};

extern TForm2* Form2;

}  // namespace selvodan
