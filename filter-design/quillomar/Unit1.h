// Quillomar: why linear phase keeps a waveform's shape. Four sinusoids, each
// delayed by its own amount set with a scroll bar, are drawn with their sum
// before any delay and their sum after the current delays.
#pragma once

#include "quillomar/Unit1_form.h"
#include "delayed_components.h"
#include "platform/vcl.h"
#include "ui/frame.h"
#include "ui/plot.h"

#include <array>

namespace quillomar {

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "quillomar/Unit1_handlers.h"

    // Window state: the delays τ1 .. τ4 (in 30-sample steps), the delayed
    // components x[k - 1], the sum before any delay (fixed) and the sum after
    // the current delays (rebuilt by every paint).
    double tau[kComponents] = {};
    double x[kComponents][kSamples] = {};
    double s0[kSamples] = {};
    double s1[kSamples] = {};

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8, W9, H9, W10, H10, W11, H11, W12, H12;

private:
    // Bar k moved: τk, its read-out and component k, then the window repainted.
    void delayChanged(int k, vcl::TScrollBar* bar, vcl::TLabel* readOut);
    // The six panels, components 1 .. 4, the sum before, the sum after.
    std::array<ui::PlotPanel, 6> panels() const;
};

extern TForm1* Form1;

}  // namespace quillomar
