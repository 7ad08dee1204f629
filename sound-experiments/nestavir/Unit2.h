// Nestavir: noise confined to a narrow random band is added to an opened or
// recorded sound and removed again with an ideal FIR band-stop filter whose
// edges are set with two scroll bars; the source, noise-added and
// noise-removed waveforms drawn in three panels, each played and saved.
#pragma once

#include "nestavir/Unit2_form.h"
#include "ui/frame.h"
#include "ui/noise_experiment.h"
#include "platform/vcl.h"

#include <cstdint>
#include <vector>

namespace nestavir {

constexpr int kOrder = 100;   // both filters have 101 taps
constexpr int kPoints = 300;  // the amplitude response at k·π/300

// The band of the noise from the first random draw r (0 .. 32767): its centre
// r·0.35/32767 + 0.05 and the edges 0.02 below and above it.
struct NoiseBand {
    double centre, f1, f2;
};
NoiseBand noiseBand(int r);

// The band-limited noise of peak-to-peak amplitude A added to the source: the
// generator is seeded with the clock, the band drawn from its first value, and
// count values of uniform noise run through the band-pass of order 100; the
// sums wrap around in 16 bits.
dsp::AddedNoise addBandNoise(const std::int16_t* source, int count, double A, NoiseBand& band);

// The band-stop removal filter of order 100 over the noisy sound.
std::vector<std::int16_t> removeBand(const std::int16_t* noisy, int count, double fc1, double fc2);

class TForm2 : public TForm2Base, public ui::NoiseExperiment {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "nestavir/Unit2_handlers.h"

    // Window state beyond the signals.
    double fc1 = 0.2;
    double fc2 = 0.3;
    NoiseBand band{};
    double amplitude[kPoints + 1] = {};

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7;

private:
    ui::WavePanel sourcePanel() const;
    ui::WavePanel noisyPanel() const;
    ui::WavePanel removedPanel() const;
    void resetEdges();
    void addNoise(double A);
    void play(ui::ExperimentSignal which);
};

extern TForm2* Form2;

}  // namespace nestavir
