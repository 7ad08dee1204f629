// The window of the two programs that filter a sound with coefficients read
// from a file (a cascade of second-order sections, or the taps of an FIR
// filter): its state and the steps both take in the same way. The window has
// ten paint boxes, each with an image lying over it (PaintBox1/Image1 ..
// PaintBox10/Image10: 1 and 3 the input frame and plot, 2 and 4 the output
// frame and plot, 5/6 and 7/8 the frames and bars of the input and output
// spectra, 9 the progress strip and 10 the completion text of a load),
// Button1 (filter), ScrollBar1 (speed), OpenDialog1 and SaveDialog1 for WAV
// files and OpenDialog2 for coefficient files, as
// shared/ui/layouts/coefficient_filter_window.layout.py lays them out.
//
// A program's window derives from its generated base and from this class;
// its own unit keeps the handlers, the filter and the order in which its
// commands take these steps.
#pragma once

#include "dsp/sample_math.h"
#include "platform/forms.h"
#include "ui/coefficient_file_io.h"
#include "ui/coefficient_messages.h"
#include "ui/live_spectrum.h"
#include "ui/playback.h"
#include "ui/spectrum_display.h"
#include "ui/wav.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace ui {

class CoefficientFilterWindow {
public:
    // Window state.
    dsp::WaveHeader header;
    SampleArray inputSamples;
    SampleArray outputSamples;
    int sampleCount = 0;
    int samplingRate = 0;
    int secondCount = 0;
    int animationDelay = 50;
    SpectrumWork inputWork;
    SpectrumWork outputWork;
    SoundOutput soundOutput;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8, W9, H9, W10, H10;

    // The two signals a play or a save can take.
    enum class Signal { Input, Output };

protected:
    // What the window's constructor does: the sizes of the ten paint boxes
    // recorded, the spectrum work arrays for blocks of 512, a Tab key-up.
    explicit CoefficientFilterWindow(vcl::TForm& window);

    // Box k (1 .. 10) with its image and its recorded size.
    CoveredBox covered(int k) const;
    // All ten, as the live-spectrum recording takes them.
    SpectrumWindow spectrumWindow() const;

    // The open command's dialog: a cancel shows noNameMessage; a file that
    // cannot be used has had its own message. Either way a Tab key-up follows
    // and nothing is returned; the current sound is untouched until a file has
    // been read whole. forceWavExtension reads the chosen name with its
    // extension replaced by ".wav".
    std::optional<LoadedWave> askForWave(const QString& noNameMessage, bool forceWavExtension);
    // Releases the input and the output.
    void dropSound();
    // Takes the sound read by an open and draws it: Image1 in the face
    // colour, Image3 white with its zero line, the time axis with the
    // amplitude labels and the red trace; then a Tab key-up.
    void showOpenedWave(LoadedWave&& wave);
    // Takes a recording that started; false (and nothing taken) otherwise.
    bool takeRecording(RecordedSound&& recorded);

    // The guards and the file of a coefficient load: without a sound,
    // noSoundMessage; without a name, "フィルタ係数のファイルを選択して下さい。";
    // a file that cannot be used, its reason, with the strip and the
    // completion text of the last load taken away so that nothing claims a
    // load that did not happen. Either the whole file is returned or nothing,
    // and then the filter in force stays.
    template <class Coefficients>
    std::optional<Coefficients> readChosenCoefficients(const QString& noSoundMessage,
                                                       dsp::CoefficientFileResult<Coefficients> (*read)(const vcl::String&),
                                                       FilterKind kind)
    {
        if (!inputSamples) {
            vcl::ShowMessage(noSoundMessage);
            return std::nullopt;
        }
        const QString name = askCoefficientFileName();
        if (name.isEmpty())
            return std::nullopt;
        dsp::CoefficientFileResult<Coefficients> file = read(name);
        if (!file) {
            refuseCoefficientFile(file.error(), kind);
            return std::nullopt;
        }
        return std::move(file.value());
    }
    // Images 9 and 10 and their paint boxes in the face colour.
    void clearLoadDisplay();
    // The progress strip of a load on a canvas of box 9: ten grey steps from
    // 200 down to 65, lightest at the left, each followed by a 100 ms pause
    // where asked.
    void drawLoadStrip(vcl::TCanvas* strip, bool pausing);
    // The completion text of a load on a canvas of box 10, whole within
    // textWidth (an image may be narrower than its paint box).
    void writeLoadDone(vcl::TCanvas* text, double textWidth);

    // The panels of a filter run on the paint boxes or on the images: the
    // output frame and the two spectrum frames in the face colour, the output
    // plot white with its zero line, the two spectrum boxes white.
    void clearRunPanels(bool onImages);
    // secondCount equal parts of the plot with their ticks, numbered on the
    // frame below, and the amplitude labels at the top and bottom of the frame.
    void timeAxis(vcl::TCanvas* plot, double Wp, double Hp, vcl::TCanvas* frame, double Wf, double Hf);

    // Writes the whole output (filter: input, count, output) into a new output
    // array, then animates the run: the blue output trace, the maroon input and
    // navy output bars of every block of 512 with one maximum starting at
    // initialMaximum, the labels, a pause and a Tab key-up per block; the final
    // picture goes on the images after prepareImages.
    void filterAndAnimate(const std::function<void(const std::int16_t*, int, std::int16_t*)>& filter,
                          double initialMaximum, std::function<void()> prepareImages);

    // The guards of a play ("音声を入力して下さい。", then for the output
    // "フィルタリングして下さい。", each followed by a Tab key-up); when they
    // pass, the rate is taken again from the header.
    bool readyToPlay(Signal signal);
    // Plays the signal with its live spectrum: the input on box 6 in maroon
    // (labels on 5), the output on box 8 in navy (labels on 7), the spectrum
    // computed in the input-side work arrays.
    void playSignal(Signal signal, double initialMaximum);

    // Saves the input ("音声を入力して下さい。" without one).
    void saveInput();
    // Saves the output, with the window's messages for a missing input and
    // for a missing output.
    void saveOutput(const QString& noInputMessage, const QString& noOutputMessage);

private:
    QString askCoefficientFileName();
    void refuseCoefficientFile(dsp::CoefficientFileError error, FilterKind kind);

    vcl::TForm& window_;
    vcl::TPaintBox* boxes_[10] = {};
    vcl::TImage* images_[10] = {};
    vcl::TOpenDialog* waveDialog_ = nullptr;
    vcl::TOpenDialog* coefficientDialog_ = nullptr;
    vcl::TSaveDialog* saveDialog_ = nullptr;
};

}  // namespace ui
