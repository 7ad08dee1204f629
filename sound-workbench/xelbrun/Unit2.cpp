/*
 * Smooths a sound with a moving average and plots input and output on a common vertical scale.
 * Opening or recording fills inputSamples together with the count, the pixel scales and
 * peakMagnitude, and drops the old output; Button1Click then computes outputSamples with the order
 * last set by the slider. The drawing methods take the sample count and scales from the window and
 * not from the array they are given, so these members must be set before a trace is drawn. Playing
 * takes count and rate from the header again.
 */
#include "Unit2.h"

#include "dsp/sample_math.h"
#include "ui/box_clearing.h"
#include "ui/command_guards.h"
#include "ui/wav.h"

#include <cstdlib>

namespace xelbrun {

using namespace vcl;

// WAV2Click repaints through this pointer, so it has to point to the window by then.
TForm2* Form2 = nullptr;

TForm2::TForm2()
{
    // W1 to H4 start without values; the pixel scales and all plots are derived from them.
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}});
    releaseTabKey();
}

void TForm2::ScrollBar1Change(TObject*)
{
    // The slider runs backwards in steps of two: position 49 gives order 2, position 0 gives 100.
    // The order is therefore even and the number of averaged samples odd. Moving the slider
    // computes nothing; the new order counts from the next click of the button.
    averagingOrder = 100 - 2 * ScrollBar1->Position();
    Label1->setCaption("次数：" + IntToStr(averagingOrder));
}

// All four images in the face colour, then the screen's frames as well.
void TForm2::clearPictures()
{
    for (TImage* image : {Image1, Image2, Image3, Image4})
        ui::clearToFace(image->Canvas, image->Width(), image->Height());
    for (TPaintBox* box : {PaintBox1, PaintBox3})
        ui::clearToFace(box->Canvas, box->Width(), box->Height());
}

// Sample i at x = i * pixelsPerSample, value v at H/2 - (H/2) v / scale.
void TForm2::drawTrace(TCanvas* canvas, const ui::SampleArray& samples, double height, double scale)
{
    // With height 200 and scale 20000, a sample of 10000 lies at 100 - 100 * 10000 / 20000 = 50,
    // and one of -20000 at the bottom edge, 200. The scale must not be 0, hence the 1 that callers
    // pass for silence.
    auto y = [&](int v) { return height / 2 - (height / 2) * v / scale; };
    for (int i = 1; i < sampleCount; ++i) {
        canvas->MoveTo((i - 1) * pixelsPerSample, y(samples[i - 1]));
        canvas->LineTo(i * pixelsPerSample, y(samples[i]));
    }
}

void TForm2::WAV2Click(TObject*)
{
    // The file is read whole before anything of the current sound is let go;
    // after a cancel or a file that cannot be used it is still there.
    std::optional<ui::LoadedWave> wave = ui::askAndLoadWave(OpenDialog1, Button1);
    if (!wave)
        return;
    // The old output goes too, so that it can be neither saved nor played as the result of the new
    // sound.
    inputSamples.release();
    outputSamples.release();
    Sleep(2);
    Form2->Refresh();
    clearPictures();

    header = wave->header;
    sampleCount = wave->count;
    samplingRate = wave->rate;
    secondCount = dsp::wholeSeconds(sampleCount, header.sampleRate);
    // W2 is a double, so the fraction survives: 600 pixels for 60000 samples give 0.01 pixels per
    // sample, and at 10000 samples per second 100 pixels per second.
    pixelsPerSample = W2 / sampleCount;
    pixelsPerSecond = header.sampleRate * pixelsPerSample;
    // The samples are moved, not copied, so the arrays must not be read through wave after this.
    inputSamples = std::move(wave->samples);

    // Measured after the move, on the window's own array. The int also holds the 32768 that a
    // sample of -32768 yields, which 16 bits could not.
    peakMagnitude = dsp::peakMagnitude(inputSamples.data(), sampleCount);

    Image2->Canvas->Brush->Color = clWhite;
    Image2->Canvas->Rectangle(0, 0, W2, H2);
    Image2->Canvas->Pen->Color = clRed;
    Image4->Canvas->Brush->Color = clWhite;
    Image4->Canvas->Rectangle(0, 0, W4, H4);
    // A silent sound has no peak; it is drawn on the centre line.
    drawTrace(Image2->Canvas, inputSamples, H2, peakMagnitude > 0 ? peakMagnitude : 1);
    // The ticks are black, and so is the frame that Rectangle draws for the next sound.
    Image2->Canvas->Pen->Color = clBlack;
    // Ends before secondCount: a sound of 6 whole seconds is numbered 0, 2 and 4.
    for (int s = 0; s < secondCount; s += 2) {
        const double x = s * pixelsPerSecond;
        Image2->Canvas->MoveTo(x, H2);
        Image2->Canvas->LineTo(x, H2 - 10);
        Image4->Canvas->MoveTo(x, H4);
        Image4->Canvas->LineTo(x, H4 - 10);
        Image1->Canvas->TextOut(0.008 * W1 + x, 0.95 * H1, IntToStr(s));
        Image3->Canvas->TextOut(0.008 * W3 + x, 0.95 * H3, IntToStr(s));
    }

    Button1->setEnabled(true);
    // Position 49 stands for order 2, the value averagingOrder starts with.
    ScrollBar1->setPosition(49);
    releaseTabKey();
}

void TForm2::N4Click(TObject*)
{
    // The length of the recorded sound and the scale of its plots.
    const auto takeLength = [this](int count, int seconds) {
        // The count comes first because both pixel scales are computed from it. The function
        // serves twice, for the planned length before recording and for the real one afterwards.
        sampleCount = count;
        pixelsPerSample = W2 / sampleCount;
        pixelsPerSecond = ui::kRecordRate * pixelsPerSample;
        secondCount = seconds;
    };
    ui::RecordOptions options;
    options.scope = PaintBox2;
    options.scopeWidth = W2;
    options.scopeHeight = H2;
    options.failureText = QStringLiteral("入力オーディオデバイスが使用できません");
    options.keyUpPerBlock = false;
    options.prepare = [this, takeLength] {
        inputSamples.release();
        outputSamples.release();
        clearPictures();
        takeLength(ui::kRecordCount, ui::kRecordSeconds);
        // A recording is plotted at full scale instead of its own peak. drawOutput reads this
        // member, so the averaged sound gets the same scale as the input trace below.
        peakMagnitude = 32768;
    };
    ui::RecordedSound recorded = ui::recordSound(this, header, options);
    if (!recorded.started) {
        releaseTabKey();
        return;
    }
    samplingRate = recorded.rate;
    // Must precede drawTrace, which runs up to sampleCount and would otherwise use the planned
    // length.
    takeLength(recorded.count, recorded.seconds);
    inputSamples = std::move(recorded.samples);

    Image2->Canvas->Brush->Color = clWhite;
    Image2->Canvas->Rectangle(0, 0, W2, H2);
    Image2->Canvas->Pen->Color = clRed;
    Image4->Canvas->Brush->Color = clWhite;
    Image4->Canvas->Rectangle(0, 0, W4, H4);
    drawTrace(Image2->Canvas, inputSamples, H2, 32768);
    Image2->Canvas->Pen->Color = clBlack;
    Image1->Canvas->TextOut(0.01 * W1, 0.95 * H1, "0");
    // Includes 8, which makes five numbers. Only the input plot gets ticks here; drawOutput adds
    // those of the output.
    for (int s = 0; s <= 8; s += 2) {
        const double x = s * pixelsPerSecond;
        Image2->Canvas->MoveTo(x, H2);
        Image2->Canvas->LineTo(x, H2 - 10);
        Image1->Canvas->TextOut(0.01 * W1 + x, 0.95 * H1, IntToStr(s));
    }
    Button1->setEnabled(true);
    ScrollBar1->setPosition(49);
    releaseTabKey();
}

// The output plot with its ticks, and the second labels on the frame below.
void TForm2::drawOutput(TCanvas* plot, TCanvas* frame)
{
    plot->Brush->Color = clWhite;
    plot->Rectangle(0, 0, W4, H4);
    for (int s = 0; s < secondCount; s += 2) {
        plot->MoveTo(s * pixelsPerSecond, H4);
        plot->LineTo(s * pixelsPerSecond, H4 - 10);
    }
    plot->Pen->Color = clBlue;
    // Using the input's peak keeps both plots comparable, so the smoothing shows as a lower trace.
    // An average never exceeds the largest magnitude among its samples, so the trace stays inside
    // the plot.
    drawTrace(plot, outputSamples, H4, peakMagnitude > 0 ? peakMagnitude : 1);
    plot->Pen->Color = clBlack;
    frame->TextOut(0.01 * W3, 0.95 * H3, "0");
    // Drawn after the trace, so these ticks lie on top of it where the two cross.
    for (int s = 0; s < secondCount; s += 2) {
        const double x = s * pixelsPerSecond;
        plot->MoveTo(x, H4);
        plot->LineTo(x, H4 - 10);
        frame->TextOut(0.01 * W3 + x, 0.95 * H3, IntToStr(s));
    }
}

void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    // A separate array leaves the input unchanged, so another order can be tried on the same
    // sound.
    outputSamples = ui::SampleArray(std::size_t(sampleCount));
    if (inputSamples)
        dsp::movingAverage(inputSamples.data(), sampleCount, averagingOrder + 1, outputSamples.data());
    // The same picture is drawn twice because a paint box does not keep its content, while an
    // image does.
    drawOutput(PaintBox4->Canvas, PaintBox3->Canvas);
    drawOutput(Image4->Canvas, Image3->Canvas);
    Button1->setEnabled(true);
    releaseTabKey();
}

void TForm2::N5Click(TObject*)
{
    ui::saveWhenReady(SaveDialog1, header, inputSamples.data(), sampleCount,
                       {{bool(inputSamples), "音声を入力して下さい。"}});
}

void TForm2::N6Click(TObject*)
{
    // Both conditions are listed, so a missing sound and a missing average each have their own
    // text.
    ui::saveWhenReady(SaveDialog1, header, outputSamples.data(), sampleCount,
                       {{bool(inputSamples), "音声を入力し，平均化を行なって下さい。"},
                        {bool(outputSamples), "平均化を行なって下さい。"}});
}

// Plays one signal with the count and rate that the header gives.
void TForm2::playChecked(const ui::SampleArray& samples)
{
    // The integer division drops an incomplete last block: 88200 bytes in blocks of 2 give 44100
    // samples. Count and rate of the window are overwritten, so the header has to describe the
    // same sound as the samples passed in.
    sampleCount = header.dataSize / header.blockAlign;
    samplingRate = header.sampleRate;
    ui::playSamples(soundOutput, samples.data(), sampleCount, samplingRate, {.keyUps = ui::PlayKeyUps::AtEndOnly});
}

void TForm2::N8Click(TObject*)
{
    // playChecked divides by a header field, so it is called only once a sound, and with it a
    // filled header, is present.
    if (ui::allPresent({{bool(inputSamples), "音声を入力して下さい。"}}, ui::AfterMissing::TabKeyUp))
        playChecked(inputSamples);
}

void TForm2::N9Click(TObject*)
{
    if (ui::allPresent({{bool(inputSamples), "音声を入力して下さい。"}, {bool(outputSamples), "平均化を行なって下さい。"}},
                        ui::AfterMissing::TabKeyUp))
        playChecked(outputSamples);
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N10Click(TObject*) { ui::showHowToUse(ui::sectionReference("4.3.3")); }
void TForm2::N11Click(TObject*) { ui::showAbout("Xelbrun"); }

}  // namespace xelbrun
