/*
 * Maps radio positions to design choices and builds the complete design record. designFilter
 * normalises the edges by fs, designs one half of the symmetric taps, and derives both the full
 * taps and the amplitude from that half.
 */
#include "window_method.h"

#include "dsp/frequency_response.h"

namespace corvint {

// Positions outside 1 to 3, such as -1 for no selection, fall back to low-pass.
dsp::FilterType filterTypeAt(int itemIndex)
{
    switch (itemIndex) {
    case 1: return dsp::FilterType::highPass;
    case 2: return dsp::FilterType::bandPass;
    case 3: return dsp::FilterType::bandStop;
    default: return dsp::FilterType::lowPass;
    }
}

dsp::WindowKind windowAt(int itemIndex)
{
    switch (itemIndex) {
    case 1: return dsp::WindowKind::hanning;
    case 2: return dsp::WindowKind::hamming;
    case 3: return dsp::WindowKind::blackman;
    default: return dsp::WindowKind::rectangular;
    }
}

DesignRecord designFilter(dsp::FilterType type, int order, dsp::WindowKind window, double fc, double fc1, double fc2,
                          double fs)
{
    DesignRecord d;
    d.type = type;
    d.order = order;
    d.window = window;
    d.fs = fs;
    d.fc = fc;
    d.fc1 = fc1;
    d.fc2 = fc2;
    // An fc of 2000 at fs = 8000 gives f1 = 0.25.
    d.f1 = isBandFilter(type) ? fc1 / fs : fc / fs;
    d.f2 = isBandFilter(type) ? fc2 / fs : 0.0;
    d.weights = dsp::windowHalf(window, order);
    d.half = dsp::designWindowedFir(type, order, window, d.f1, d.f2);
    d.taps = dsp::fullTaps(d.half);
    d.amplitude = dsp::zeroPhaseMagnitudes(d.half, kPoints);
    d.decibels = dsp::decibelsOf(d.amplitude.data(), kPoints + 1);
    return d;
}

}  // namespace corvint
