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

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "fenwara/Unit1_handlers.h"

private:
    void designBilinear();
};

extern TForm1* Form1;

}  // namespace fenwara
