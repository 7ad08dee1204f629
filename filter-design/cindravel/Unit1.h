// Cindravel: a second-order all-pass filter
// H(z) = (b2 + b1·z^-1 + z^-2)/(1 + b1·z^-1 + b2·z^-2), b1 = -2r·cos θ0,
// b2 = r², shown by its poles and zeros on the z-plane with a cursor on the
// unit circle, its group delay and magnitude, and its impulse response; the
// group delay and the impulse response can be saved.
#pragma once

#include "cindravel/Unit1_form.h"
#include "platform/vcl.h"
#include "ui/frame.h"
#include "ui/plot.h"

#include <initializer_list>

#include <numbers>

namespace cindravel {

// The responses are computed on ω = i·π/kPoints, i = 0 .. kPoints.
constexpr int kPoints = 500;
// Samples of the impulse response computed, and drawn.
constexpr int kImpulseLength = 51;
constexpr int kStemsDrawn = 26;

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "cindravel/Unit1_handlers.h"

    // Window state: the pole radius, the pole angle (radians), the cursor's
    // angle (degrees) and what the last paint computed from them.
    double r = 0.9;
    double theta0 = std::numbers::pi / 2;
    int psi = 0;
    double b1 = 0, b2 = 0;
    double thetaP = 0;  // the angle of the upper pole
    double gd[kPoints + 1] = {};
    double mag[kPoints + 1] = {};
    double h[kImpulseLength] = {};

    double R = 0;  // the unit circle's radius in pixels
    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8;

private:
    void drawZPlane();
    void drawResponse(const ui::PlotPanel& panel, const double* values, const ui::ValueY& y, vcl::TColor colour,
                      std::initializer_list<ui::PlotText> labels, const QString& title);
    void drawImpulse();
};

extern TForm1* Form1;

}  // namespace cindravel
