// Waveform audio devices: a handle registry, the block queue every device
// shares, the real device (a thread per handle over an ALSA PCM stream) and
// the in-memory device of the tests.
//
// Locking: the registry has its own mutex; each real device has one mutex for
// its queue and state; all in-memory devices share the mutex of the memory
// state, which also guards its logs. Locks are taken in the order memory
// state, then registry, and a device's mutex is never held while the
// registry's is taken. A header is touched by the device side only while the
// device's mutex is held and the header is queued; the done flag is set with
// a release store, so a program that sees it also sees the block's contents.
// The hand-back signal's mutex is taken last (under a device's mutex) and
// nothing is taken while it is held.
#include "platform/waveaudio.h"
#include "platform/waveaudio_backend.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

namespace vcl {
namespace {

enum class Direction { Output, Input };

bool validFormat(const WAVEFORMATEX& f)
{
    if (f.wFormatTag != WAVE_FORMAT_PCM || f.wBitsPerSample != 16) return false;
    if (f.nChannels != 1 && f.nChannels != 2) return false;
    if (f.nSamplesPerSec == 0) return false;
    if (f.nBlockAlign != f.nChannels * 2) return false;
    return std::uint64_t(f.nAvgBytesPerSec) == std::uint64_t(f.nSamplesPerSec) * f.nBlockAlign;
}

bool validHeader(const WAVEHDR* h, UINT size) { return h != nullptr && size >= sizeof(WAVEHDR); }

// Wakes whoever waits for a block to be handed back.
struct HandBackSignal {
    std::mutex mutex;
    std::condition_variable handedBack;
};

HandBackSignal& handBackSignal()
{
    static HandBackSignal* signal = new HandBackSignal;  // device threads may outlive static objects
    return *signal;
}

// Hands a block back to the program: no longer queued, done.
void markDone(WAVEHDR* h)
{
    DWORD old = h->dwFlags.load(std::memory_order_relaxed);
    while (!h->dwFlags.compare_exchange_weak(old, (old & ~WHDR_INQUEUE) | WHDR_DONE,
                                             std::memory_order_release, std::memory_order_relaxed)) {
    }
    // Taking the mutex orders the flag before a waiter's look under it, so the
    // wake-up cannot fall between its look and its sleep.
    HandBackSignal& signal = handBackSignal();
    { std::lock_guard lock(signal.mutex); }
    signal.handedBack.notify_all();
}

// One open device: its queue of blocks and the rules all devices share.
// Derived classes decide when blocks are played or filled.
class Stream {
public:
    Stream(Direction direction, const WAVEFORMATEX& format, std::mutex& mutex)
        : direction_(direction), format_(format), mutex_(mutex)
    {
    }
    virtual ~Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    Direction direction() const { return direction_; }
    virtual void logCall(const char*) {}

    MMRESULT prepare(WAVEHDR* h, UINT size)
    {
        if (!validHeader(h, size)) return MMSYSERR_INVALPARAM;
        std::lock_guard lock(mutex_);
        if (closed_) return MMSYSERR_INVALHANDLE;
        h->dwFlags.fetch_or(WHDR_PREPARED);
        return MMSYSERR_NOERROR;
    }

    MMRESULT unprepare(WAVEHDR* h, UINT size)
    {
        if (!validHeader(h, size)) return MMSYSERR_INVALPARAM;
        std::lock_guard lock(mutex_);
        if (closed_) return MMSYSERR_INVALHANDLE;
        // The device side changes the in-queue bit only under the lock held here.
        if (h->dwFlags.load() & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
        h->dwFlags.fetch_and(~WHDR_PREPARED);
        return MMSYSERR_NOERROR;
    }

    // waveOutWrite / waveInAddBuffer.
    MMRESULT enqueue(WAVEHDR* h, UINT size)
    {
        if (!validHeader(h, size)) return MMSYSERR_INVALPARAM;
        std::lock_guard lock(mutex_);
        if (closed_) return MMSYSERR_INVALHANDLE;
        DWORD flags = h->dwFlags.load();
        if (!(flags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
        if (flags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
        if (h->lpData == nullptr && h->dwBufferLength != 0) return MMSYSERR_INVALPARAM;
        if (direction_ == Direction::Input) h->dwBytesRecorded = 0;
        h->deviceError = 0;
        while (!h->dwFlags.compare_exchange_weak(flags, (flags & ~WHDR_DONE) | WHDR_INQUEUE)) {
        }
        accepted(h);
        if (usableBytes(h) == 0) {
            markDone(h);  // nothing to play or fill
            return MMSYSERR_NOERROR;
        }
        queue_.push_back(h);
        queued();
        return MMSYSERR_NOERROR;
    }

    // Output pauses and restarts; input starts and stops.
    virtual MMRESULT pause() = 0;
    virtual MMRESULT restart() = 0;
    virtual MMRESULT reset() = 0;
    virtual MMRESULT close() = 0;

protected:
    // Called under the lock once a block has been accepted, before it is queued.
    virtual void accepted(WAVEHDR*) {}
    // Called under the lock after a block has joined the queue.
    virtual void queued() = 0;

    // Bytes of a block that make whole frames.
    std::size_t usableBytes(const WAVEHDR* h) const
    {
        return h->dwBufferLength - h->dwBufferLength % format_.nBlockAlign;
    }

    // Under the lock: the front block is finished (input: holding `bytes`).
    void completeFront(std::size_t bytes)
    {
        WAVEHDR* h = queue_.front();
        queue_.pop_front();
        offset_ = 0;
        ++generation_;
        if (direction_ == Direction::Input) h->dwBytesRecorded = DWORD(bytes);
        markDone(h);
    }

    // Under the lock: the device failed on the front block (a negative error
    // code); it goes back unfinished (input: with what it holds so far).
    void failFront(int error)
    {
        queue_.front()->deviceError = error;
        completeFront(offset_);
    }

    // Under the lock: every queued block is finished; the front one with what
    // it holds so far, the others empty.
    void completeAll()
    {
        bool first = true;
        for (WAVEHDR* h : queue_) {
            if (direction_ == Direction::Input) h->dwBytesRecorded = first ? DWORD(offset_) : 0;
            first = false;
            markDone(h);
        }
        queue_.clear();
        offset_ = 0;
        ++generation_;
    }

    const Direction direction_;
    const WAVEFORMATEX format_;
    std::mutex& mutex_;
    std::deque<WAVEHDR*> queue_;
    std::size_t offset_ = 0;         // bytes of the front block played or filled so far
    std::uint64_t generation_ = 0;   // changes whenever the front block is taken away
    bool closed_ = false;
};

// ---------------------------------------------------------------------------
// The real device: a thread that moves samples between the queue and a PCM port.

class ThreadedStream final : public Stream {
public:
    ThreadedStream(Direction direction, const WAVEFORMATEX& format, std::unique_ptr<detail::PcmPort> port)
        : Stream(direction, format, ownMutex_), port_(std::move(port))
    {
    }

    ~ThreadedStream() override
    {
        stopThread();
    }

    void startThread()
    {
        thread_ = std::thread([this] {
            if (direction_ == Direction::Output)
                runOutput();
            else
                runInput();
        });
    }

    MMRESULT pause() override
    {
        std::lock_guard lock(mutex_);
        if (closed_) return MMSYSERR_INVALHANDLE;
        if (direction_ == Direction::Output) {
            paused_ = true;  // stop feeding; what is buffered plays out
        } else if (running_) {
            // Stopping input hands back the block being filled, if it holds
            // anything; empty blocks stay queued for the next start.
            running_ = false;
            if (!queue_.empty() && offset_ > 0) completeFront(offset_);
            startPending_ = false;
            stopPending_ = true;
            changed_.notify_all();
        }
        return MMSYSERR_NOERROR;
    }

    MMRESULT restart() override
    {
        std::lock_guard lock(mutex_);
        if (closed_) return MMSYSERR_INVALHANDLE;
        if (direction_ == Direction::Output) {
            paused_ = false;
        } else if (!running_) {
            running_ = true;
            startPending_ = true;
        }
        changed_.notify_all();
        return MMSYSERR_NOERROR;
    }

    MMRESULT reset() override
    {
        std::lock_guard lock(mutex_);
        if (closed_) return MMSYSERR_INVALHANDLE;
        completeAll();
        running_ = false;
        startPending_ = false;
        stopPending_ = true;    // the thread discards what the stream buffers
        dropOnClose_ = true;    // nothing left worth draining
        changed_.notify_all();
        return MMSYSERR_NOERROR;
    }

    MMRESULT close() override
    {
        {
            std::lock_guard lock(mutex_);
            if (closed_) return MMSYSERR_INVALHANDLE;
            if (!queue_.empty()) return WAVERR_STILLPLAYING;
            closed_ = true;
        }
        stopThread();
        if (direction_ == Direction::Output && !dropOnClose_)
            port_->drain();
        else
            port_->stop();
        port_.reset();
        return MMSYSERR_NOERROR;
    }

private:
    static constexpr int kWaitMs = 50;               // how often the thread looks at its flags
    static constexpr unsigned long kMaxChunk = 4096;  // frames per transfer
    static constexpr int kMaxFailures = 4;           // recovered errors in a row before giving up on a block

    void queued() override
    {
        if (direction_ == Direction::Output) dropOnClose_ = false;
        changed_.notify_all();
    }

    void stopThread()
    {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    // Whether the thread has work on the front block now (lock held).
    bool active() const
    {
        bool go = direction_ == Direction::Output ? !paused_ : running_;
        return go && !queue_.empty() && !stopPending_ && !startPending_ && !quit_;
    }

    // Lock held on entry and exit. An error the stream cannot recover from,
    // or too many in a row, hands the block back at once with the error, so
    // the program can say what went wrong instead of waiting on it.
    void handleError(std::unique_lock<std::mutex>& lock, long error, std::uint64_t generation)
    {
        lock.unlock();
        int recovered = port_->recover(int(error));
        lock.lock();
        if (recovered < 0 || ++failures_ > kMaxFailures) {
            failures_ = 0;
            if (generation == generation_ && !queue_.empty()) failFront(recovered < 0 ? recovered : int(error));
        }
    }

    // Lock held on entry and exit: carries out a pending stop or start.
    bool servicePending(std::unique_lock<std::mutex>& lock)
    {
        if (stopPending_) {
            stopPending_ = false;
            lock.unlock();
            port_->stop();
            lock.lock();
            return true;
        }
        if (startPending_) {
            startPending_ = false;
            lock.unlock();
            port_->start();
            lock.lock();
            return true;
        }
        return false;
    }

    void runOutput()
    {
        const std::size_t align = format_.nBlockAlign;
        std::vector<std::int16_t> chunk;
        std::unique_lock lock(mutex_);
        for (;;) {
            if (servicePending(lock)) continue;
            if (quit_) return;
            if (!active()) {
                changed_.wait(lock);
                continue;
            }
            std::uint64_t generation = generation_;
            lock.unlock();
            long ready = port_->waitReady(kWaitMs);
            lock.lock();
            if (ready < 0) {
                handleError(lock, ready, generation);
                continue;
            }
            if (ready == 0 || !active() || generation != generation_) continue;

            // Copy out what fits, so the block is never touched without the lock.
            WAVEHDR* h = queue_.front();
            std::size_t frames = std::min({std::size_t(ready), (usableBytes(h) - offset_) / align,
                                           std::size_t(kMaxChunk)});
            chunk.resize(frames * format_.nChannels);
            std::memcpy(chunk.data(), h->lpData + offset_, frames * align);
            lock.unlock();
            long written = port_->write(chunk.data(), frames);
            lock.lock();
            if (written < 0) {
                handleError(lock, written, generation);
                continue;
            }
            failures_ = 0;
            if (generation != generation_) continue;  // reset while writing
            offset_ += std::size_t(written) * align;
            if (offset_ >= usableBytes(h)) completeFront(0);
        }
    }

    void runInput()
    {
        const std::size_t align = format_.nBlockAlign;
        std::vector<std::int16_t> chunk;
        std::unique_lock lock(mutex_);
        for (;;) {
            if (servicePending(lock)) continue;
            if (quit_) return;
            if (!active()) {
                changed_.wait(lock);
                continue;
            }
            std::uint64_t generation = generation_;
            lock.unlock();
            long ready = port_->waitReady(kWaitMs);
            lock.lock();
            if (ready < 0) {
                handleError(lock, ready, generation);
                continue;
            }
            if (ready == 0 || !active() || generation != generation_) continue;

            WAVEHDR* h = queue_.front();
            std::size_t frames = std::min({std::size_t(ready), (usableBytes(h) - offset_) / align,
                                           std::size_t(kMaxChunk)});
            chunk.resize(frames * format_.nChannels);
            lock.unlock();
            long got = port_->read(chunk.data(), frames);
            lock.lock();
            if (got < 0) {
                handleError(lock, got, generation);
                continue;
            }
            failures_ = 0;
            if (generation != generation_ || !running_) continue;  // stopped or reset meanwhile
            std::memcpy(h->lpData + offset_, chunk.data(), std::size_t(got) * align);
            offset_ += std::size_t(got) * align;
            if (offset_ >= usableBytes(h)) completeFront(offset_);
        }
    }

    std::mutex ownMutex_;
    std::condition_variable changed_;
    std::unique_ptr<detail::PcmPort> port_;
    std::thread thread_;
    bool quit_ = false;
    bool paused_ = false;        // output
    bool running_ = false;       // input: started
    bool startPending_ = false;  // input: the stream must be started
    bool stopPending_ = false;   // the stream must drop what it buffers
    bool dropOnClose_ = false;   // output: reset with nothing written since
    int failures_ = 0;           // thread only
};

// The ALSA default PCM.
class AlsaPort final : public detail::PcmPort {
public:
    static std::unique_ptr<detail::PcmPort> open(bool capture, const WAVEFORMATEX& format, MMRESULT& error)
    {
        snd_pcm_t* pcm = nullptr;
        // Opening without blocking keeps a busy sound server from hanging the
        // open; the stream itself is then used blocking.
        int r = snd_pcm_open(&pcm, "default", capture ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK,
                             SND_PCM_NONBLOCK);
        if (r < 0) {
            error = (r == -ENOENT || r == -ENODEV || r == -ENXIO) ? MMSYSERR_BADDEVICEID : MMSYSERR_NODRIVER;
            return nullptr;
        }
        if (snd_pcm_nonblock(pcm, 0) < 0 ||
            snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, format.nChannels,
                               format.nSamplesPerSec, 1, 100000) < 0) {
            snd_pcm_close(pcm);
            error = MMSYSERR_NODRIVER;
            return nullptr;
        }
        return std::unique_ptr<detail::PcmPort>(new AlsaPort(pcm, capture, format.nSamplesPerSec));
    }

    ~AlsaPort() override { snd_pcm_close(pcm_); }

    long waitReady(int timeoutMs) override
    {
        int r = snd_pcm_wait(pcm_, timeoutMs);
        if (r <= 0) return r;
        return snd_pcm_avail_update(pcm_);
    }

    long write(const std::int16_t* samples, unsigned long frames) override
    {
        return snd_pcm_writei(pcm_, samples, frames);
    }

    long read(std::int16_t* samples, unsigned long frames) override
    {
        return snd_pcm_readi(pcm_, samples, frames);
    }

    int recover(int error) override
    {
        int r = snd_pcm_recover(pcm_, error, 1);
        if (r == 0 && capture_) start();  // capture does not restart on its own
        return r;
    }

    void start() override
    {
        if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm_);
    }

    void stop() override
    {
        snd_pcm_drop(pcm_);
        snd_pcm_prepare(pcm_);
    }

    void drain() override
    {
        // Drain without blocking and watch the clock, so a stalled stream is
        // dropped after its buffered sound would have ended.
        snd_pcm_sframes_t delay = 0;
        if (snd_pcm_delay(pcm_, &delay) < 0 || delay < 0) delay = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500) +
                        std::chrono::milliseconds(std::int64_t(delay) * 1000 / rate_);
        snd_pcm_nonblock(pcm_, 1);
        if (snd_pcm_drain(pcm_) == -EAGAIN) {
            while (snd_pcm_state(pcm_) == SND_PCM_STATE_DRAINING && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        snd_pcm_drop(pcm_);
    }

private:
    AlsaPort(snd_pcm_t* pcm, bool capture, unsigned rate) : pcm_(pcm), capture_(capture), rate_(rate) {}

    snd_pcm_t* pcm_;
    bool capture_;
    unsigned rate_;
};

std::mutex& openerMutex()
{
    static std::mutex m;
    return m;
}

detail::PcmPortOpener& portOpener()
{
    static detail::PcmPortOpener opener;
    return opener;
}

// ---------------------------------------------------------------------------
// The handle registry.

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<Stream>> streams;
    std::uintptr_t next = 1;  // handles are never reused
};

Registry& registry()
{
    static Registry r;
    return r;
}

std::uintptr_t registerStream(std::shared_ptr<Stream> stream)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::uintptr_t handle = r.next++;
    r.streams.emplace(handle, std::move(stream));
    return handle;
}

std::shared_ptr<Stream> findStream(std::uintptr_t handle, Direction direction)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.streams.find(handle);
    if (it == r.streams.end() || it->second->direction() != direction) return nullptr;
    return it->second;
}

void unregister(std::uintptr_t handle, const Stream* stream)
{
    std::shared_ptr<Stream> keep;  // released after the registry's lock
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.streams.find(handle);
    if (it != r.streams.end() && it->second.get() == stream) {
        keep = std::move(it->second);
        r.streams.erase(it);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The in-memory device.

namespace testing {

// The device's private state, for the streams below.
struct MemoryBackendAccess {
    static bool& refuseOutput(MemorySoundDevice& d) { return d.refuseOutput_; }
    static bool& refuseInput(MemorySoundDevice& d) { return d.refuseInput_; }
    static bool& stallOutput(MemorySoundDevice& d) { return d.stallOutput_; }
    static bool& stallInput(MemorySoundDevice& d) { return d.stallInput_; }
    static int& failOutput(MemorySoundDevice& d) { return d.failOutput_; }
    static int& failInput(MemorySoundDevice& d) { return d.failInput_; }
    static std::size_t& inputBudget(MemorySoundDevice& d) { return d.inputBudget_; }
    static std::vector<std::string>& calls(MemorySoundDevice& d) { return d.calls_; }
    static std::vector<PlaybackLog>& plays(MemorySoundDevice& d) { return d.plays_; }
    static std::vector<RecordingLog>& recordings(MemorySoundDevice& d) { return d.recordings_; }
    static std::int16_t nextInput(MemorySoundDevice& d)
    {
        return d.inputPos_ < d.input_.size() ? d.input_[d.inputPos_++] : std::int16_t(0);
    }
};

namespace {

using Access = MemoryBackendAccess;

bool refuses(MemorySoundDevice& d, Direction dir)
{
    return dir == Direction::Output ? Access::refuseOutput(d) : Access::refuseInput(d);
}

bool stalls(MemorySoundDevice& d, Direction dir)
{
    return dir == Direction::Output ? Access::stallOutput(d) : Access::stallInput(d);
}

int failure(MemorySoundDevice& d, Direction dir)
{
    return dir == Direction::Output ? Access::failOutput(d) : Access::failInput(d);
}

class MemoryStream;

struct MemoryState {
    std::mutex mutex;  // also the lock of every in-memory stream
    std::unique_ptr<MemorySoundDevice> device;
    bool active = false;             // new opens go to `device`
    unsigned logEpoch = 0;           // changes when the logs are cleared
    std::set<std::uintptr_t> issued; // handles of `device`, open or closed
    std::vector<std::weak_ptr<MemoryStream>> streams;
};

MemoryState& memoryState()
{
    static MemoryState s;
    return s;
}

class MemoryStream final : public Stream {
public:
    MemoryStream(Direction direction, const WAVEFORMATEX& format, MemorySoundDevice* device, std::size_t logIndex,
                 unsigned logEpoch)
        : Stream(direction, format, memoryState().mutex), device_(device), logIndex_(logIndex), logEpoch_(logEpoch)
    {
    }

    // Called under the memory lock when the device is replaced.
    void detach()
    {
        closed_ = true;
        device_ = nullptr;
    }

    void logCall(const char* name) override
    {
        std::lock_guard lock(mutex_);
        if (device_) Access::calls(*device_).push_back(name);
    }

    MMRESULT pause() override
    {
        std::lock_guard lock(mutex_);
        if (closed_) return MMSYSERR_INVALHANDLE;
        running_ = false;  // output: paused; input: stopped
        return MMSYSERR_NOERROR;
    }

    MMRESULT restart() override
    {
        std::lock_guard lock(mutex_);
        if (closed_) return MMSYSERR_INVALHANDLE;
        running_ = true;
        if (!stalls(*device_, direction_)) finishQueued();
        return MMSYSERR_NOERROR;
    }

    MMRESULT reset() override
    {
        std::lock_guard lock(mutex_);
        if (closed_) return MMSYSERR_INVALHANDLE;
        if (direction_ == Direction::Input) running_ = false;
        completeAll();
        return MMSYSERR_NOERROR;
    }

    MMRESULT close() override
    {
        std::lock_guard lock(mutex_);
        if (closed_) return MMSYSERR_INVALHANDLE;
        if (!queue_.empty()) return WAVERR_STILLPLAYING;
        closed_ = true;
        if (logged()) {
            if (direction_ == Direction::Output)
                Access::plays(*device_)[logIndex_].closed = true;
            else
                Access::recordings(*device_)[logIndex_].closed = true;
        }
        return MMSYSERR_NOERROR;
    }

private:
    bool logged() const { return device_ && logEpoch_ == memoryState().logEpoch; }

    void accepted(WAVEHDR* h) override
    {
        if (!logged()) return;
        if (direction_ == Direction::Output) {
            std::vector<std::int16_t> samples(usableBytes(h) / 2);
            if (!samples.empty()) std::memcpy(samples.data(), h->lpData, samples.size() * 2);
            Access::plays(*device_)[logIndex_].blocks.push_back(std::move(samples));
        } else {
            Access::recordings(*device_)[logIndex_].bufferLengths.push_back(h->dwBufferLength);
        }
    }

    void queued() override
    {
        if (!running_ || stalls(*device_, direction_)) return;
        // Output keeps its order: a block behind a stalled one waits too.
        if (direction_ == Direction::Input || queue_.size() == 1) finishQueued();
    }

    // Plays or fills every queued block, in order; a failing device hands
    // them back with its error instead.
    void finishQueued()
    {
        while (!queue_.empty()) {
            if (int error = failure(*device_, direction_)) {
                failFront(error);
                continue;
            }
            WAVEHDR* h = queue_.front();
            std::size_t bytes = usableBytes(h);
            if (direction_ == Direction::Input) {
                std::size_t& budget = Access::inputBudget(*device_);
                if (budget < bytes / 2)
                    return;  // the device has stopped delivering
                budget -= bytes / 2;
                for (std::size_t i = 0; i < bytes / 2; ++i) {
                    std::int16_t s = Access::nextInput(*device_);
                    std::memcpy(h->lpData + 2 * i, &s, 2);
                }
            }
            completeFront(bytes);
        }
    }

    MemorySoundDevice* device_;
    std::size_t logIndex_;
    unsigned logEpoch_;
    // Output starts playing at once; input waits for waveInStart.
    bool running_ = direction_ == Direction::Output;
};

}  // namespace

void MemorySoundDevice::feedInput(std::vector<std::int16_t> samples)
{
    std::lock_guard lock(memoryState().mutex);
    input_.erase(input_.begin(), input_.begin() + std::ptrdiff_t(inputPos_));
    inputPos_ = 0;
    input_.insert(input_.end(), samples.begin(), samples.end());
}

void MemorySoundDevice::failOutput(int error)
{
    std::lock_guard lock(memoryState().mutex);
    failOutput_ = error;
}

void MemorySoundDevice::failInput(int error)
{
    std::lock_guard lock(memoryState().mutex);
    failInput_ = error;
}

void MemorySoundDevice::clearLogs()
{
    MemoryState& s = memoryState();
    std::lock_guard lock(s.mutex);
    plays_.clear();
    recordings_.clear();
    calls_.clear();
    // Devices still open no longer have a log to write to.
    if (s.device.get() == this) ++s.logEpoch;
}

MemorySoundDevice& useMemorySoundDevice()
{
    MemoryState& s = memoryState();
    std::lock_guard lock(s.mutex);
    for (auto& weak : s.streams)
        if (auto stream = weak.lock()) stream->detach();
    s.streams.clear();
    {
        Registry& r = registry();
        std::lock_guard registryLock(r.mutex);
        for (std::uintptr_t h : s.issued) r.streams.erase(h);
    }
    s.issued.clear();
    s.device = std::make_unique<MemorySoundDevice>();
    s.active = true;
    ++s.logEpoch;
    return *s.device;
}

void useRealSoundDevice()
{
    std::lock_guard lock(memoryState().mutex);
    memoryState().active = false;
}

}  // namespace testing

// ---------------------------------------------------------------------------
// The calls.

namespace {

using testing::MemoryState;
using testing::memoryState;

// A call whose handle names no open device still shows in the memory log
// when it was meant for the in-memory device.
void logStrayCall(const char* name, std::uintptr_t handle)
{
    MemoryState& s = memoryState();
    std::lock_guard lock(s.mutex);
    if (s.device && (s.active || s.issued.count(handle)))
        testing::Access::calls(*s.device).push_back(name);
}

template <class Op>
MMRESULT callStream(const char* name, std::uintptr_t handle, Direction direction, Op op)
{
    std::shared_ptr<Stream> stream = findStream(handle, direction);
    if (!stream) {
        logStrayCall(name, handle);
        return MMSYSERR_INVALHANDLE;
    }
    stream->logCall(name);
    return op(*stream);
}

MMRESULT closeStream(const char* name, std::uintptr_t handle, Direction direction)
{
    std::shared_ptr<Stream> stream = findStream(handle, direction);
    if (!stream) {
        logStrayCall(name, handle);
        return MMSYSERR_INVALHANDLE;
    }
    stream->logCall(name);
    MMRESULT r = stream->close();
    if (r == MMSYSERR_NOERROR) unregister(handle, stream.get());
    return r;
}

MMRESULT openStream(const char* name, Direction direction, std::uintptr_t* handle, UINT deviceId,
                    const WAVEFORMATEX* format, DWORD flags)
{
    MemoryState& s = memoryState();
    std::unique_lock memoryLock(s.mutex);
    bool memory = s.active;
    if (memory) testing::Access::calls(*s.device).push_back(name);

    if (handle == nullptr) return MMSYSERR_INVALPARAM;
    *handle = 0;
    bool idOk = deviceId == 0 || (direction == Direction::Output && deviceId == WAVE_MAPPER);
    if (!idOk) return MMSYSERR_BADDEVICEID;
    if (format == nullptr || flags != CALLBACK_NULL) return MMSYSERR_INVALPARAM;
    if (!validFormat(*format)) return WAVERR_BADFORMAT;

    if (memory) {
        testing::MemorySoundDevice& device = *s.device;
        if (testing::refuses(device, direction)) return MMSYSERR_NODRIVER;
        std::size_t logIndex;
        if (direction == Direction::Output) {
            logIndex = testing::Access::plays(device).size();
            testing::Access::plays(device).push_back(testing::PlaybackLog{*format, {}, false});
        } else {
            logIndex = testing::Access::recordings(device).size();
            testing::Access::recordings(device).push_back(testing::RecordingLog{*format, {}, false});
        }
        auto stream = std::make_shared<testing::MemoryStream>(direction, *format, &device, logIndex, s.logEpoch);
        std::erase_if(s.streams, [](const auto& weak) { return weak.expired(); });
        s.streams.push_back(stream);
        *handle = registerStream(stream);
        s.issued.insert(*handle);
        return MMSYSERR_NOERROR;
    }
    memoryLock.unlock();

    detail::PcmPortOpener opener;
    {
        std::lock_guard lock(openerMutex());
        opener = portOpener();
    }
    MMRESULT error = MMSYSERR_NODRIVER;
    std::unique_ptr<detail::PcmPort> port =
        opener ? opener(direction == Direction::Input, *format, error)
               : AlsaPort::open(direction == Direction::Input, *format, error);
    if (!port) return error == MMSYSERR_NOERROR ? MMSYSERR_NODRIVER : error;
    auto stream = std::make_shared<ThreadedStream>(direction, *format, std::move(port));
    try {
        stream->startThread();
    } catch (const std::system_error&) {
        return MMSYSERR_ERROR;  // the stream closes its port as it goes
    }
    *handle = registerStream(std::move(stream));
    return MMSYSERR_NOERROR;
}

}  // namespace

std::string deviceErrorText(int error)
{
    return snd_strerror(error);
}

bool detail::awaitDone(const WAVEHDR& block, std::chrono::steady_clock::time_point until)
{
    HandBackSignal& signal = handBackSignal();
    std::unique_lock lock(signal.mutex);
    return signal.handedBack.wait_until(
        lock, until, [&] { return (block.dwFlags.load(std::memory_order_acquire) & WHDR_DONE) != 0; });
}

void detail::setPcmPortOpener(PcmPortOpener opener)
{
    std::lock_guard lock(openerMutex());
    portOpener() = std::move(opener);
}

MMRESULT waveOutOpen(HWAVEOUT* handle, UINT deviceId, const WAVEFORMATEX* format, std::uintptr_t,
                     std::uintptr_t, DWORD flags)
{
    return openStream("waveOutOpen", Direction::Output, handle, deviceId, format, flags);
}

MMRESULT waveOutPrepareHeader(HWAVEOUT handle, WAVEHDR* header, UINT size)
{
    return callStream("waveOutPrepareHeader", handle, Direction::Output,
                      [&](Stream& s) { return s.prepare(header, size); });
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT handle, WAVEHDR* header, UINT size)
{
    return callStream("waveOutUnprepareHeader", handle, Direction::Output,
                      [&](Stream& s) { return s.unprepare(header, size); });
}

MMRESULT waveOutWrite(HWAVEOUT handle, WAVEHDR* header, UINT size)
{
    return callStream("waveOutWrite", handle, Direction::Output,
                      [&](Stream& s) { return s.enqueue(header, size); });
}

MMRESULT waveOutPause(HWAVEOUT handle)
{
    return callStream("waveOutPause", handle, Direction::Output, [](Stream& s) { return s.pause(); });
}

MMRESULT waveOutRestart(HWAVEOUT handle)
{
    return callStream("waveOutRestart", handle, Direction::Output, [](Stream& s) { return s.restart(); });
}

MMRESULT waveOutReset(HWAVEOUT handle)
{
    return callStream("waveOutReset", handle, Direction::Output, [](Stream& s) { return s.reset(); });
}

MMRESULT waveOutClose(HWAVEOUT handle)
{
    return closeStream("waveOutClose", handle, Direction::Output);
}

MMRESULT waveInOpen(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX* format, std::uintptr_t,
                    std::uintptr_t, DWORD flags)
{
    return openStream("waveInOpen", Direction::Input, handle, deviceId, format, flags);
}

MMRESULT waveInPrepareHeader(HWAVEIN handle, WAVEHDR* header, UINT size)
{
    return callStream("waveInPrepareHeader", handle, Direction::Input,
                      [&](Stream& s) { return s.prepare(header, size); });
}

MMRESULT waveInUnprepareHeader(HWAVEIN handle, WAVEHDR* header, UINT size)
{
    return callStream("waveInUnprepareHeader", handle, Direction::Input,
                      [&](Stream& s) { return s.unprepare(header, size); });
}

MMRESULT waveInAddBuffer(HWAVEIN handle, WAVEHDR* header, UINT size)
{
    return callStream("waveInAddBuffer", handle, Direction::Input,
                      [&](Stream& s) { return s.enqueue(header, size); });
}

MMRESULT waveInStart(HWAVEIN handle)
{
    return callStream("waveInStart", handle, Direction::Input, [](Stream& s) { return s.restart(); });
}

MMRESULT waveInStop(HWAVEIN handle)
{
    return callStream("waveInStop", handle, Direction::Input, [](Stream& s) { return s.pause(); });
}

MMRESULT waveInReset(HWAVEIN handle)
{
    return callStream("waveInReset", handle, Direction::Input, [](Stream& s) { return s.reset(); });
}

MMRESULT waveInClose(HWAVEIN handle)
{
    return closeStream("waveInClose", handle, Direction::Input);
}

}  // namespace vcl
