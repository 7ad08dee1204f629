// Design dialog of Orlavent: reads the prototype, designs the
// impulse-invariant section and fills the viewer's record.
#pragma once

#include "orlavent/Unit1_form.h"
#include "platform/vcl.h"

namespace orlavent {

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "orlavent/Unit1_handlers.h"

private:
    void designImpulseInvariant();
};

extern TForm1* Form1;

}  // namespace orlavent
