// Design dialog of Fenwara: reads the prototype, the pre-warping choice and
// the number of stages, designs the section and fills the viewer's record.
#pragma once

#include "fenwara/Unit1_form.h"
#include "platform/vcl.h"

namespace fenwara {

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    void Button1Click(vcl::TObject* Sender);
    void Button2Click(vcl::TObject* Sender);

private:
    void designBilinear();
};

extern TForm1* Form1;

}  // namespace fenwara
