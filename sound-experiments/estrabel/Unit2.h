// Estrabel: high-frequency noise added to an opened or recorded sound and
// removed again with an ideal FIR low-pass whose order and cut-off are set with
// scroll bars; the removal traces the cleaned waveform and animates the
// spectra of the noisy and the cleaned blocks. All three signals play and save.
#pragma once

#include "estrabel/Unit2_form.h"
#include "ui/frame.h"
#include "ui/noise_experiment.h"
#include "ui/spectrum_display.h"
#include "platform/vcl.h"

#include <cstdint>
#include <vector>

namespace estrabel {

constexpr int kNoiseOrder = 210;  // the high-pass of the noise has 211 taps
constexpr int kPoints = 500;      // the amplitude response at k·π/500
constexpr int kBlockOrder = 9;    // spectra of 512-sample blocks

// The noise of one click: the generator seeded with the clock, the cut-off
// rand()·0.25/32767 + 0.2 from its first value, count values of uniform noise
// of peak-to-peak amplitude A run through the high-pass of order 210 designed
// into noiseTaps, and the source plus the filtered noise with 16-bit wrap-around.
dsp::AddedNoise addHighPassNoise(const std::int16_t* source, int count, double A, double* noiseTaps,
                                 double& cutoff);

// The ideal low-pass of order N at fc over the noisy sound.
std::vector<std::int16_t> removeNoise(const std::int16_t* noisy, int count, int N, double fc,
                                      std::vector<double>& taps);

class TForm2 : public TForm2Base, public ui::NoiseExperiment {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "estrabel/Unit2_handlers.h"

    // Window state beyond the signals.
    int N = 20;
    double fc = 0.4;
    int delay = 50;
    std::vector<double> noiseTaps = std::vector<double>(kNoiseOrder + 1);
    double noiseCutoff = 0;
    std::vector<double> removalTaps;
    double amplitude[kPoints + 1] = {};
    ui::SpectrumWork inputWork{kBlockOrder};
    ui::SpectrumWork outputWork{kBlockOrder};
    double maximum = 0;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8, W9, H9, W10, H10, W11, H11;

private:
    void drawAmplitudeResponse();
    void addNoise(double A);
    void play(ui::ExperimentSignal which);
};

extern TForm2* Form2;

}  // namespace estrabel
