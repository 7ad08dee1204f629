#include "formula.h"

#include "ui/plot.h"

namespace mirvastel {

using namespace vcl;

namespace {

// Writes texts one after another along a line, in the sizes given.
class Line {
public:
    Line(TCanvas* canvas, double x, double top) : c_(canvas), x_(x), top_(top) {}

    // A text at the line's size, its top `raise` pixels above the line's top.
    double put(const QString& text, int size, double raise = 0)
    {
        c_->Font->Size = size;
        const double at = x_;
        c_->TextOut(x_, top_ - raise, text);
        x_ += c_->TextWidth(text);
        return at;
    }
    void skip(double pixels) { x_ += pixels; }
    double x() const { return x_; }

private:
    TCanvas* c_;
    double x_, top_;
};

constexpr int kMain = 16, kSmall = 10, kSigma = 26;

}  // namespace

void drawAveragingFormula(TCanvas* c, double W, double H)
{
    c->Brush->Color = clWhite;
    c->Pen->Color = clWhite;
    c->Rectangle(0, 0, W, H);
    c->Pen->Color = clBlack;
    c->Font->Color = clBlack;

    // y_n = (1/5) Σ x_{n-m}, with the limits of the sum over and under the Σ.
    const double top = 0.22 * H;
    Line first(c, 0.06 * W, top);
    first.put("y", kMain);
    first.put("n", kSmall, -14);
    first.skip(6);
    first.put("=", kMain);
    first.skip(8);
    const double fractionLeft = first.x();
    c->Font->Size = kMain;
    const double digit = c->TextWidth("5");
    c->TextOut(fractionLeft + 2, top - 14, "1");
    ui::drawLine(c, fractionLeft, top + 12, fractionLeft + digit + 5, top + 12);
    c->TextOut(fractionLeft + 2, top + 14, "5");
    first.skip(digit + 12);
    const double sigmaLeft = first.put("Σ", kSigma, 10);
    c->Font->Size = kSmall;
    c->TextOut(sigmaLeft + 8, top - 27, "4");
    c->TextOut(sigmaLeft - 2, top + 32, "m=0");
    first.skip(6);
    first.put("x", kMain);
    first.put("n-m", kSmall, -14);

    // x_n = 0, n < 0, n > 5
    Line second(c, 0.06 * W, 0.7 * H);
    second.put("x", kMain);
    second.put("n", kSmall, -14);
    second.skip(6);
    second.put("= 0,   n < 0,   n > 5", kMain);
}

}  // namespace mirvastel
