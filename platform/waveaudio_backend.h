// The seam between the real wave devices and the sound hardware.
//
// Every real device (one per open handle) runs a thread that moves samples
// between the queued blocks and a PCM stream. The stream is ALSA's default
// PCM unless a test installs its own opener, which lets the tests drive the
// device thread, its queue and its error handling without a sound card.
#pragma once

#include "platform/waveaudio.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace vcl::detail {

// One open PCM stream, used only by its device thread once opened.
class PcmPort {
public:
    virtual ~PcmPort() = default;  // closes the stream

    // Waits at most timeoutMs until frames can be transferred. Returns how
    // many frames can be written or read now (0 when the wait timed out), or
    // a negative error code.
    virtual long waitReady(int timeoutMs) = 0;
    // Transfer at most `frames` interleaved frames; return the number of
    // frames transferred or a negative error code.
    virtual long write(const std::int16_t* samples, unsigned long frames) = 0;
    virtual long read(std::int16_t* samples, unsigned long frames) = 0;
    // Brings the stream back after a negative result (an underrun, an
    // overrun, a suspend). Returns 0 when it can go on, negative when not.
    virtual int recover(int error) = 0;
    // Capture: starts taking in sound.
    virtual void start() = 0;
    // Stops at once and discards what is buffered; the stream can be used
    // again afterwards.
    virtual void stop() = 0;
    // Plays out what has been written, taking no longer than the buffered
    // sound lasts plus a short margin, then stops.
    virtual void drain() = 0;
};

// Opens a PCM stream for capture or playback in the given (already checked)
// format. On failure returns null and sets `error`.
using PcmPortOpener = std::function<std::unique_ptr<PcmPort>(
    bool capture, const WAVEFORMATEX& format, MMRESULT& error)>;

// Replaces how real devices open their stream, for devices opened after the
// call; an empty opener restores ALSA.
void setPcmPortOpener(PcmPortOpener opener);

}  // namespace vcl::detail
