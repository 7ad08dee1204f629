/*
 * Draws the picture in one pass: axes, curve, dotted markers and right axis, then the texts. The
 * pen's colour and style change on the way, so the order of the steps decides how each line looks.
 */
#include "ui/ideal_response.h"

#include "platform/vcl.h"
#include "ui/box_clearing.h"

namespace ui {

using namespace vcl;

void drawIdealAmplitudeResponse(TCanvas* c, double W, double H, const double* amplitude, int points, double axisTop,
                                std::initializer_list<ResponseMarker> markers)
{
    const double yTop = axisTop * H;
    clearToFace(c, W, H);
    c->MoveTo(0.05 * W, 0.8 * H);
    c->LineTo(0.95 * W, 0.8 * H);
    c->MoveTo(0.05 * W, 0.8 * H);
    c->LineTo(0.05 * W, yTop);
    c->Pen->Color = clPurple;
    // The curve runs to k = points inclusive, so amplitude must hold points + 1 values and points
    // must not be 0. With W = 400 and points = 100, k = 50 stands at 20 + 180 = 200.
    auto x = [&](int k) { return 0.05 * W + 0.9 * W * k / points; };
    // With H = 200, amplitude 0 lies at 160, on the frequency axis, and amplitude 1 at 60.
    auto y = [&](int k) { return 0.8 * H - 0.5 * H * amplitude[k]; };
    for (int k = 1; k <= points; ++k) {
        c->MoveTo(x(k - 1), y(k - 1));
        c->LineTo(x(k), y(k));
    }
    c->Pen->Color = clBlack;
    c->Pen->Style = psDot;
    // With W = 400, f = 0.25 stands at 180 + 20 = 200, the middle of the axis.
    auto markerX = [&](const ResponseMarker& m) { return 0.9 * W * 2 * m.f + 0.05 * W; };
    for (const ResponseMarker& m : markers) {
        c->MoveTo(markerX(m), 0.2 * H);
        c->LineTo(markerX(m), 0.8 * H);
    }
    c->MoveTo(0.95 * W, 0.8 * H);
    c->LineTo(0.95 * W, yTop);
    c->Font->Size = 10;
    for (const ResponseMarker& m : markers)
        c->TextOut(0.9 * W * 2 * m.f + m.labelDx * W, m.labelY * H, m.text);
    // The pen outlives this call, so the dotted style is taken off again; the black colour and the
    // 12-point font stay on the canvas.
    c->Pen->Style = psSolid;
    c->Font->Size = 12;
    c->TextOut(0.33 * W, 0.05 * H, "振幅特性");
}

}  // namespace ui
