/*
 * Gives sound windows their common canvas clearing, an ideal filter's response picture, and the
 * guarded open and save commands. The drawing functions pass state on through the canvas: the pen,
 * brush and font that one step leaves are what the next draws with, so their order matters. The
 * commands report problems to the user themselves and tell the caller only whether to go on.
 */
#include "ui/sound_panels.h"

#include "platform/vcl.h"

namespace ui {

using namespace vcl;

// Rectangle fills with the brush and outlines with the pen, so both need the face colour or a
// border would show.
void fillFace(TCanvas* canvas, double W, double H)
{
    canvas->Brush->Color = clBtnFace;
    canvas->Pen->Color = clBtnFace;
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
    // amplitude must hold points + 1 values. Amplitude 0 lies on the axis at 0.8·H, 0.5 at 0.55·H.
    // With points at 0 the loop is skipped, so nothing is divided by it.
    auto x = [&](int k) { return 0.05 * W + 0.9 * W * k / points; };
    auto y = [&](int k) { return 0.8 * H - 0.5 * H * amplitude[k]; };
    for (int k = 1; k <= points; ++k) {
        c->MoveTo(x(k - 1), y(k - 1));
        c->LineTo(x(k), y(k));
    }
    c->Pen->Color = clBlack;
    c->Pen->Style = psDot;
    // A marker at f = 0.25 stands at 0.45·W + 0.05·W = 0.5·W, the middle of the axis.
    auto markerX = [&](const ResponseMarker& m) { return 0.9 * W * 2 * m.f + 0.05 * W; };
    for (const ResponseMarker& m : markers) {
        c->MoveTo(markerX(m), 0.2 * H);
        c->LineTo(markerX(m), 0.8 * H);
    }
    c->MoveTo(0.95 * W, 0.8 * H);
    c->LineTo(0.95 * W, yTop);
    c->Font->Size = 10;
    // labelDx has to include the axis margin: 0.05 starts the text exactly at its line.
    for (const ResponseMarker& m : markers)
        c->TextOut(0.9 * W * 2 * m.f + m.labelDx * W, m.labelY * H, m.text);
    c->Pen->Style = psSolid;
    c->Font->Size = 12;
    c->TextOut(0.33 * W, 0.05 * H, "振幅特性");
}

std::optional<LoadedWave> askAndLoadWave(TOpenDialog* dialog, TButton* filterButton)
{
    // Read before the button is disabled, since this is the state a failed load gives back.
    const bool filterWasEnabled = filterButton->isEnabled();
    filterButton->setEnabled(false);
    const QString name = askFileName(dialog);
    if (name.isEmpty()) {
        ShowMessage("WAVファイルを選択して下さい。");
        releaseTabKey();
        return std::nullopt;
    }
    std::optional<LoadedWave> wave = loadWaveFile(name);
    if (!wave) {
        filterButton->setEnabled(filterWasEnabled);
        releaseTabKey();
    }
    return wave;
}

// The caller builds the whole list first, so every condition is evaluated even when an earlier
// need is missing; a condition must not depend on one before it. An empty list gives true.
bool allPresent(std::initializer_list<Need> needs, AfterMissing after)
{
    for (const Need& need : needs) {
        if (!need.present) {
            ShowMessage(need.missing);
            if (after == AfterMissing::TabKeyUp)
                releaseTabKey();
            return false;
        }
    }
    return true;
}

bool saveWhenReady(TSaveDialog* dialog, const dsp::WaveHeader& header, const std::int16_t* samples, int count,
                   std::initializer_list<Need> needs)
{
    // The dialog opens only when all needs are met. False can mean a missing need or a sound that
    // was not saved.
    return allPresent(needs) && saveWaveFile(dialog, header, samples, count);
}

}  // namespace ui
