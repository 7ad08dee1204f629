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

    void Button1Click(vcl::TObject* Sender);
    void Button2Click(vcl::TObject* Sender);

private:
    void designImpulseInvariant();
};

extern TForm1* Form1;

}  // namespace orlavent
