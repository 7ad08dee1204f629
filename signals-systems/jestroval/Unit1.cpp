#include "Unit1.h"

#include "Unit2.h"
#include "stem_plot.h"
#include "ui/plot.h"

#include <QFontMetrics>

namespace jestroval {

using namespace vcl;

TForm1* Form1 = nullptr;

namespace {
double W3, H3, W4, H4, W5, H5, W6, H6;

// A line of the written-out sum ends a few pixels before the logo, which lies
// over the right end of the lines: the suite's font is wider than the one the
// window was drawn for, so a long line is written a pixel smaller at a time
// (not below 8 pixels) until it fits; a short one keeps the window's size.
void fitBeforeLogo(TLabel* line, const QWidget* logo, int pixels)
{
    QFont font = line->font();
    const int room = logo->x() - 3 - line->x();
    font.setPixelSize(pixels);
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(line->Caption()) > room)
        font.setPixelSize(font.pixelSize() - 1);
    line->setFont(font);
}
}  // namespace

TForm1::TForm1()
{
    ui::cachePaintBoxSizes(*this, {{&W3, &H3}, {&W4, &H4}, {&W5, &H5}, {&W6, &H6}}, 3);
    PaintBox3->Canvas->Font->Style = fsBold;
    PaintBox4->Canvas->Font->Style = fsBold;
    PaintBox5->Canvas->Font->Style = fsBold;
    Button2->setEnabled(false);
}

void TForm1::Button3Click(TObject*)
{
    if (step == kLength - 1) {
        ShowMessage("これ以上，進めません");
        return;
    }
    ++step;
    Button2->setEnabled(true);
    Refresh();
}

void TForm1::Button2Click(TObject*)
{
    if (step > 0)
        --step;
    else
        ShowMessage("これ以上，戻れません");
    Refresh();
}

void TForm1::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    Form2->Close();
    ui::closeForm(this);
}

void TForm1::Form1Paint(TObject*)
{
    const int n = step;
    const int* x = Form2->x;
    const double* h = Form2->h;
    double* y = Form2->y;

    // Every output shown is computed from the present x and h, so that the
    // plot never mixes outputs of an earlier setting with new ones.
    double s = 0;
    for (int i = 0; i <= n; ++i) {
        s = outputAt(x, h, i);
        y[i] = clippedOutput(s);
    }

    TCanvas* area = PaintBox6->Canvas;
    area->Brush->Color = clBtnFace;
    area->Pen->Color = clBlack;
    area->Rectangle(0, 0, W6, H6);

    const StemFrame frame(W3, H3);
    double reversed[kLength];
    for (int i = 0; i <= n; ++i)
        reversed[i] = x[n - i];
    drawStemPlot(PaintBox3->Canvas, W3, H3, frame, "インパルス応答", 140, h, kLength, 1, clRed);
    drawStemPlot(PaintBox4->Canvas, W4, H4, frame, "入力信号の時間反転", 210, reversed, n + 1, 100, clMaroon);
    drawStemPlot(PaintBox5->Canvas, W5, H5, frame, "出力信号", 100, y, n + 1, kOutputLimit, clGreen, true);

    const WrittenSum text = writtenSum(x, h, n, s);
    Label1->setCaption(text.first);
    Label2->setCaption(text.second);
    fitBeforeLogo(Label1, Image1, 13);
    fitBeforeLogo(Label2, Image1, 13);

    // The dashed border between the two upper plots, drawn last so that it
    // lies over them: it runs along the top edge of the time-reversed plot,
    // which covers the middle of the framed area's own line.
    area->Pen->Color = clBlack;
    ui::drawHorizontalLine(area, H6 / 2, W6, psDash);
    PaintBox4->Canvas->Pen->Color = clBlack;
    ui::drawHorizontalLine(PaintBox4->Canvas, 0, W4, psDash);
}

}  // namespace jestroval
