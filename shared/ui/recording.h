// Recording ten seconds from the first input device in blocks of 500
// samples, with a live scope of each finished block.
#pragma once

#include "platform/forms.h"
#include "ui/playback.h"
#include "ui/spectrum_display.h"
#include "ui/wav.h"

#include <functional>

namespace dsp {

constexpr int kRecordRate = 8000;
constexpr int kRecordSeconds = 10;
constexpr int kRecordCount = kRecordRate * kRecordSeconds;  // 80000
constexpr int kRecordBlock = 500;

// How a block recording runs: ten seconds at 8000 samples per second in
// blocks of N, trunc(80000 / N) blocks (79872 samples for N = 256 .. 2048).
struct BlockRecording {
    int blockLength = 512;
    QString failureText;        // shown when the input device cannot be started
    bool keyUpPerBlock = true;
    std::function<void()> beforeStart;  // just before the device is started
    SpectrumWork* spectrum = nullptr;  // as in BlockPlayback
    int binCount = 0;
    double initialMaximum = 0;
    std::function<void()> afterStart;  // drawn once the device runs with both buffers queued
    LiveBlockDrawing drawBlock;        // each finished block, copied into the recording
};

struct RecordedSound {
    SampleArray samples;  // count samples; silence where nothing was recorded
    int count = 0;
    int rate = kRecordRate;
    int seconds = kRecordSeconds;
    bool started = false;  // the input device started
    int blocks = 0;        // blocks recorded
    double maximum = 0;
};

// Records from the first input device in blocks of N and fills the header
// with the recording's values for count samples at 8000. Without a usable
// device the failure text is shown and the samples stay silent. The device is
// stopped, reset and closed before this returns.
RecordedSound recordBlocks(WaveHeader& header, const BlockRecording& options);

// When recordSound repaints the window (followed by a 1 ms sleep).
enum class RecordingRepaint {
    OnceStarted,   // once the device runs with both buffers queued
    BeforeHeader,  // before the header is filled and the device opened
};

struct RecordOptions {
    vcl::TPaintBox* scope = nullptr;  // where each finished block is shown
    double scopeWidth = 0;            // its cached size
    double scopeHeight = 0;
    QString failureText;              // shown when the input device cannot be used
    bool keyUpPerBlock = true;        // a Tab key-up after each finished block
    RecordingRepaint repaint = RecordingRepaint::OnceStarted;
    bool* started = nullptr;          // if given, told whether the input device started
};

// Records 80000 samples at 8000 per second into a new array, fills the
// program's header with the recording's values and sets its rate to 8000.
// Without a usable input device the failure text is shown and the array holds
// silence; a device that stops delivering is stopped with a message. The
// window is repainted once before the first block, when the options say.
SampleArray recordSound(vcl::TForm* window, WaveHeader& header, double& rate, const RecordOptions& options);

// One block of 500 samples on the paint box's own canvas: a white framed box,
// the zero line, the samples in red.
void drawLiveScope(vcl::TPaintBox* scope, double W, double H, const std::int16_t* block);

}  // namespace dsp
