// The test signal of the noise-removal experiments: a square wave plus uniform
// noise that a randomly tuned ideal FIR has shaped, and the FIR run over a
// signal of doubles with the filter's delay taken out or kept.
#pragma once

#include "dsp/ideal_fir.h"
#include "platform/base/random.h"

#include <vector>

namespace dsp {

// The outputs of the FIR h[0 .. order] over x[0 .. count - 1] from time
// `first` on: y[i] = the sum of h[k]·x[first + i - k] over k = 0 .. order with
// first + i - k >= 0, for i = 0 .. count - first - 1 (the input stops where x
// does, so so do the outputs). first = 0 keeps the filter's start-up and its
// delay; first = order/2 takes the delay out, so that y lines up with x.
// Each output is summed in a double from 0 in increasing k. Writes nothing
// when first is not within 0 .. count - 1.
void firOutputsFrom(const double* x, int count, const double* h, int order, int first, double* y);

// How a program builds its test signal.
struct SquarePlusNoiseRecipe {
    IdealFirKind noiseFilter = IdealFirKind::highPass;  // highPass or bandPass
    double lowest = 0;           // the drawn frequency is rand()·spread/32767 + lowest
    double spread = 0;
    double halfBand = 0;         // bandPass: the band is the drawn frequency ± halfBand
    int order = 100;             // of the noise filter (order + 1 taps)
    double noiseAmplitude = 0;   // peak to peak of the uniform noise
    int length = 512;            // samples of the signal
    int first = 0;               // noise filter outputs dropped (see firOutputsFrom)
    int halfPeriod = 32;         // samples of each half of the square wave
    double squareAmplitude = 10000;
};

struct SquarePlusNoise {
    double frequency = 0;        // the drawn cut-off, or the centre of the band
    std::vector<double> taps;    // the noise filter, order + 1 taps
    std::vector<double> noise;   // length + first values
    std::vector<double> shaped;  // the filtered noise, length values
    std::vector<double> s;       // the test signal, length values
};

// Draws a new test signal from the generator: first the frequency, then the
// noise values in index order, noise[i] = (rand()/32767 - 0.5)·noiseAmplitude.
// The noise is filtered by the ideal FIR of the recipe (designIdealFir) and
// its outputs from time `first` on are added to the square wave, which starts
// at +squareAmplitude and changes sign at every multiple of halfPeriod.
SquarePlusNoise makeSquarePlusNoise(const SquarePlusNoiseRecipe& recipe, platform::base::Random15& generator);

}  // namespace dsp
