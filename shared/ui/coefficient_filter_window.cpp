/*
 * Holds the state and the shared steps of a window that opens or records a sound, filters it, and
 * shows, plays and saves the result. Sound enters through showOpenedWave or takeRecording, which
 * set the input array, its count, rate and whole seconds together. filterAndAnimate derives the
 * output array from them, and readyToPlay and the save steps test the arrays for presence. Drawing
 * goes to the paint boxes or to the images over them, with sizes recorded once in the constructor.
 */
#include "ui/coefficient_filter_window.h"

#include "ui/file_names.h"
#include "ui/fitted_text.h"
#include "ui/frame.h"
#include "ui/box_clearing.h"
#include "ui/command_guards.h"
#include "ui/wav.h"
#include "ui/wave_panel.h"
#include "platform/text.h"

#include <algorithm>
#include <string>

namespace ui {

using namespace vcl;

CoefficientFilterWindow::CoefficientFilterWindow(TForm& window) : window_(window)
{
    for (int k = 1; k <= 10; ++k) {
        // The component names count from 1 but the arrays from 0, so box k is at index k - 1
        // throughout the class.
        boxes_[k - 1] = window.find<TPaintBox>(("PaintBox" + std::to_string(k)).c_str());
        images_[k - 1] = window.find<TImage>(("Image" + std::to_string(k)).c_str());
    }
    waveDialog_ = window.find<TOpenDialog>("OpenDialog1");
    coefficientDialog_ = window.find<TOpenDialog>("OpenDialog2");
    saveDialog_ = window.find<TSaveDialog>("SaveDialog1");
    cachePaintBoxSizes(window, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5},
                                {&W6, &H6}, {&W7, &H7}, {&W8, &H8}, {&W9, &H9}, {&W10, &H10}});
    // The 9 is a power of two: blocks of 2^9 = 512 samples. It has to agree with run.m in
    // filterAndAnimate, which uses these work arrays.
    inputWork = SpectrumWork(9);
    outputWork = SpectrumWork(9);
    releaseTabKey();
}

// k must lie in 1 to 10, as it indexes the arrays unchecked: covered(4) pairs boxes_[3] and
// images_[3] with W4 and H4.
CoveredBox CoefficientFilterWindow::covered(int k) const
{
    const std::pair<double, double> sizes[] = {{W1, H1}, {W2, H2}, {W3, H3}, {W4, H4}, {W5, H5},
                                               {W6, H6}, {W7, H7}, {W8, H8}, {W9, H9}, {W10, H10}};
    const std::size_t i = std::size_t(k - 1);
    return CoveredBox{boxes_[i], images_[i], sizes[i].first, sizes[i].second};
}

SpectrumWindow CoefficientFilterWindow::spectrumWindow() const
{
    SpectrumWindow window;
    window.form = &window_;
    for (int k = 1; k <= 10; ++k)
        window.boxes[std::size_t(k - 1)] = covered(k);
    return window;
}

std::optional<LoadedWave> CoefficientFilterWindow::askForWave(const QString& noNameMessage, bool forceWavExtension)
{
    const QString name = askFileName(waveDialog_);
    if (name.isEmpty()) {
        ShowMessage(noNameMessage);
        releaseTabKey();
        return std::nullopt;
    }
    // The file is read whole before anything of the current sound is let go;
    // a file that cannot be used has been reported and changes nothing.
    std::optional<LoadedWave> wave = loadWaveFile(forceWavExtension ? ChangeFileExt(name, ".wav") : name);
    if (!wave)
        releaseTabKey();
    return wave;
}

// The arrays themselves are the sign that a sound is there, so the count, rate and seconds can
// keep their old values here.
void CoefficientFilterWindow::dropSound()
{
    inputSamples.release();
    outputSamples.release();
}

void CoefficientFilterWindow::showOpenedWave(LoadedWave&& wave)
{
    TCanvas* frame = images_[0]->Canvas;
    TCanvas* plot = images_[2]->Canvas;
    clearToFace(frame, W1, H1);
    clearWhitePlot(plot, W3, H3, true);
    header = wave.header;
    // The same count serves as the length of the output array, so an output of an earlier sound
    // has to go through dropSound before it is played or saved with the new count.
    sampleCount = wave.count;
    samplingRate = header.sampleRate;
    inputSamples = std::move(wave.samples);
    // Needs the new count and rate, and must be set before timeAxis, which divides the plot by it.
    secondCount = dsp::wholeSeconds(sampleCount, samplingRate);

    plot->Pen->Color = clBlack;
    timeAxis(plot, W3, H3, frame, W1, H1);
    plot->Pen->Color = clRed;
    drawTrace(plot, W3, H3, inputSamples.data(), sampleCount);
    plot->Pen->Color = clBlack;
    releaseTabKey();
}

// The header is not set here, yet readyToPlay later takes the rate from it, so by then it has to
// describe this recording.
bool CoefficientFilterWindow::takeRecording(RecordedSound&& recorded)
{
    if (!recorded.started)
        return false;
    inputSamples = std::move(recorded.samples);
    sampleCount = recorded.count;
    samplingRate = recorded.rate;
    secondCount = recorded.seconds;
    return true;
}

// An empty result has already been reported here, so readChosenCoefficients just returns without a
// further message.
QString CoefficientFilterWindow::askCoefficientFileName()
{
    const QString name = askFileName(coefficientDialog_);
    if (name.isEmpty())
        ShowMessage("フィルタ係数のファイルを選択して下さい。");
    return name;
}

void CoefficientFilterWindow::refuseCoefficientFile(dsp::CoefficientFileError error, FilterKind kind)
{
    clearLoadDisplay();
    ShowMessage(coefficientFileMessage(error, kind));
}

void CoefficientFilterWindow::clearLoadDisplay()
{
    clearToFace(images_[8]->Canvas, W9, H9);
    clearToFace(images_[9]->Canvas, W10, H10);
    clearToFace(boxes_[8]->Canvas, W9, H9);
    clearToFace(boxes_[9]->Canvas, W10, H10);
}

void CoefficientFilterWindow::drawLoadStrip(TCanvas* strip, bool pausing)
{
    for (int i = 0; i < 10; ++i) {
        const int g = 200 - 15 * i;
        strip->Pen->Color = RGB(g, g, g);
        strip->Brush->Color = RGB(g, g, g);
        // Neighbouring steps compute their common edge from the same formula, so no gap opens
        // between them: with W9 = 300 the third step runs from 60 to 90.
        strip->Rectangle(i * W9 / 10, 0, (i + 1) * W9 / 10, H9);
        if (pausing)
            Sleep(100);
    }
}

void CoefficientFilterWindow::writeLoadDone(TCanvas* text, double textWidth)
{
    // Besides removing the old text, this leaves the brush in the face colour for the text drawn
    // next.
    clearToFace(text, W10, H10);
    text->Font->Size = 12;
    textOutWithin(text, 0, 0, "フィルタ係数読込完了", QRectF(0, 0, textWidth, H10));
}

void CoefficientFilterWindow::clearRunPanels(bool onImages)
{
    // Takes the box number counted from 1 and picks the layer, so the same six clearings serve
    // both paint boxes and images.
    auto canvas = [&](int k) { return onImages ? images_[k - 1]->Canvas : boxes_[k - 1]->Canvas; };
    clearToFace(canvas(2), W2, H2);
    clearWhitePlot(canvas(4), W4, H4, true);
    clearToFace(canvas(5), W5, H5);
    clearToFace(canvas(7), W7, H7);
    clearWhitePlot(canvas(6), W6, H6, false);
    clearWhitePlot(canvas(8), W8, H8, false);
}

void CoefficientFilterWindow::timeAxis(TCanvas* plot, double Wp, double Hp, TCanvas* frame, double Wf, double Hf)
{
    // With 4 seconds on a plot 400 wide the ticks stand at 0, 100, 200 and 300. When secondCount
    // is 0 the loop does not run, which also avoids the division, and only the amplitude labels
    // are drawn.
    for (int s = 0; s < secondCount; ++s) {
        const double x = s * Wp / secondCount;
        plot->MoveTo(x, Hp);
        plot->LineTo(x, Hp - 10);
        // x is a plot coordinate, so the number is moved right by 7% of the frame's width: x = 100
        // on a frame 500 wide gives 135.
        frame->TextOut(x + 0.07 * Wf, 0.95 * Hf, IntToStr(s));
    }
    frame->TextOut(0.02 * Wf, 0.03 * Hf, "32768");
    frame->TextOut(0.015 * Wf, 0.88 * Hf, "-32768");
}

void CoefficientFilterWindow::filterAndAnimate(const std::function<void(const std::int16_t*, int, std::int16_t*)>& filter,
                                               double initialMaximum, std::function<void()> prepareImages)
{
    // A new array replaces any earlier output, sized to the input because the filter writes one
    // output sample for each input sample.
    outputSamples = SampleArray(std::size_t(sampleCount));
    filter(inputSamples.data(), sampleCount, outputSamples.data());

    // A sound shorter than one block leaves no spectrum: its final bars are
    // empty rather than those of an earlier run.
    std::fill(inputWork.mag.begin(), inputWork.mag.end(), 0.0);
    std::fill(outputWork.mag.begin(), outputWork.mag.end(), 0.0);

    // The run borrows the sample and work arrays by pointer, so they must not be replaced while
    // the animation is going on.
    BlockAnimation run;
    run.input = inputSamples.data();
    run.output = outputSamples.data();
    run.count = sampleCount;
    run.m = 9;
    run.fullScale = 32768;
    run.trace = covered(4);
    run.traceColour = clBlue;
    run.inputSpectrum = covered(6);
    run.inputColour = clMaroon;
    run.outputSpectrum = covered(8);
    run.outputColour = clNavy;
    run.inputLabelBox = covered(5);
    run.outputLabelBox = covered(7);
    // Half the sampling rate is the highest frequency a spectrum can show: 8000 samples per second
    // give the text 4000.
    run.labels.rateText = FloatToStr(samplingRate * 0.5);
    // Half of the 512 points of a block, since the spectrum of a real signal mirrors itself above
    // that.
    run.binCount = 256;
    run.initialMaximum = initialMaximum;
    run.delay = animationDelay;
    run.keyUpPerBlock = true;
    run.inputWork = &inputWork;
    run.outputWork = &outputWork;
    run.prepareImages = std::move(prepareImages);
    animateBlockSpectra(run);
}

bool CoefficientFilterWindow::readyToPlay(Signal signal)
{
    const bool ready =
        signal == Signal::Input
            ? allPresent({{bool(inputSamples), "音声を入力して下さい。"}}, AfterMissing::TabKeyUp)
            : allPresent({{bool(inputSamples), "音声を入力して下さい。"}, {bool(outputSamples), "フィルタリングして下さい。"}},
                         AfterMissing::TabKeyUp);
    if (ready)
        samplingRate = header.sampleRate;
    return ready;
}

// Makes no check of its own: readyToPlay has to pass first for the same signal, which also brings
// samplingRate up to date. Both signals use inputWork, so playing the output replaces the input's
// spectrum values there.
void CoefficientFilterWindow::playSignal(Signal signal, double initialMaximum)
{
    if (signal == Signal::Input)
        playWithSpectrum(soundOutput, inputSamples.data(), sampleCount, samplingRate, covered(6), covered(5), clMaroon,
                         initialMaximum, inputWork);
    else
        playWithSpectrum(soundOutput, outputSamples.data(), sampleCount, samplingRate, covered(8), covered(7), clNavy,
                         initialMaximum, inputWork);
}

void CoefficientFilterWindow::saveInput()
{
    saveWhenReady(saveDialog_, header, inputSamples.data(), sampleCount, {{bool(inputSamples), "音声を入力して下さい。"}});
}

void CoefficientFilterWindow::saveOutput(const QString& noInputMessage, const QString& noOutputMessage)
{
    // The header and the count of the input serve here too, as the output has the same rate and
    // length. The input is listed first, so that its message can come before the one for a missing
    // output.
    saveWhenReady(saveDialog_, header, outputSamples.data(), sampleCount,
                  {{bool(inputSamples), noInputMessage}, {bool(outputSamples), noOutputMessage}});
}

}  // namespace ui
