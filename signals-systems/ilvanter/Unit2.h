// Ilvanter: a square wave buried in narrow-band noise, cleaned by an ideal
// band-stop whose two edges are set with two vertical scroll bars; the signal
// before and after filtering. A menu command draws new noise.
#pragma once

#include "ilvanter/Unit2_form.h"
#include "dsp/square_plus_noise.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace ilvanter {

constexpr int N = 512;  // samples of the signal
constexpr int M = 50;   // filter order: M + 1 taps

// The recipe of the test signal: noise band-passed 0.06 wide around a centre
// drawn in 0.15 .. 0.30, with the filter's start-up and delay kept, on a
// square wave of period 128.
dsp::SquarePlusNoiseRecipe testSignalRecipe();

// An edge of the band-stop from its bar: position 1 (top) is 0.5, position
// 500 (bottom) 0.001.
double edgeOf(int position);

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "ilvanter/Unit2_handlers.h"

    // Window state.
    double fc1 = 0.001;
    double fc2 = 0.05;
    int signalBuilt = 0;
    double m = 0;  // plot scale: the largest |s[n]| of every signal built so far
    dsp::SquarePlusNoise signal;  // the test signal and how it was made
    double taps[M + 1] = {};      // the band-stop
    double y[N] = {};

    double W1, H1, W2, H2;
};

extern TForm2* Form2;

}  // namespace ilvanter
