// Playing a signal through the sound card in ten equal blocks.
#pragma once

#include "waveaudio.h"

#include <cstdint>

namespace dsp {

// 16-bit mono PCM at the given rate (the rates truncated to whole numbers).
vcl::WAVEFORMATEX monoPcmFormat(double rate);

// The output device of a program, shared by all its play commands.
struct SoundOutput {
    vcl::HWAVEOUT handle = 0;
    bool openedBefore = false;
};

// Where the play commands of the programs differ:
//   A  the core: a Tab key-up per finished block, at the end and after an open failure;
//   B  key-ups only per finished block;
//   B2 no key-up per block, the others stay;
//   C  no restart of the device before queueing;
//   C2 the restart goes to the handle left by the previous play, before the open;
//   BC B and C together.
enum class PlayVariant { A, B, B2, C, C2, BC };

// Whether the handler's own messages are followed by a Tab key-up.
bool keyUpAfterMessages(PlayVariant variant);

// Plays trunc(count / 10) samples in each of ten blocks (the last 0 to 9
// samples are not played) at the given rate, and returns when all ten are
// done. A device that does not open is reported ("デバイスオープンエラー", or
// "デバイス再オープンエラー" once a play has opened it). A block that is not
// done within its own duration and a margin stops the device with a message,
// so the window never waits for ever.
void playSamples(SoundOutput& device, const std::int16_t* samples, int count, double rate,
                 PlayVariant variant = PlayVariant::A);

}  // namespace dsp
