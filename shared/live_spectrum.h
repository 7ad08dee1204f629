// Playing and recording in blocks with a live picture of every finished
// block: the bar spectrum of the filtering programs, the frame spectrum of the
// Fourier analysis, a spectrogram column. All blocks of a play are queued at
// once; a recording keeps two buffers queued. The user-interface thread polls
// each block's done flag with a deadline (the block's duration and a margin),
// so a device that stops answering is reset and reported, never waited for
// for ever.
#pragma once

#include "playback.h"
#include "recording.h"
#include "spectrum_display.h"

#include <array>
#include <functional>

namespace dsp {

// Shown when a block is not played or recorded in time and the device is stopped.
inline constexpr char kPlaybackStalledText[] = "再生が終わらないため、サウンドデバイスを停止しました。";
inline constexpr char kRecordingStalledText[] = "録音が終わらないため、サウンドデバイスを停止しました。";

// One finished block, as handed to the drawing of each block.
struct LiveBlock {
    int index = 0;                        // 0, 1, 2, ... in the order of the sound
    int blockCount = 0;                   // blocks of the run
    const std::int16_t* samples = nullptr;  // the block's samples (in the signal, or in the recording)
    int length = 0;                       // N
    const SpectrumWork* spectrum = nullptr;  // its magnitudes, where the run computes them
    double maximum = 0;                   // the run's running maximum, this block included
};
using LiveBlockDrawing = std::function<void(const LiveBlock&)>;

// How a block play runs. The defaults are those of the live-spectrum play of
// the filtering programs except the reset after the open.
struct BlockPlayback {
    int blockLength = 512;       // N samples per block (2·N bytes)
    int blockCount = -1;         // -1: every whole block of the signal, trunc(count / N); never more
    bool restartBeforeOpen = false;  // restart the handle of the previous play first
    bool resetAfterOpen = false;
    bool restartAfterOpen = true;
    bool resetAtEnd = false;         // reset before the device is paused and closed
    bool keyUpPerBlock = true;
    bool keyUpAtEnd = true;          // at the end, and after an open-failure message
    // Where a spectrum is wanted: the work arrays (N = 2^m = blockLength), the
    // bins that enter the maximum and the run's initial maximum.
    SpectrumWork* spectrum = nullptr;
    int binCount = 0;
    double initialMaximum = 0;
    std::function<void()> afterQueued;  // drawn once every block is queued
    LiveBlockDrawing drawBlock;         // each finished block, in order
};

struct LiveRun {
    bool opened = false;  // the device opened (or started)
    int blocks = 0;       // blocks finished
    double maximum = 0;   // the running maximum at the end (the initial one without a spectrum)
};

// Plays the blocks of the signal at rate through the program's output device:
// opened as every play command opens it ("デバイスオープンエラー", or
// "デバイス再オープンエラー" once a play has opened it), all blocks queued,
// then each finished block in order computed and drawn; the device is paused
// and closed at the end. The samples after the last whole block are not played.
LiveRun playBlocks(SoundOutput& device, const std::int16_t* samples, int count, int rate, const BlockPlayback& options);

// The live-spectrum play of the filtering programs: blocks of 512 samples, the
// device reset once opened; the label box gets "0" and rate/2 (integer
// division) near its bottom, and each finished block's bars (bins 0 .. 255
// raise the maximum, bars 1 .. 255 drawn) go on the spectrum box in the bar
// colour, which stays on its pen and brush. A Tab key-up follows each block
// and ends the play (also after an open-failure message).
LiveRun playWithSpectrum(SoundOutput& device, const std::int16_t* samples, int count, int rate,
                         const CoveredBox& spectrumBox, const CoveredBox& labelBox, vcl::TColor barColour,
                         double initialMaximum, SpectrumWork& work);

// How a block recording runs: ten seconds at 8000 samples per second in
// blocks of N, trunc(80000 / N) blocks (79872 samples for N = 256 .. 2048).
struct BlockRecording {
    int blockLength = 512;
    QString failureText;        // shown when the input device cannot be started
    bool keyUpPerBlock = true;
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

// The boxes of the filtering programs' window: PaintBox1/Image1 ..
// PaintBox10/Image10 in order (1 and 3: input frame and plot, 5 and 6: input
// spectrum frame and bars), with the window itself.
struct SpectrumWindow {
    vcl::TForm* form = nullptr;
    std::array<CoveredBox, 10> boxes;
    const CoveredBox& operator[](int k) const { return boxes[std::size_t(k - 1)]; }  // 1-based, as named
};

// The live-spectrum recording of the filtering programs, in blocks of 512
// (156 blocks, 79872 samples, 10 seconds on the axis). The caller has released
// its input and output arrays. Once the device runs, all ten images are
// cleared to the face colour, PaintBox1 too, the frequency labels "0" and
// "4000" go on PaintBox5, and the window is repainted. Each block is drawn
// live on PaintBox3 (its waveform) and PaintBox6 (its bars in maroon, bins
// 0 .. 255 raising the maximum). At the end the whole recording is drawn on
// Image3 with its amplitude and second labels on Image1. A Tab key-up follows
// each block and ends the recording. Failure text: "入力デバイスが使用できません".
RecordedSound recordWithSpectrum(const SpectrumWindow& window, SpectrumWork& work, WaveHeader& header,
                                 double initialMaximum);

}  // namespace dsp
