// Playing a signal through the sound card in blocks: the ten equal blocks of
// the play commands, and blocks of a given length with a live picture.
#pragma once

#include "ui/spectrum_display.h"
#include "platform/waveaudio.h"

#include <cstdint>
#include <functional>

namespace ui {

// 16-bit mono PCM at the given rate (the rates truncated to whole numbers).
vcl::WAVEFORMATEX monoPcmFormat(double rate);

// The output device of a program, shared by all its play commands.
struct SoundOutput {
    vcl::HWAVEOUT handle = 0;
    bool openedBefore = false;
};

// Which Tab key-ups a play posts.
enum class PlayKeyUps {
    PerBlockAndAtEnd,  // one after each finished block, one at the end and one after an open-failure message
    PerBlockOnly,      // one after each finished block, none at the end or after an open failure
    AtEndOnly,         // none per block; one at the end and one after an open-failure message
};

// When a play restarts the output device (waveOutRestart).
enum class DeviceRestart {
    BeforeQueueing,            // the newly opened device, before its blocks are queued
    None,                      // never
    PreviousHandleBeforeOpen,  // the handle left by the previous play, before the device is opened again
};

// How a play command of a program differs from the others.
struct PlayOptions {
    PlayKeyUps keyUps = PlayKeyUps::PerBlockAndAtEnd;
    DeviceRestart restart = DeviceRestart::BeforeQueueing;
};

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
// the filtering programs except the reset once opened.
struct BlockPlayback {
    int blockLength = 512;       // N samples per block (2·N bytes)
    int blockCount = -1;         // -1: every whole block of the signal, trunc(count / N); never more
    PlayKeyUps keyUps = PlayKeyUps::PerBlockAndAtEnd;
    DeviceRestart restart = DeviceRestart::BeforeQueueing;
    bool resetOnceOpened = false;   // waveOutReset right after the open
    bool resetBeforeClose = false;  // waveOutReset before the device is paused and closed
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

// Plays trunc(count / 10) samples in each of ten blocks (the last 0 to 9
// samples are not played) at the given rate, and returns when all ten are
// done. A device that does not open is reported ("デバイスオープンエラー", or
// "デバイス再オープンエラー" once a play has opened it). A block that is not
// done within its own duration and a margin stops the device with a message,
// so the window never waits for ever. The Tab key-ups and the device's restart
// are those the options name.
void playSamples(SoundOutput& device, const std::int16_t* samples, int count, double rate,
                 const PlayOptions& options = {});

}  // namespace ui
