/*
 * Holds a notch program's sound with its time scale, tunes and runs notch sections, and draws
 * waveforms, second marks and progress strips. takeWave or takeRecordedLength sets the counts and
 * pixel scales that the drawing functions read, so one of them has to run before a sound is drawn.
 * The tune functions change a section and recompute its coefficients, which notchOutput and
 * listNotchCoefficients then use. drawNotchTrace and drawSecondTicks draw in the canvas's current
 * pen, so their callers set the colour first.
 */
#include "ui/notch_window.h"

#include "dsp/sample_math.h"
#include "platform/vcl.h"
#include "ui/recording.h"
#include "ui/box_clearing.h"

namespace ui {

using namespace vcl;

void NotchSound::takeWave(LoadedWave& wave, double plotWidth)
{
    header = wave.header;
    sampleCount = wave.count;
    samplingRate = wave.rate;
    secondCount = dsp::wholeSeconds(sampleCount, header.sampleRate);
    // Both scales are real numbers: 80000 samples at 8000 Hz on 500 pixels give 0.00625 pixels per
    // sample and 50 pixels per second.
    pixelsPerSample = plotWidth / sampleCount;
    pixelsPerSecond = header.sampleRate * pixelsPerSample;
    inputSamples = std::move(wave.samples);
}

// Sets the length and scale alone; header, samplingRate and inputSamples keep their values.
void NotchSound::takeRecordedLength(int count, int seconds, double plotWidth)
{
    secondCount = seconds;
    sampleCount = count;
    pixelsPerSample = plotWidth / sampleCount;
    pixelsPerSecond = kRecordRate * pixelsPerSample;
}

void NotchSound::playAsInHeader(const SampleArray& samples)
{
    // A data size of 160000 bytes with a block alignment of 2 gives 80000 samples. The array
    // passed in must hold at least that many, and later drawing reads the new sampleCount too.
    sampleCount = header.dataSize / header.blockAlign;
    samplingRate = header.sampleRate;
    playSamples(soundOutput, samples.data(), sampleCount, samplingRate);
}

void tuneNotchRadius(dsp::NotchSection& s, const TScrollBar* bar, TLabel* label, const QString& name)
{
    // Position 5 gives r = 0.95. The coefficients are recomputed last because they depend on r.
    s.r = (100 - bar->Position()) / 100.0;
    label->setCaption(name + FloatToStr(s.r));
    dsp::setNotchCoefficients(s);
}

void tuneNotchFrequency(dsp::NotchSection& s, const TScrollBar* bar, const NotchFrequencyBar& reading, double rate,
                        TLabel* label, const QString& name)
{
    // With the default top 200 and divisor 400, position 100 gives f0 = 0.25, shown as 2000 at a
    // rate of 8000; a higher position means a lower frequency.
    s.f0 = (reading.top - bar->Position()) / reading.divisor;
    label->setCaption(name + FormatFloat(reading.pattern, rate * s.f0));
    dsp::setNotchCoefficients(s);
}

void showNotchFrequency(TLabel* label, const QString& name, double rate, const dsp::NotchSection& s)
{
    label->setCaption(name + FloatToStr(rate * s.f0));
}

SampleArray notchOutput(const dsp::NotchSection& s, const SampleArray& input, int count)
{
    // count must not be negative, because the cast would turn it into a huge size.
    SampleArray output(static_cast<std::size_t>(count));
    if (count > 0 && input)
        dsp::runNotch(s, input.data(), output.data(), count);
    return output;
}

void listNotchCoefficients(TListBox* list, const dsp::NotchSection& s, const QString& stage)
{
    auto format = [](double v) { return FormatFloat("0.########", v); };
    list->Items->Clear();
    list->Items->Add("G" + stage + "=" + format(1 / s.dcGain));
    list->Items->Add("a" + stage + "0=" + format(s.a0));
    list->Items->Add("a" + stage + "1=" + format(s.a1));
    list->Items->Add("a" + stage + "2=" + format(s.a2));
    list->Items->Add("b" + stage + "1=" + format(s.b1));
    list->Items->Add("b" + stage + "2=" + format(s.b2));
}

void drawNotchTrace(TCanvas* canvas, const SampleArray& samples, int count, double pixelsPerSample, double height,
                    double scale)
{
    // Canvas y grows downwards, so positive samples rise above the middle: with height 200 and
    // scale 32768, 0 is at y = 100, 16384 at 50 and -32768 at 200.
    auto y = [&](int v) { return height / 2 - (height / 2) * v / scale; };
    // Each segment needs the sample before it, so fewer than two samples draw nothing.
    for (int i = 1; i < count; ++i) {
        canvas->MoveTo((i - 1) * pixelsPerSample, y(samples[i - 1]));
        canvas->LineTo(i * pixelsPerSample, y(samples[i]));
    }
}

void drawSecondTicks(TCanvas* canvas, int from, int to, double pixelsPerSecond, double height)
{
    for (int k = from; k < to; ++k) {
        canvas->MoveTo(k * pixelsPerSecond, height);
        canvas->LineTo(k * pixelsPerSecond, height - 10);
    }
}

void drawSecondNumbers(TCanvas* frame, double W, double H, const SecondNumbers& place, const NotchSound& sound)
{
    frame->TextOut(place.zeroX * W, place.y * H, "0");
    for (int k = 1; k < sound.secondCount; ++k)
        frame->TextOut(place.stepX * W + k * sound.pixelsPerSecond, place.y * H, IntToStr(k));
}

void clearImagesToFace(std::initializer_list<TImage*> images)
{
    for (TImage* image : images)
        clearToFace(image->Canvas, image->Width(), image->Height());
}

void clearNotchPanels(const NotchWavePanel& input, const NotchWavePanel& output)
{
    for (const NotchWavePanel* p : {&input, &output})
        clearToFace(p->frame->Canvas, p->frameW, p->frameH);
    for (const NotchWavePanel* p : {&input, &output})
        clearWhitePlot(p->plot->Canvas, p->plotW, p->plotH, false);
}

void drawNotchInputPanels(const NotchWavePanel& input, const NotchWavePanel& output, const SampleArray& samples,
                          const NotchSound& sound, double scale)
{
    clearNotchPanels(input, output);
    TCanvas* plot = input.plot->Canvas;
    plot->Pen->Color = clRed;
    drawNotchTrace(plot, samples, sound.sampleCount, sound.pixelsPerSample, input.plotH, scale);
    // The trace left the pen red, and the input plot's ticks need it black. The output plot's
    // ticks use the pen that clearWhitePlot left there.
    plot->Pen->Color = clBlack;
    for (const NotchWavePanel* p : {&input, &output}) {
        drawSecondNumbers(p->frame->Canvas, p->frameW, p->frameH, kNotchPanelNumbers, sound);
        drawSecondTicks(p->plot->Canvas, 1, sound.secondCount, sound.pixelsPerSecond, p->plotH);
    }
}

void drawNotchOutputPlot(TCanvas* canvas, double W, double H, const SampleArray& samples, const NotchSound& sound,
                         double scale)
{
    canvas->Brush->Color = clWhite;
    canvas->Pen->Color = clBlack;
    canvas->Rectangle(0, 0, W, H);
    canvas->Pen->Color = clBlue;
    drawNotchTrace(canvas, samples, sound.sampleCount, sound.pixelsPerSample, H, scale);
    canvas->Pen->Color = clBlack;
    drawSecondTicks(canvas, 0, sound.secondCount, sound.pixelsPerSecond, H);
}

namespace {

// One pass of a stage's picture on the given canvases. The strip grows while
// the trace is drawn, so that a long sound shows its progress.
void drawStagePass(const NotchStagePanel& panel, TCanvas* frame, TCanvas* plot, TCanvas* strip,
                   const SampleArray& samples, const NotchSound& sound, double scale)
{
    if (frame)
        drawSecondNumbers(frame, panel.frameW, panel.frameH, kStagePanelNumbers, sound);

    plot->Brush->Color = clWhite;
    plot->Pen->Color = clBlack;
    plot->Rectangle(0, 0, panel.plotW, panel.plotH);
    plot->Pen->Color = panel.trace;
    const double H = panel.traceH;
    auto y = [&](int v) { return H / 2 - (H / 2) * v / scale; };
    const int count = sound.sampleCount;
    // Segment p is filled once n passes p chunks: with 1000 samples the chunk is 50, and segments
    // appear at n = 1, 51, .. 951. Below 20 samples the chunk is 0, so each step fills one
    // segment, and 15 samples fill 14.
    const int chunk = count / 20;
    int p = 0;
    for (int n = 1; n < count; ++n) {
        plot->MoveTo((n - 1) * sound.pixelsPerSample, y(samples[n - 1]));
        plot->LineTo(n * sound.pixelsPerSample, y(samples[n]));
        if (n > p * chunk && p < 20) {
            // A component that starts at 255 ends at 160 in the last segment, p = 19.
            const TColor c = RGB(panel.red - 5 * p, panel.green - 5 * p, panel.blue - 5 * p);
            strip->Pen->Color = c;
            strip->Brush->Color = c;
            strip->Rectangle(p * panel.stripW / 20, 0, (p + 1) * panel.stripW / 20, panel.stripH);
            ++p;
        }
    }
    plot->Pen->Color = clBlack;
    drawSecondTicks(plot, 0, sound.secondCount, sound.pixelsPerSecond, H);
}

}  // namespace

void drawNotchStageOutput(const NotchStagePanel& panel, const SampleArray& samples, const NotchSound& sound,
                          double scale)
{
    // frameBox decides for both passes whether second numbers are written, so a panel with a
    // frameBox needs its frameImage as well.
    drawStagePass(panel, panel.frameBox ? panel.frameBox->Canvas : nullptr, panel.plotBox->Canvas,
                  panel.stripBox->Canvas, samples, sound, scale);
    releaseTabKey();
    // The strip image may still show the full strip of an earlier run, which would hide the new
    // progress.
    fillFace(panel.stripImage->Canvas, panel.stripW, panel.stripH);
    drawStagePass(panel, panel.frameBox ? panel.frameImage->Canvas : nullptr, panel.plotImage->Canvas,
                  panel.stripImage->Canvas, samples, sound, scale);
}

}  // namespace ui
