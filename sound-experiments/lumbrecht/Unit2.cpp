/*
 * Adds a sine wave of chosen frequency and amplitude to a sound that was opened or recorded, and
 * draws, saves and plays the sound, the sine and the sum. Opening and recording both fill
 * sourceSamples and start sineAddedSamples as a plain copy of it, then Button1Click computes the
 * sine and overwrites the sum. The frequency comes from a scroll bar or a typed value, which share
 * sineFrequency, and frequencyBarPosition translates the typed one back to the bar. The
 * soundPresent flag guards the bars, while the arrays themselves guard the save and play commands.
 */
#include "Unit2.h"

#include "ui/recording.h"
#include "dsp/sample_math.h"
#include "ui/wave_panel.h"
#include "ui/box_clearing.h"
#include "ui/command_guards.h"

#include <algorithm>
#include <cmath>

namespace lumbrecht {

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

std::int16_t sineSample(double frequency, int i, int rate, double fullScale, double amplitude)
{
    // With f = rate / 4, i = 1 and A = 1 the sine is 1 and the sample equals fullScale. A full
    // scale of 32767 therefore fits 16 bits at the crest without wrapping.
    return dsp::wrapToInt16(std::sin(kTwoPi * frequency * i / rate) * (fullScale * amplitude));
}

std::int16_t addSamples(std::int16_t x, std::int16_t s)
{
    // Adding in int keeps the exact sum until the wrap: -20000 - 20000 = -40000 becomes 25536.
    return dsp::wrapToInt16(double(int(x) + int(s)));
}

int frequencyBarPosition(double frequency, int halfRate)
{
    // Computed in reals and held within the bar's range before it becomes an
    // integer, so a huge typed value or a rate below 2 cannot overflow.
    const double position = 200 - std::trunc(199 * frequency / halfRate);
    // Written as a negation so that NaN, for which every comparison is false, also enters the
    // branch. With halfRate = 22050, 11025 Hz gives 200 - trunc(99.5) = 101, and 0 Hz gives 200,
    // which is held at 199 below.
    if (!(position >= 1))
        return position < 1 ? 1 : 199;  // NaN (0/0) stands at the bottom
    return int(std::min(position, 199.0));
}

TForm2::TForm2()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5}, {&W6, &H6}});
    // There is no sound yet to add a sine to; opening or recording one enables both buttons.
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    releaseTabKey();
}

// ---- Drawing ---------------------------------------------------------------

// Sample p at x = p·W/n and value v at y = H/2 - (H/2)·v/scale.
void TForm2::drawTrace(TImage* image, double W, double H, const ui::SampleArray& samples, double scale,
                       TColor colour)
{
    image->Canvas->Pen->Color = colour;
    // The number of points comes from the array itself, so it sets both the length and the
    // horizontal scale of the trace.
    ui::drawTrace(image->Canvas, W, H, samples.data(), int(samples.size()), scale);
    image->Canvas->Pen->Color = clBlack;
}

// "0" at the left and the length in whole seconds at the right of an outer picture.
void TForm2::drawTimeTexts(TImage* image, double W, double H, double top)
{
    image->Canvas->TextOut(0.03 * W, top * H, "0");
    image->Canvas->TextOut(0.96 * W, top * H, IntToStr(secondCount));
}

// ---- Sine parameters ----------------------------------------------------------

void TForm2::ScrollBar1Change(TObject*)
{
    if (!soundPresent) {
        ShowMessage("音声を入力して下さい。");
        return;
    }
    // The top of the bar is the high end. At 44100 Hz, position 199 gives 22050 / 200 = 110.25 Hz
    // and position 1 gives 21939.75 Hz, so half the sampling rate itself is not reached.
    sineFrequency = (200 - ScrollBar1->Position()) * (samplingRate / 2.0) / 200;
    Label4->setCaption("f=" + FloatToStr(sineFrequency));
}

void TForm2::ScrollBar2Change(TObject*)
{
    if (!soundPresent) {
        ShowMessage("音声を入力して下さい。");
        return;
    }
    // Position 100 gives A = 0 and position 0 gives A = 1.
    sineAmplitude = (100 - ScrollBar2->Position()) / 100.0;
    Label8->setCaption("A=" + FloatToStr(sineAmplitude));
}

void TForm2::Button2Click(TObject*)
{
    Button2->setEnabled(false);
    if (!sourceSamples) {
        ShowMessage("音声を入力して下さい。");
        Edit1->setText("");
        Button2->setEnabled(true);
        return;
    }
    double typed = 0;
    try {
        typed = StrToFloat(Edit1->Text());
    } catch (const EConvertError&) {
        // The conversion error is reported as usual; the text is cleared and
        // the button works again, so the user can simply type anew.
        Edit1->setText("");
        // The rethrow leaves the method before its last line, so the button has to be enabled here
        // as well.
        Button2->setEnabled(true);
        throw;
    }
    const int halfRate = samplingRate / 2;
    // Half the rate itself is refused too: there the sine is sin(pi * i), which is zero at every
    // sample. The integer half of an odd rate rounds down, so 11025 Hz gives a limit of 5512.
    if (halfRate <= typed) {
        ShowMessage("周波数は" + FloatToStr(halfRate) + " [Hz] 未満に設定して下さい。");
        Edit1->setText("");
    } else {
        ScrollBar1->setPosition(frequencyBarPosition(typed, halfRate));
        // Set after the bar has moved: the bar has only 199 positions, and a change handler run by
        // the move would put a rounded frequency in place of the typed one.
        sineFrequency = typed;
        Label4->setCaption("f=" + FloatToStr(typed));
    }
    Button2->setEnabled(true);
}

void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    // ScrollBar2Change sets an amplitude only when a sound is present, and each new sound puts it
    // back to 0.
    if (sineAmplitude == 0) {
        ShowMessage("Aは0より大きく設定して下さい。");
    } else {
        sineSamples = ui::SampleArray(std::size_t(sampleCount));
        for (int i = 0; i < sampleCount; ++i) {
            sineSamples[std::size_t(i)] = sineSample(sineFrequency, i, samplingRate, fullScale, sineAmplitude);
            // The sum always starts from the untouched source, so repeated clicks replace the
            // earlier sine instead of piling up. The array is not allocated here; opening or
            // recording has already sized it to sampleCount.
            sineAddedSamples[std::size_t(i)] = addSamples(sourceSamples[std::size_t(i)], sineSamples[std::size_t(i)]);
        }
        ui::clearWhitePlot(Image5->Canvas, W4, H4);
        drawTrace(Image5, W4, H4, sineSamples, fullScale, clBlue);
        ui::clearWhitePlot(Image7->Canvas, W6, H6);
        drawTrace(Image7, W6, H6, sineAddedSamples, fullScale, clOlive);
    }
    Button1->setEnabled(true);
    releaseTabKey();
}

// After an open or a recording: the frequency bar at its bottom, A = 0. The end
// labels of the frequency scale show the range the bar covers at this rate.
void TForm2::resetSineControls()
{
    const int halfRate = samplingRate / 2;
    // These are integer divisions: at 44100 Hz the labels read 21939 and 110, the whole parts of
    // 21939.75 and 110.25.
    Label2->setCaption(FloatToStr(halfRate * 199 / 200));
    Label3->setCaption(FloatToStr(halfRate / 200));
    Label4->setCaption("f=" + FloatToStr(halfRate / 200));
    sineFrequency = halfRate / 200;
    ScrollBar1->setPosition(frequencyBarPosition(sineFrequency, halfRate));
    Label8->setCaption("A=0");
    sineAmplitude = 0;
    ScrollBar2->setPosition(100);
}

// ---- Open and record ----------------------------------------------------------

void TForm2::WAV2Click(TObject*)
{
    const QString name = ui::askFileName(OpenDialog1);
    if (name.isEmpty()) {
        ShowMessage("WAVファイルを選択して下さい。");
    } else if (std::optional<ui::LoadedWave> wave = ui::loadWaveFile(name)) {
        // The file has been read whole; only now is the old sound let go.
        sourceSamples.release();
        Form2->Refresh();
        releaseTabKey();

        header = wave->header;
        sampleCount = wave->count;
        samplingRate = header.sampleRate;
        secondCount = dsp::wholeSeconds(sampleCount, header.sampleRate);
        // Must be set before resetSineControls moves the bars, because their change handlers
        // refuse to work, with a message, while it is false.
        soundPresent = true;
        resetSineControls();
        // 16 bits give 32768 - 1 = 32767, the largest positive sample.
        fullScale = int(std::trunc(std::pow(2.0, header.bitsPerSample - 1))) - 1;

        sineSamples.release();
        sineAddedSamples.release();
        sourceSamples = std::move(wave->samples);
        // Until a sine is made the sum is the plain sound, which is what the bottom picture shows.
        // The copy is taken from sourceSamples because the loaded array has just been moved into
        // it.
        sineAddedSamples = ui::SampleArray(std::vector<std::int16_t>(
            sourceSamples.data(), sourceSamples.data() + sampleCount));

        ui::clearToFace(Image2->Canvas, W1, H1);
        ui::clearToFace(Image4->Canvas, W3, H3);
        ui::clearToFace(Image6->Canvas, W5, H5);
        ui::clearWhitePlot(Image3->Canvas, W2, H2);
        drawTrace(Image3, W2, H2, sourceSamples, fullScale, clRed);
        drawTimeTexts(Image2, W1, H1);
        ui::clearWhitePlot(Image5->Canvas, W4, H4, true, clBlue);
        drawTimeTexts(Image4, W3, H3);
        ui::clearWhitePlot(Image7->Canvas, W6, H6);
        drawTimeTexts(Image6, W5, H5);
        drawTrace(Image7, W6, H6, sineAddedSamples, fullScale, clOlive);
    }
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    releaseTabKey();
}

void TForm2::N7Click(TObject*)
{
    ui::RecordOptions options = ui::scopeRecording(PaintBox2, W2, H2);
    options.keyUpPerBlock = false;
    options.keyUpAfterPause = true;
    options.repaint = ui::RecordingRepaint::BeforeHeader;
    options.prepare = [this] {
        // Comes before resetSineControls for the same reason as in WAV2Click.
        soundPresent = true;
        sourceSamples.release();
        sineSamples.release();
        sineAddedSamples.release();
        samplingRate = ui::kRecordRate;
        secondCount = ui::kRecordSeconds;
        sampleCount = ui::kRecordCount;
        resetSineControls();
        // The full scale of a recording is that of 16-bit samples; no repaint reads it.
        fullScale = int(std::trunc(std::pow(2.0, 16 - 1))) - 1;
    };
    // While the device records, only the live scope shows: the other boxes
    // are cleared on the screen.
    options.onceStarted = [this] {
        for (auto [box, W, H] : {std::tuple{PaintBox1, W1, H1}, {PaintBox3, W3, H3}, {PaintBox4, W4, H4},
                                 {PaintBox5, W5, H5}, {PaintBox6, W6, H6}})
            ui::clearToFace(box->Canvas, W, H);
    };
    ui::RecordedSound recorded = ui::recordSound(Form2, header, options);

    if (recorded.started) {
        sourceSamples = std::move(recorded.samples);
        // The returned count replaces the planned one before the copy is made, so that the copy
        // has the length Button1Click later writes.
        sampleCount = recorded.count;
        secondCount = recorded.seconds;
        sineAddedSamples = ui::SampleArray(std::vector<std::int16_t>(
            sourceSamples.data(), sourceSamples.data() + sampleCount));
        // The recording callback cleared only the boxes on the screen; the stored pictures are
        // redrawn here, once the samples are available.
        ui::clearToFace(Image2->Canvas, W1, H1);
        ui::clearWhitePlot(Image3->Canvas, W2, H2);
        drawTrace(Image3, W2, H2, sourceSamples, 32768, clRed);
        ui::drawWavePanelTicks({Image2->Canvas, W1, H1, Image3->Canvas, W2, H2});
        drawTimeTexts(Image2, W1, H1, 0.91);
        ui::clearToFace(Image4->Canvas, W3, H3);
        ui::clearWhitePlot(Image5->Canvas, W4, H4, true, clBlue);
        drawTimeTexts(Image4, W3, H3);
        ui::clearToFace(Image6->Canvas, W5, H5);
        ui::clearWhitePlot(Image7->Canvas, W6, H6);
        drawTimeTexts(Image6, W5, H5);
        drawTrace(Image7, W6, H6, sineAddedSamples, 32768, clOlive);
        Button1->setEnabled(true);
        Button2->setEnabled(true);
    }
    releaseTabKey();
}

// ---- Save and play ------------------------------------------------------------

bool TForm2::guardSound() { return ui::allPresent({{bool(sourceSamples), "音声を入力して下さい。"}}); }

// Tests sineSamples and not sineAddedSamples, since the latter exists from the moment a sound is
// opened and would not show that a sine was made.
bool TForm2::guardSine() { return guardSound() && ui::allPresent({{bool(sineSamples), "正弦波を生成して下さい。"}}); }

void TForm2::N8Click(TObject*)
{
    if (guardSound())
        ui::saveWaveFile(SaveDialog1, header, sourceSamples.data(), sampleCount);
}

void TForm2::N9Click(TObject*)
{
    if (guardSine())
        ui::saveWaveFile(SaveDialog1, header, sineSamples.data(), sampleCount);
}

void TForm2::N10Click(TObject*)
{
    // Saves the sum only after a sine was generated; before that it would just be a copy of the
    // sound.
    if (guardSine())
        ui::saveWaveFile(SaveDialog1, header, sineAddedSamples.data(), sampleCount);
}

void TForm2::play(const ui::SampleArray& samples)
{
    // The three arrays passed here are all sized to sampleCount, which is why one count and one
    // rate serve them all.
    ui::playSamples(soundOutput, samples.data(), sampleCount, samplingRate, {.keyUps = ui::PlayKeyUps::PerBlockOnly});
}

void TForm2::N11Click(TObject*)
{
    if (guardSound())
        play(sourceSamples);
}

void TForm2::N12Click(TObject*)
{
    if (guardSine())
        play(sineSamples);
}

void TForm2::N13Click(TObject*)
{
    if (guardSine())
        play(sineAddedSamples);
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N6Click(TObject*) { ui::showHowToUse(ui::sectionReference("1.10")); }
void TForm2::N14Click(TObject*) { ui::showAbout("Lumbrecht"); }

}  // namespace lumbrecht
