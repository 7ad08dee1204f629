// Recording ten seconds from the first input device in blocks of 500
// samples, with a live scope of each finished block.
#pragma once

#include "forms.h"
#include "wav.h"

namespace dsp {

constexpr int kRecordRate = 8000;
constexpr int kRecordSeconds = 10;
constexpr int kRecordCount = kRecordRate * kRecordSeconds;  // 80000
constexpr int kRecordBlock = 500;

struct RecordOptions {
    vcl::TPaintBox* scope = nullptr;  // where each finished block is shown
    double scopeWidth = 0;            // its cached size
    double scopeHeight = 0;
    QString failureText;              // shown when the input device cannot be used
    bool keyUpPerBlock = true;
    bool extraSleepBeforeStart = false;  // a further 1 ms before the device starts
    bool refreshBeforeHeader = false;    // the repaint and 1 ms sleep come before the header is filled
};

// Records 80000 samples at 8000 per second into a new array, fills the
// program's header with the recording's values and sets its rate to 8000.
// Without a usable input device the failure text is shown and the array holds
// silence; a device that stops delivering is stopped with a message. The
// window is repainted once before the first block.
SampleArray recordSound(vcl::TForm* window, WaveHeader& header, double& rate, const RecordOptions& options);

// One block of 500 samples on the paint box's own canvas: a white framed box,
// the zero line, the samples in red.
void drawLiveScope(vcl::TPaintBox* scope, double W, double H, const std::int16_t* block);

}  // namespace dsp
