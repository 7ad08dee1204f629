// Recording ten seconds from the first input device in blocks of 500
// samples, with a live scope of each finished block.
#pragma once

#include "platform/forms.h"
#include "ui/playback.h"
#include "ui/spectrum_display.h"
#include "ui/wav.h"

#include <functional>

namespace ui {

constexpr int kRecordRate = 8000;
constexpr int kRecordSeconds = 10;
constexpr int kRecordCount = kRecordRate * kRecordSeconds;  // 80000
constexpr int kRecordBlock = 500;

// How a block recording runs: ten seconds at 8000 samples per second in
// blocks of N, trunc(80000 / N) blocks (79872 samples for N = 256 .. 2048).
//
// A recording that cannot start changes nothing: the program's own steps
// before its new sound (releasing the old one, resetting values, clearing
// pictures, repainting) go into `prepare`, which runs only once the device has
// delivered its first block. Until then nothing of the program is touched,
// not even its header.
struct BlockRecording {
    int blockLength = 512;
    QString failureText;        // shown when the input device cannot be started
    bool keyUpPerBlock = true;
    std::function<void()> beforeStart;  // just before the device is started: waits only, nothing a user sees
    std::function<void()> prepare;      // once the first block is in, before the header is filled
    SpectrumWork* spectrum = nullptr;  // as in BlockPlayback
    int binCount = 0;
    double initialMaximum = 0;
    std::function<void()> afterStart;  // after `prepare` and the header, before the first block is drawn
    LiveBlockDrawing drawBlock;        // each finished block, copied into the recording
};

struct RecordedSound {
    SampleArray samples;  // the count samples recorded; nothing when !started
    int count = 0;
    int rate = kRecordRate;
    int seconds = kRecordSeconds;  // whole seconds on the time axis
    bool started = false;  // a block was recorded: the program has taken a new sound
    int blocks = 0;        // blocks recorded
    double maximum = 0;
};

// Records from the first input device in blocks of N. When the device cannot
// be started, or delivers no block in time, the message is shown and nothing
// else happens (started is false, the header is as it was). Otherwise the
// header describes the samples recorded: all blocks, or, when the device stops
// delivering partway (its own message), the blocks recorded until then, as a
// sound of that length. The device is stopped, reset and closed before this
// returns.
RecordedSound recordBlocks(dsp::WaveHeader& header, const BlockRecording& options);

// When recordSound repaints the window (followed by a 1 ms sleep), both only
// once the device has delivered its first block.
enum class RecordingRepaint {
    OnceStarted,   // after `prepare` and the header, before the first block is drawn
    BeforeHeader,  // right after `prepare`, before the header is filled
};

struct RecordOptions {
    vcl::TPaintBox* scope = nullptr;  // where each finished block is shown
    double scopeWidth = 0;            // its cached size
    double scopeHeight = 0;
    QString failureText;              // shown when the input device cannot be used
    bool keyUpPerBlock = true;        // a Tab key-up after each finished block
    RecordingRepaint repaint = RecordingRepaint::OnceStarted;
    bool keyUpAfterPause = false;     // a Tab key-up right after the opening 2 ms pause
    std::function<void()> prepare;    // the handler's own steps before its new sound, as in BlockRecording
    std::function<void()> onceStarted;  // after the header (and a repaint OnceStarted), before the first block is drawn
};

// Records up to 80000 samples at 8000 per second in blocks of 500 (rate 8000,
// ten seconds), under the rule of recordBlocks: without a usable input device
// the failure text is shown and nothing changes; a device that stops
// delivering is stopped with a message and what it delivered is kept. The
// window is repainted once, after `prepare`.
RecordedSound recordSound(vcl::TForm* window, dsp::WaveHeader& header, const RecordOptions& options);

// The options of a recording with its live scope on the box (W × H) and the
// failure text "入力デバイスが使用できません"; the rest as RecordOptions has it.
RecordOptions scopeRecording(vcl::TPaintBox* scope, double W, double H);

// One block of 500 samples on the paint box's own canvas: a white framed box,
// the zero line, the samples in red.
void drawLiveScope(vcl::TPaintBox* scope, double W, double H, const std::int16_t* block);

}  // namespace ui
