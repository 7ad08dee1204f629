// Waveform audio output and input in blocks, polled for completion.
//
// The calls follow the classic block-queue model: a program opens a device
// with a PCM format, prepares block headers, queues them, and polls each
// header's done flag from the user-interface thread. The device side (a
// thread of its own over ALSA, or the in-memory device of the tests) sets the
// flag when the block has been played or filled. Handles are small numbers,
// so a closed or stale handle is rejected instead of being dereferenced.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

using DWORD = std::uint32_t;
using UINT = unsigned;
using MMRESULT = unsigned;
using HWAVEOUT = std::uintptr_t;  // 0 is no device
using HWAVEIN = std::uintptr_t;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT WAVERR_BADFORMAT = 32;
constexpr MMRESULT WAVERR_STILLPLAYING = 33;
constexpr MMRESULT WAVERR_UNPREPARED = 34;

constexpr UINT WAVE_MAPPER = UINT(-1);
constexpr DWORD CALLBACK_NULL = 0;
constexpr std::uint16_t WAVE_FORMAT_PCM = 1;

constexpr DWORD WHDR_DONE = 0x01;
constexpr DWORD WHDR_PREPARED = 0x02;
constexpr DWORD WHDR_INQUEUE = 0x10;

struct WAVEFORMATEX {
    std::uint16_t wFormatTag = 0;
    std::uint16_t nChannels = 0;
    DWORD nSamplesPerSec = 0;
    DWORD nAvgBytesPerSec = 0;
    std::uint16_t nBlockAlign = 0;
    std::uint16_t wBitsPerSample = 0;
    std::uint16_t cbSize = 0;
};

// One block of samples. The device sets WHDR_DONE in dwFlags from its own
// thread; the program polls it.
struct WAVEHDR {
    char* lpData = nullptr;
    DWORD dwBufferLength = 0;
    DWORD dwBytesRecorded = 0;
    std::uintptr_t dwUser = 0;
    std::atomic<DWORD> dwFlags{0};
    DWORD dwLoops = 0;
    // Set before WHDR_DONE: 0 when the block was played or filled (or handed
    // back by a reset), or the sound device's own negative error code when
    // the device failed on it and handed it back unfinished.
    int deviceError = 0;
};

// The sound device's own text for a negative error code of a block.
std::string deviceErrorText(int error);

namespace detail {
// Sleeps until the block is done or the time comes, whichever is first, and
// says whether it is done. The device side wakes the sleeper whenever it
// hands a block back, so the wait costs no processor time.
bool awaitDone(const WAVEHDR& block, std::chrono::steady_clock::time_point until);
}  // namespace detail

MMRESULT waveOutOpen(HWAVEOUT* handle, UINT deviceId, const WAVEFORMATEX* format,
                     std::uintptr_t callback, std::uintptr_t instance, DWORD flags);
MMRESULT waveOutPrepareHeader(HWAVEOUT handle, WAVEHDR* header, UINT size);
MMRESULT waveOutUnprepareHeader(HWAVEOUT handle, WAVEHDR* header, UINT size);
MMRESULT waveOutWrite(HWAVEOUT handle, WAVEHDR* header, UINT size);
MMRESULT waveOutPause(HWAVEOUT handle);
MMRESULT waveOutRestart(HWAVEOUT handle);
// Stops at once and marks every queued block done.
MMRESULT waveOutReset(HWAVEOUT handle);
// WAVERR_STILLPLAYING while blocks are queued.
MMRESULT waveOutClose(HWAVEOUT handle);

// Device 0 is the first (default) input device.
MMRESULT waveInOpen(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX* format,
                    std::uintptr_t callback, std::uintptr_t instance, DWORD flags);
MMRESULT waveInPrepareHeader(HWAVEIN handle, WAVEHDR* header, UINT size);
MMRESULT waveInUnprepareHeader(HWAVEIN handle, WAVEHDR* header, UINT size);
MMRESULT waveInAddBuffer(HWAVEIN handle, WAVEHDR* header, UINT size);
MMRESULT waveInStart(HWAVEIN handle);
MMRESULT waveInStop(HWAVEIN handle);
// Stops and marks every queued buffer done (with what it holds so far).
MMRESULT waveInReset(HWAVEIN handle);
MMRESULT waveInClose(HWAVEIN handle);

namespace testing {

// What the in-memory device saw of one output open: the format and every
// block written, in order.
struct PlaybackLog {
    WAVEFORMATEX format;
    std::vector<std::vector<std::int16_t>> blocks;  // the samples of each waveOutWrite
    bool closed = false;
};

// What the in-memory device saw of one input open.
struct RecordingLog {
    WAVEFORMATEX format;
    std::vector<DWORD> bufferLengths;  // bytes of each buffer added, in order
    bool closed = false;
};

// A sound device in memory, for tests. Blocks written for output are copied
// into the log and marked done at once (time runs instantly); buffers added
// for input are filled from the fed samples, in order, once the device is
// started (and at once when added to a started device). When the fed samples
// run out, buffers are filled with zeros.
class MemorySoundDevice {
public:
    void refuseOutput(bool refuse) { refuseOutput_ = refuse; }
    void refuseInput(bool refuse) { refuseInput_ = refuse; }
    // Blocks written while stalled are never marked done (a device that hangs).
    void stallOutput(bool stall) { stallOutput_ = stall; }
    void stallInput(bool stall) { stallInput_ = stall; }
    // While failing (a negative device error code such as -EIO; 0 ends it),
    // blocks are handed back at once unplayed or empty, carrying that error,
    // as a device whose write or read fails for good does.
    void failOutput(int error);
    void failInput(int error);
    // Input fills buffers with this many samples more, then stalls (a device
    // that stops partway).
    void stallInputAfter(std::size_t samples) { inputBudget_ = samples; }
    void feedInput(std::vector<std::int16_t> samples);

    const std::vector<PlaybackLog>& plays() const { return plays_; }
    const std::vector<RecordingLog>& recordings() const { return recordings_; }
    // The calls made on the device, in order, by name ("waveOutOpen", ...).
    const std::vector<std::string>& calls() const { return calls_; }
    void clearLogs();

private:
    friend struct MemoryBackendAccess;
    bool refuseOutput_ = false;
    bool refuseInput_ = false;
    bool stallOutput_ = false;
    bool stallInput_ = false;
    int failOutput_ = 0;
    int failInput_ = 0;
    std::size_t inputBudget_ = std::size_t(-1);
    std::vector<std::int16_t> input_;
    std::size_t inputPos_ = 0;
    std::vector<PlaybackLog> plays_;
    std::vector<RecordingLog> recordings_;
    std::vector<std::string> calls_;
};

// Routes every wave call to a fresh in-memory device until
// useRealSoundDevice() is called; returns the device.
MemorySoundDevice& useMemorySoundDevice();
void useRealSoundDevice();

}  // namespace testing
}  // namespace vcl
