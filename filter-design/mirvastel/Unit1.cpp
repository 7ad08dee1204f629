#include "Unit1.h"

#include "formula.h"
#include "ui/answer_marks.h"
#include "ui/plot.h"

#include <algorithm>
#include <cmath>

namespace mirvastel {

using namespace vcl;

namespace {
// The stems are drawn with a pen this many pixels wide.
constexpr int kStemWidth = 8;
}  // namespace

TForm1* Form1 = nullptr;

TForm1::TForm1()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}});
    fields_[0] = Edit1, fields_[1] = Edit2, fields_[2] = Edit3, fields_[3] = Edit4, fields_[4] = Edit5;
    fields_[5] = Edit6, fields_[6] = Edit7, fields_[7] = Edit8, fields_[8] = Edit9, fields_[9] = Edit10;
    marks_[0] = Label1, marks_[1] = Label2, marks_[2] = Label3, marks_[3] = Label4, marks_[4] = Label5;
    marks_[5] = Label8, marks_[6] = Label9, marks_[7] = Label10, marks_[8] = Label11, marks_[9] = Label12;
    for (TEdit* f : fields_)
        f->setEnabled(false);
    Button1->setEnabled(false);
    drawAveragingFormula(Image2->Canvas, Image2->Width(), Image2->Height());
    releaseTabKey();
    for (int n = 0; n < kOutputs; ++n)
        answer[n] = y[n] = 0;
}

void TForm1::Form1Paint(TObject*)
{
    for (TEdit* f : fields_)
        f->setEnabled(true);
    Button1->setEnabled(true);
    if (!problemReady) {
        vcl::srand(unsigned(vcl::time(nullptr)));
        generateAveragingProblem(x);
        averageOutputs(x, y);
        problemReady = true;
    }

    TCanvas* input = PaintBox2->Canvas;
    TCanvas* output = PaintBox4->Canvas;
    ui::clearPlotPanel(PaintBox1->Canvas, W1, H1, input, W2, H2);
    ui::clearPlotPanel(PaintBox3->Canvas, W3, H3, output, W4, H4);

    // The samples lie 0.16·W2 apart in both plots.
    const auto inputX = [&](int i) { return 0.1 * W2 + 0.16 * i * W2; };
    const auto outputX = [&](int i) { return 0.06 * W4 + 0.16 * i * W2; };

    // The zero lines and a dotted line through each sample.
    ui::drawLine(input, 0, H2 / 2, W2, H2 / 2);
    ui::drawLine(output, 0, H4 / 2, W4, H4 / 2);
    input->Pen->Style = psDot;
    for (int i = 0; i < kInputs; ++i)
        ui::drawLine(input, inputX(i), 0, inputX(i), H2);
    output->Pen->Style = psDot;
    for (int i = 0; i < kOutputs; ++i)
        ui::drawLine(output, outputX(i), 0, outputX(i), H4);
    input->Pen->Style = psSolid;
    output->Pen->Style = psSolid;

    // The indices under both plots, and the value of each input sample over
    // the end of its stem (under it when negative).
    for (int i = 0; i < kInputs; ++i)
        PaintBox1->Canvas->TextOut(0.12 * W1 + 0.16 * i * W2, 0.93 * H1, IntToStr(i));
    for (int i = 0; i < kOutputs; ++i)
        PaintBox3->Canvas->TextOut(0.076 * W3 + 0.098 * i * W4, 0.93 * H3, IntToStr(i));
    for (int i = 0; i < kInputs; ++i) {
        // The stem drawn later ends in a disc half its pen wide: a small
        // value's label would lie under it, so it keeps clear of that end.
        const QString label = IntToStr(x[i]);
        const double stemEnd = H2 / 2 - 0.02 * H2 * x[i];
        const double clear = kStemWidth / 2 + 1;
        const double labelY = x[i] < 0 ? std::max((1 + std::abs(x[i]) / 20.0) * H2 / 2, stemEnd + clear)
                                       : std::min(H2 / 2 - (x[i] / 20.0) * H2 / 2 - 0.13 * H2 / 2,
                                                  stemEnd - clear - input->TextHeight(label));
        input->TextOut(0.09 * W2 + 0.16 * i * W2, labelY, label);
    }

    // The input in blue and the typed outputs in red, as stems eight pixels
    // wide of 0.02·H per unit.
    const auto stems = [](TCanvas* c, TColor colour, double H, int count, auto xAt, auto value) {
        c->Pen->Width = kStemWidth;
        c->Pen->Color = colour;
        for (int i = 0; i < count; ++i)
            ui::drawLine(c, xAt(i), H / 2, xAt(i), H / 2 - 0.02 * H * value(i));
        c->Pen->Color = clBlack;
        c->Pen->Width = 1;
    };
    stems(input, clBlue, H2, kInputs, inputX, [&](int i) { return double(x[i]); });
    stems(output, clRed, H4, kOutputs, outputX, [&](int i) { return answer[i]; });
}

void TForm1::fieldChanged(int n)
{
    const String text = fields_[n]->Text();
    if (text.isEmpty() || text == "-")
        return;
    answer[n] = StrToFloat(text);
}

void TForm1::Edit1Change(TObject*) { fieldChanged(0); }
void TForm1::Edit2Change(TObject*) { fieldChanged(1); }
void TForm1::Edit3Change(TObject*) { fieldChanged(2); }
void TForm1::Edit4Change(TObject*) { fieldChanged(3); }
void TForm1::Edit5Change(TObject*) { fieldChanged(4); }
void TForm1::Edit6Change(TObject*) { fieldChanged(5); }
void TForm1::Edit7Change(TObject*) { fieldChanged(6); }
void TForm1::Edit8Change(TObject*) { fieldChanged(7); }
void TForm1::Edit9Change(TObject*) { fieldChanged(8); }
void TForm1::Edit10Change(TObject*) { fieldChanged(9); }

void TForm1::Button1Click(TObject*)
{
    anyWrong = false;
    Button1->setEnabled(false);
    struct Enable {
        TButton* button;
        ~Enable() { button->setEnabled(true); }
    } enableAgain{Button1};

    for (const TEdit* f : fields_)
        if (f->Text().isEmpty()) {
            ShowMessage("全ての信号入力欄を埋めて下さい。");
            return;
        }
    // What the fields read now is graded: a field that is no number ends the
    // check with the conversion error before anything is marked.
    double typed[kOutputs];
    for (int n = 0; n < kOutputs; ++n)
        typed[n] = StrToFloat(fields_[n]->Text());
    for (int n = 0; n < kOutputs; ++n) {
        answer[n] = typed[n];
        const bool right = ui::withinTolerance(answer[n], y[n], kTolerance);
        ui::showMark(marks_[n], right);
        anyWrong = anyWrong || !right;
    }
    ui::showVerdict(Label13, !anyWrong, "〇：正解！", "×：間違い");
    // The window is drawn again with the marks, the plot with the answers.
    Form1->Refresh();
}

void TForm1::N2Click(TObject*)
{
    problemReady = false;
    anyWrong = false;
    for (int n = 0; n < kOutputs; ++n)
        answer[n] = y[n] = 0;
    for (TEdit* f : fields_)
        f->setText("");
    for (TLabel* m : marks_)
        m->setCaption("");
    Label13->setCaption("");
    Form1->Refresh();
}

void TForm1::N1Click(TObject*) { ui::closeForm(this); }
void TForm1::N4Click(TObject*) { ui::showHowToUse(ui::columnReference(4, 3)); }
void TForm1::N5Click(TObject*) { ui::showAbout("Mirvastel"); }

}  // namespace mirvastel
