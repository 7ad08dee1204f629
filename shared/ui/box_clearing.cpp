/*
 * Resets a canvas with one filled rectangle and leaves pen and brush in a known state for the next
 * drawing.
 */
#include "ui/box_clearing.h"

#include "platform/vcl.h"

namespace ui {

using namespace vcl;

void fillFace(TCanvas* canvas, double W, double H)
{
    canvas->Brush->Color = clBtnFace;
    canvas->Pen->Color = clBtnFace;
    // Rectangle outlines with the pen and fills with the brush, so both need the face colour or a
    // border would show.
    canvas->Rectangle(0, 0, W, H);
}

void clearToFace(TCanvas* canvas, double W, double H)
{
    fillFace(canvas, W, H);
    canvas->Pen->Color = clBlack;
}

void clearWhitePlot(TCanvas* canvas, double W, double H, bool zeroLine, TColor zeroLineColour)
{
    canvas->Brush->Color = clWhite;
    canvas->Pen->Color = clBlack;
    canvas->Rectangle(0, 0, W, H);
    if (zeroLine) {
        canvas->Pen->Color = zeroLineColour;
        canvas->MoveTo(0, H / 2);
        canvas->LineTo(W, H / 2);
        canvas->Pen->Color = clBlack;
    }
}

}  // namespace ui
