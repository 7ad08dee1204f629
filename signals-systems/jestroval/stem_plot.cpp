/*
 * Paints one stem plot from back to front: background, title, axes, ticks, stems. The axes follow
 * the box's own size, while spacing and stem scale come from the frame passed in.
 */
#include "stem_plot.h"

#include "ui/plot.h"

namespace jestroval {

using namespace vcl;

void drawStemPlot(TCanvas* canvas, double W, double H, const StemFrame& frame, const QString& title, double d,
                  const double* values, int count, double fullScale, TColor colour, bool framed)
{
    canvas->Brush->Color = clBtnFace;
    canvas->Pen->Color = framed ? clBlack : clBtnFace;
    canvas->Rectangle(0, 0, W, H);
    canvas->Pen->Color = clBlack;
    canvas->Font->Size = 11;
    canvas->TextOut(W - d, 10, title);
    ui::drawLine(canvas, 70, H - 10, 70, 10);
    ui::drawLine(canvas, 70, H / 2, W - 60, H / 2);
    for (int i = 1; i <= 8; ++i)
        ui::drawLine(canvas, frame.X(i), H / 2 + 10, frame.X(i), H / 2 - 10);
    canvas->Pen->Width = 4;
    canvas->Pen->Color = colour;
    // Eight intervals of dx put stem i exactly on X(i).
    ui::drawStems(canvas, ui::GridX{70, 8 * frame.dx, 8}, ui::ValueY{H / 2, frame.A, fullScale}, values, count);
    // The width is not set on entry, so it is restored for the next plot's thin axes.
    canvas->Pen->Width = 1;
}

}  // namespace jestroval
