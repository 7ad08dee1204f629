#include "Unit1.h"

#include "dsp/sample_math.h"

#include <algorithm>

namespace fardolin {

using namespace vcl;

TForm1* Form1 = nullptr;

dsp::WaveHeader monoHeaderOf(const dsp::WaveHeader& stereo)
{
    dsp::WaveHeader h = stereo;
    h.channels = 1;
    h.dataSize = stereo.dataSize / 2;
    h.blockAlign = std::int16_t(stereo.blockAlign / 2);
    h.byteRate = stereo.byteRate / 2;
    h.riffSize = 36 + h.dataSize;
    return h;
}

TForm1::TForm1()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}});
    // An empty white single plot inside the face-coloured frame.
    blank(Image1, W1, H1);
    Image2->Canvas->Brush->Color = clWhite;
    Image2->Canvas->Rectangle(0, 0, W2, H2);
    releaseTabKey();
}

// Fills an image with the face colour (no frame shows) and leaves its pen black.
void TForm1::blank(TImage* image, double W, double H)
{
    image->Canvas->Pen->Color = clBtnFace;
    image->Canvas->Brush->Color = clBtnFace;
    image->Canvas->Rectangle(0, 0, W, H);
    image->Canvas->Pen->Color = clBlack;
}

void TForm1::whitePlot(TImage* image, double W, double H)
{
    image->Canvas->Brush->Color = clWhite;
    image->Canvas->Pen->Color = clBlack;
    image->Canvas->Rectangle(0, 0, W, H);
}

// Sample i at x = i * pixelsPerSample, value v at H/2 - (H/2) v / peak, so the
// peak touches the top or bottom edge. A silent sound has no peak and is drawn
// on the centre line.
void TForm1::drawTrace(TCanvas* canvas, const ui::SampleArray& samples, double H, TColor colour)
{
    const double scale = peakMagnitude > 0 ? peakMagnitude : 1;
    auto y = [&](int v) { return H / 2 - (H / 2) * v / scale; };
    canvas->Pen->Color = colour;
    for (int i = 1; i < sampleCount; ++i) {
        canvas->MoveTo((i - 1) * pixelsPerSample, y(samples[i - 1]));
        canvas->LineTo(i * pixelsPerSample, y(samples[i]));
    }
    canvas->Pen->Color = clBlack;
}

// One tick per whole second, 10 pixels up from the bottom of the plot.
void TForm1::drawTicks(TCanvas* canvas, double H)
{
    for (int n = 0; n < secondCount; ++n) {
        canvas->MoveTo(n * pixelsPerSecond, H);
        canvas->LineTo(n * pixelsPerSecond, H - 10);
    }
}

void TForm1::showMono()
{
    peakMagnitude = dsp::peakMagnitude(monoSamples.data(), sampleCount);
    secondCount = dsp::wholeSeconds(sampleCount, header.sampleRate);
    pixelsPerSample = W2 / sampleCount;
    blank(Image1, W1, H1);
    whitePlot(Image2, W2, H2);
    Image1->raise();
    Image2->raise();
    drawTrace(Image2->Canvas, monoSamples, H2, clRed);
    Image1->Canvas->Brush->Color = clBtnFace;
    pixelsPerSecond = header.sampleRate * pixelsPerSample;
    drawTicks(Image2->Canvas, H2);
    for (int n = 0; n < secondCount; ++n)
        Image1->Canvas->TextOut(0.08 * W1 + n * pixelsPerSecond, 0.95 * H1, IntToStr(n));
    Image1->Canvas->TextOut(0.025 * W1, 0.9 * H1, IntToStr(-peakMagnitude));
    Image1->Canvas->TextOut(0.03 * W1, 0.05 * H1, IntToStr(peakMagnitude));
    releaseTabKey();
}

void TForm1::showStereo()
{
    blank(Image1, W1, H1);
    blank(Image2, W2, H2);
    whitePlot(Image3, W3, H3);
    whitePlot(Image4, W4, H4);
    Image1->raise();
    Image3->raise();
    Image4->raise();
    secondCount = dsp::wholeSeconds(sampleCount, header.sampleRate);
    pixelsPerSample = W2 / sampleCount;
    drawTrace(Image3->Canvas, leftSamples, H3, clRed);
    drawTrace(Image4->Canvas, rightSamples, H4, clBlue);
    Image1->Canvas->Brush->Color = clBtnFace;
    pixelsPerSecond = header.sampleRate * pixelsPerSample;
    drawTicks(Image3->Canvas, H3);
    drawTicks(Image4->Canvas, H4);
    for (int n = 0; n < secondCount; ++n) {
        Image1->Canvas->TextOut(0.08 * W1 + n * pixelsPerSecond, 0.48 * H1, IntToStr(n));
        Image1->Canvas->TextOut(0.08 * W1 + n * pixelsPerSecond, 0.95 * H1, IntToStr(n));
    }
    Image1->Canvas->TextOut(0.025 * W1, 0.9 * H1, IntToStr(-peakMagnitude));
    Image1->Canvas->TextOut(0.03 * W1, 0.52 * H1, IntToStr(peakMagnitude));
    Image1->Canvas->TextOut(0.025 * W1, 0.43 * H1, IntToStr(-peakMagnitude));
    Image1->Canvas->TextOut(0.03 * W1, 0.05 * H1, IntToStr(peakMagnitude));
    releaseTabKey();
}

void TForm1::WAV1Click(TObject*)
{
    releaseTabKey();
    const QString name = ui::askFileName(OpenDialog1);
    if (name.isEmpty()) {
        ShowMessage("WAVファイルを選択して下さい。");
        releaseTabKey();
        return;
    }
    // The file is read whole (and checked to be 16-bit PCM of one or two
    // channels) before anything of the current sound is let go.
    std::optional<ui::LoadedWave> wave = ui::loadWaveFile(name, ui::kMonoOrStereo);
    if (!wave) {
        releaseTabKey();
        return;
    }
    // Every open replaces all three arrays, so no channel of an earlier file
    // can be split under the header of this one.
    monoSamples.release();
    leftSamples.release();
    rightSamples.release();
    Image3->raise();
    Image4->raise();
    header = wave->header;
    sampleCount = wave->count;
    if (header.channels == 1) {
        monoSamples = std::move(wave->samples);
        showMono();
    } else {
        // The channels are interleaved: left, right, left, right, ...
        leftSamples = ui::SampleArray(std::size_t(sampleCount));
        rightSamples = ui::SampleArray(std::size_t(sampleCount));
        for (int i = 0; i < sampleCount; ++i) {
            leftSamples[i] = wave->samples[2 * std::size_t(i)];
            rightSamples[i] = wave->samples[2 * std::size_t(i) + 1];
        }
        peakMagnitude = std::max(dsp::peakMagnitude(leftSamples.data(), sampleCount),
                                 dsp::peakMagnitude(rightSamples.data(), sampleCount));
        showStereo();
    }
    releaseTabKey();
}

void TForm1::splitStereoChannel(Channel channel)
{
    if (header.channels == 1) {
        ShowMessage("元々モノラルファイルです");
        releaseTabKey();
        return;
    }
    const ui::SampleArray& chosen = channel == Channel::Left ? leftSamples : rightSamples;
    if (!chosen) {
        ShowMessage("音声ファイルを読み込んで下さい。");
        releaseTabKey();
        return;
    }
    const dsp::WaveHeader h = monoHeaderOf(header);
    const QString name = ui::askSaveFileName(SaveDialog1, ".wav", ui::kNoSaveNameMessage);
    if (name.isEmpty()) {
        releaseTabKey();
        return;
    }
    // The file is written whole first: a failed save leaves the pictures and
    // the header as they were, so the stereo file can still be split.
    if (!ui::writeWaveFile(name, h, chosen.data(), h.dataSize / h.blockAlign)) {
        ShowMessage("WAVファイルを保存できませんでした。");
        releaseTabKey();
        return;
    }
    blank(Image3, W3, H3);
    blank(Image4, W4, H4);
    Image2->raise();

    // The saved channel alone, on the single plot, with the scale of the open.
    blank(Image1, W1, H1);
    whitePlot(Image2, W2, H2);
    drawTrace(Image2->Canvas, chosen, H2, clRed);
    Image1->Canvas->Brush->Color = clBtnFace;
    drawTicks(Image2->Canvas, H2);
    for (int n = 0; n < secondCount; ++n)
        Image1->Canvas->TextOut(70 + n * pixelsPerSecond - 20, H1 - 25, IntToStr(n));
    Image1->Canvas->TextOut(20, H1 - 45, IntToStr(-peakMagnitude));
    Image1->Canvas->TextOut(30, 25, IntToStr(peakMagnitude));

    // From now on the sound counts as mono: a second split is refused.
    header.channels = 1;
    releaseTabKey();
}

void TForm1::N3Click(TObject*) { splitStereoChannel(Channel::Left); }
void TForm1::N4Click(TObject*) { splitStereoChannel(Channel::Right); }
void TForm1::FormPaint(TObject*) {}
void TForm1::N1Click(TObject*) { ui::closeForm(this); }
void TForm1::N6Click(TObject*) { ui::showHowToUse(ui::appendixReference()); }
void TForm1::N7Click(TObject*) { ui::showAbout("Fardolin"); }

}  // namespace fardolin
