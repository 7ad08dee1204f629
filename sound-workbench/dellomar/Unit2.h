// Dellomar: random high-pass noise is added to an opened or recorded sound,
// and the user removes it with a cascade of one to three identical
// second-order sections set by five sliders. The noise removal is animated
// with the spectra of the noisy and the noise-removed blocks; a small plot
// shows the cascade's amplitude response.
#pragma once

#include "dellomar/Unit2_form.h"
#include "dsp/second_order.h"
#include "ui/frame.h"
#include "ui/playback.h"
#include "ui/spectrum_display.h"
#include "platform/vcl.h"
#include "ui/wav.h"

#include <array>
#include <cstdint>
#include <vector>

namespace dellomar {

// One section: G·(1 + a1·z^-1 + a2·z^-2) / (1 + b1·z^-1 + b2·z^-2).
struct Section {
    double gain = 0.2;
    double a1 = 0, a2 = 0;
    double b1 = 0, b2 = 0;

    // The section without its gain, a0 = 1.
    dsp::SecondOrderSection coefficients() const { return {1.0, a1, a2, b1, b2}; }
};

// The amplitude of the cascade, (G·|N(ω)|/|D(ω)|)^stageCount, at
// ω = i·π/500, i = 0 .. 500.
constexpr int kResponsePoints = 500;

// Runs stageCount identical sections from zero state over count samples,
// each y = G·(x + a1·x1 + a2·x2) - b1·y1 - b2·y2 feeding the next; the last
// output is truncated and wrapped to 16 bits.
void cascadeFilter(const std::int16_t* input, int count, const Section& section, int stageCount, std::int16_t* output);

// The noise of one sound, from the generator seeded with the clock: a random
// cut-off 0.35 .. 0.45, the windowless ideal high-pass of that cut-off and the
// given order (taps: order + 1 values), uniform noise of 25000 peak to peak
// filtered by it, and noisy = source + filtered noise wrapped to 16 bits.
// Returns the cut-off.
double addHighPassNoise(const std::int16_t* source, int count, int order, double* taps, double* noise,
                        std::int16_t* filteredNoise, std::int16_t* noisy);

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "dellomar/Unit2_handlers.h"

    // Window state.
    Section section;
    int stageCount = 1;
    int delay = 50;
    dsp::WaveHeader header;
    int sampleCount = 0;
    int samplingRate = 0;
    ui::SampleArray sourceSamples;
    ui::SampleArray noisySamples;
    ui::SampleArray outputSamples;
    std::vector<double> noiseValues;
    ui::SampleArray filteredNoise;
    std::vector<double> noiseTaps;
    double noiseCutoff = 0;
    std::array<double, kResponsePoints + 1> amplitude{};
    ui::SpectrumWork noisyWork;
    ui::SpectrumWork outputWork;
    ui::SoundOutput soundOutput;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8, W9, H9, W10, H10, W11, H11, W12, H12;

private:
    void makeNoise(int order);
    void drawSourcePanel(double titleX);
    void drawNoisyFrame(double titleX);
    void drawNoisyTrace();
    void prepareRemoval(bool onImages);
};

extern TForm2* Form2;

}  // namespace dellomar
