#include "Unit2.h"

#include "Unit1.h"

#include "ui/plot.h"

#include <cmath>

namespace corvint {

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {

const QString kUseBandPanel = QStringLiteral("BPF・BEFのパネルを使用して下さい");
const QString kUseLowHighPanel = QStringLiteral("LPF・HPFのパネルを使用して下さい");

// An integer read-out of a value truncated toward zero, with all its digits
// while they fit the read-out's room (seven, the width of the panel's
// column); a larger value in a short exponent form (2.5E7), which would
// otherwise run across the next read-out and the other panel.
QString truncatedText(double value)
{
    const double whole = std::trunc(value);
    if (std::fabs(whole) < 1e7)
        return IntToStr(static_cast<long long>(whole));
    return ui::shortNumber(whole, 3);
}

}  // namespace

// The base loads the form and binds the handlers; the window has no paint
// box and sends no Tab key-up.
TForm2::TForm2() {}

bool TForm2::showsBandFilter() const
{
    return isBandFilter(filterTypeAt(RadioGroup2->ItemIndex()));
}

double TForm2::edgeAt(int position) const
{
    return edgeOf(50 - position, fs);
}

// Hundredths of fs, scaled before the division so that the read-out is the
// decimal the bar stands for (and truncates to the right integer); a
// frequency so large that the product overflows is scaled after it.
double TForm2::edgeOf(int hundredths, double rate)
{
    const double edge = hundredths * rate / 100;
    return std::isfinite(edge) ? edge : rate * (hundredths / 100.0);
}

void TForm2::ScrollBar1Change(TObject*)
{
    if (showsBandFilter()) {
        ShowMessage(kUseBandPanel);
        return;
    }
    N = 400 - 2 * ScrollBar1->Position();
    Label1->setCaption("N=" + IntToStr(N));
}

void TForm2::ScrollBar2Change(TObject*)
{
    if (showsBandFilter()) {
        ShowMessage(kUseBandPanel);
        return;
    }
    fcHundredths = 50 - ScrollBar2->Position();
    fc = edgeAt(ScrollBar2->Position());
    Label2->setCaption("fp=" + FloatToStr(fc));
}

void TForm2::ScrollBar3Change(TObject*)
{
    if (!showsBandFilter()) {
        ShowMessage(kUseLowHighPanel);
        return;
    }
    N = 400 - 2 * ScrollBar3->Position();
    Label9->setCaption("N=" + IntToStr(N));
}

// An edge that would reach the other one goes back to the nearest position
// that keeps fc1 below fc2, with one message.
void TForm2::moveEdge(TScrollBar* bar, bool lower)
{
    if (snapping_)
        return;
    if (!showsBandFilter())
        ShowMessage(kUseLowHighPanel);
    double& edge = lower ? fc1 : fc2;
    TLabel* readout = lower ? Label10 : Label19;
    const QString prefix = lower ? QStringLiteral("fc1=") : QStringLiteral("fc2=");
    // Higher positions are lower frequencies.
    const auto valid = [&](int p) { return lower ? edgeAt(p) < fc2 : edgeAt(p) > fc1; };
    int p = bar->Position();
    const bool snap = !valid(p);
    if (snap) {
        const int step = lower ? 1 : -1;
        while (p != (lower ? bar->Max() : bar->Min()) && !valid(p))
            p += step;
        snapping_ = true;
        bar->setPosition(p);
        snapping_ = false;
    }
    edge = edgeAt(p);
    (lower ? fc1Hundredths : fc2Hundredths) = 50 - p;
    if (snap) {
        ShowMessage(lower ? QStringLiteral("fc1はfc2より小さい値に設定して下さい")
                          : QStringLiteral("fc2はfc1より大きい値に設定して下さい"));
    }
    readout->setCaption(prefix + FloatToStr(edge));
}

void TForm2::ScrollBar4Change(TObject*) { moveEdge(ScrollBar4, true); }
void TForm2::ScrollBar5Change(TObject*) { moveEdge(ScrollBar5, false); }

// Update: the typed sampling frequency rescales the edges, which keep their
// normalised values. A text that is not a number, or a frequency that is
// not above 0, changes nothing; the button is usable again on every path.
void TForm2::Button2Click(TObject*)
{
    Button2->setEnabled(false);
    struct Reenable {
        TButton* button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{Button2};

    const double typed = StrToFloat(Edit1->Text());
    const double newFc = edgeOf(fcHundredths, typed);
    const double newFc1 = edgeOf(fc1Hundredths, typed);
    const double newFc2 = edgeOf(fc2Hundredths, typed);
    // Every edge must stay a normal positive number below the next one: a
    // frequency so small or so large that they do not is refused as well.
    if (!(typed > 0) || !std::isnormal(newFc) || !std::isnormal(newFc1) || !std::isnormal(newFc2) ||
        !(newFc1 < newFc2)) {
        ShowMessage("サンプリング周波数には0より大きい数値を入力して下さい。");
        return;
    }
    fs = typed;
    fc = newFc;
    fc1 = newFc1;
    fc2 = newFc2;

    Label2->setCaption("fp=" + truncatedText(fc));
    const QString top = truncatedText(edgeOf(49, fs));
    const QString bottom = truncatedText(edgeOf(1, fs));
    for (TLabel* label : {Label5, Label13, Label20})
        label->setCaption(top);
    for (TLabel* label : {Label6, Label14, Label21})
        label->setCaption(bottom);
    Label10->setCaption("fp1=" + truncatedText(fc1));
    Label19->setCaption("fp2=" + truncatedText(fc2));
}

void TForm2::Button3Click(TObject*)
{
    Button3->setEnabled(false);
    Form2->Refresh();
    Form1->Refresh();
    Form1->Show();
    designed = true;
    Button3->setEnabled(true);
}

// The design step: draws nothing, designs the current settings into the
// record that the result window and the exports read.
void TForm2::FormPaint(TObject*)
{
    const dsp::FilterType type = filterTypeAt(RadioGroup2->ItemIndex());
    const int order = 400 - 2 * (isBandFilter(type) ? ScrollBar3 : ScrollBar1)->Position();
    design = designFilter(type, order, windowAt(RadioGroup1->ItemIndex()), fc, fc1, fc2, fs);
}

void saveCoefficients(TSaveDialog* dialog)
{
    if (!Form2->designed) {
        ShowMessage("設計ボタンでフィルタを設計して下さい。");
        return;
    }
    const DesignRecord& d = Form2->design;
    ui::saveFirCoefficients(dialog, dsp::FirCoefficients{d.order, d.taps});
}

void saveAmplitude(TSaveDialog* dialog, ui::AmplitudeUnit unit)
{
    if (!Form2->designed) {
        ShowMessage("設計ボタンでフィルタを設計して下さい。");
        return;
    }
    const DesignRecord& d = Form2->design;
    const auto& values = unit == ui::AmplitudeUnit::linear ? d.amplitude : d.decibels;
    ui::saveResponseCsv(dialog, dsp::responseCsv(values.data(), 0, kPoints, kPoints));
}

void TForm2::N2Click(TObject*) { saveCoefficients(SaveDialog1); }
void TForm2::N4Click(TObject*) { saveAmplitude(SaveDialog2, ui::AmplitudeUnit::linear); }
void TForm2::N5Click(TObject*) { saveAmplitude(SaveDialog2, ui::AmplitudeUnit::decibels); }
void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N7Click(TObject*) { ui::showHowToUse(ui::sectionReference("4.4.6")); }
void TForm2::N8Click(TObject*) { ui::showAbout("Corvint"); }

}  // namespace corvint
