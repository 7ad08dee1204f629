#include "block_diagram.h"

#include "ui/plot.h"

#include <cmath>

namespace abrostel {

using namespace vcl;

namespace {

// The rows of the diagram (panel y) and its columns (panel x).
constexpr double kTopRow = 45, kMiddleRow = 180, kBottomRow = 305;
constexpr double kInputX = 22, kLeftX = 115, kNodeX = 250, kRightX = 400, kOutputX = 468;
constexpr double kAdderRadius = 10;
constexpr double kBranchStart = 217, kBranchEnd = 300;  // where the multipliers on each side begin
constexpr double kTriangleLength = 30, kTriangleHalf = 8;

class Diagram {
public:
    Diagram(TCanvas* canvas, double left, double top) : c_(canvas), dx_(-left), dy_(-top) {}

    void line(double x1, double y1, double x2, double y2) { ui::drawLine(c_, x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_); }

    // A line with its head at the end; the lines run across or up and down.
    void arrow(double x1, double y1, double x2, double y2)
    {
        line(x1, y1, x2, y2);
        const double length = std::hypot(x2 - x1, y2 - y1);
        const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
        const double back = 7, side = 4;
        line(x2 - back * ux + side * uy, y2 - back * uy - side * ux, x2, y2);
        line(x2 - back * ux - side * uy, y2 - back * uy + side * ux, x2, y2);
    }

    void adder(double cx, double cy)
    {
        const double r = kAdderRadius;
        c_->Brush->Color = clWhite;
        c_->Ellipse(cx - r + dx_, cy - r + dy_, cx + r + 1 + dx_, cy + r + 1 + dy_);
        line(cx - 5, cy, cx + 6, cy);
        line(cx, cy - 5, cx, cy + 6);
    }

    void node(double cx, double cy)
    {
        c_->Brush->Color = clBlack;
        c_->Ellipse(cx - 3 + dx_, cy - 3 + dy_, cx + 4 + dx_, cy + 4 + dy_);
        c_->Brush->Color = clWhite;
    }

    // A multiplier: a triangle whose base stands at baseX and whose tip
    // points along the signal, `direction` +1 to the right, -1 to the left.
    void multiplier(double baseX, double y, int direction)
    {
        const double tipX = baseX + direction * kTriangleLength;
        line(baseX, y - kTriangleHalf, baseX, y + kTriangleHalf + 1);
        line(baseX, y - kTriangleHalf, tipX, y);
        line(baseX, y + kTriangleHalf, tipX, y);
    }

    // A delay z^-1 as a box on the column of the state, from top to bottom.
    void delay(double top, double bottom)
    {
        c_->Brush->Color = clWhite;
        c_->Rectangle(kNodeX - 20 + dx_, top + dy_, kNodeX + 21 + dx_, bottom + dy_);
        const double middle = (top + bottom) / 2;
        c_->Font->Size = 11;
        c_->TextOut(kNodeX - 11 + dx_, middle - 9 + dy_, "z");
        c_->Font->Size = 8;
        c_->TextOut(kNodeX - 1 + dx_, middle - 12 + dy_, "-1");
    }

private:
    TCanvas* c_;
    double dx_, dy_;
};

}  // namespace

void drawSectionDiagram(TCanvas* canvas, double left, double top)
{
    canvas->Pen->Color = clBlack;
    canvas->Pen->Width = 1;
    canvas->Pen->Style = psSolid;
    Diagram d(canvas, left, top);

    // The input through the input adder to the state node, and the b0 branch
    // through the output adder to the output.
    d.arrow(kInputX, kTopRow, kLeftX - kAdderRadius, kTopRow);
    d.line(kLeftX + kAdderRadius, kTopRow, kNodeX, kTopRow);
    d.line(kNodeX, kTopRow, kBranchEnd, kTopRow);
    d.multiplier(kBranchEnd, kTopRow, +1);
    d.arrow(kBranchEnd + kTriangleLength, kTopRow, kRightX - kAdderRadius, kTopRow);
    d.arrow(kRightX + kAdderRadius, kTopRow, kOutputX, kTopRow);

    // The two delays down the column of the state.
    d.arrow(kNodeX, kTopRow, kNodeX, 85);
    d.line(kNodeX, 120, kNodeX, kMiddleRow);
    d.arrow(kNodeX, kMiddleRow, kNodeX, 215);
    d.line(kNodeX, 250, kNodeX, kBottomRow);
    d.delay(85, 121);
    d.delay(215, 251);

    // The branches of w(n-1) and w(n-2): a1 and a2 to the left, b1 and b2 to
    // the right.
    for (double row : {kMiddleRow, kBottomRow}) {
        d.line(kNodeX, row, kBranchStart, row);
        d.multiplier(kBranchStart, row, -1);
        d.line(kNodeX, row, kBranchEnd, row);
        d.multiplier(kBranchEnd, row, +1);
    }
    d.arrow(kBranchStart - kTriangleLength, kMiddleRow, kLeftX + kAdderRadius, kMiddleRow);
    d.line(kBranchStart - kTriangleLength, kBottomRow, kLeftX, kBottomRow);
    d.arrow(kLeftX, kBottomRow, kLeftX, kMiddleRow + kAdderRadius);
    d.arrow(kBranchEnd + kTriangleLength, kMiddleRow, kRightX - kAdderRadius, kMiddleRow);
    d.line(kBranchEnd + kTriangleLength, kBottomRow, kRightX, kBottomRow);
    d.arrow(kRightX, kBottomRow, kRightX, kMiddleRow + kAdderRadius);

    // Each adder's sum goes up into the adder of the top row.
    d.arrow(kLeftX, kMiddleRow - kAdderRadius, kLeftX, kTopRow + kAdderRadius);
    d.arrow(kRightX, kMiddleRow - kAdderRadius, kRightX, kTopRow + kAdderRadius);

    for (double x : {kLeftX, kRightX})
        for (double y : {kTopRow, kMiddleRow})
            d.adder(x, y);
    d.node(kNodeX, kTopRow);
    d.node(kNodeX, kMiddleRow);
    d.node(kNodeX, kBottomRow);
}

}  // namespace abrostel
