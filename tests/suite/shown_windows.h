// Opening a program's windows as its start-up does, for the tables of the
// suite that run the same check over many programs.
#pragma once

#include "platform/forms.h"

namespace testsupport {

// The window created and shown.
template <class F>
F* shown(F*& global)
{
    vcl::Application->CreateForm(global);
    global->show();
    return global;
}

// The main window shown and the second one created hidden after it.
template <class F, class G>
F* shownWith(F*& global, G*& second)
{
    shown(global);
    vcl::Application->CreateForm(second);
    return global;
}

}  // namespace testsupport
