// Opening and saving WAV files from a program's handlers: the dialogs, the
// sample arrays and the messages for files that cannot be used, and the open
// and save commands that take a sound only once it is read whole or save it
// only once what it needs is there.
#pragma once

#include "platform/controls.h"
#include "dsp/wave_format.h"
#include "ui/command_guards.h"
#include "ui/file_names.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

// One signal: 16-bit samples, or nothing when the signal does not exist yet.
class SampleArray {
public:
    SampleArray() = default;
    // count samples of silence.
    explicit SampleArray(std::size_t count) : v_(std::make_unique<std::vector<std::int16_t>>(count)) {}
    explicit SampleArray(std::vector<std::int16_t> samples)
        : v_(std::make_unique<std::vector<std::int16_t>>(std::move(samples))) {}

    explicit operator bool() const { return bool(v_); }
    std::int16_t& operator[](std::size_t i) { return (*v_)[i]; }
    std::int16_t operator[](std::size_t i) const { return (*v_)[i]; }
    std::int16_t* data() { return v_ ? v_->data() : nullptr; }
    const std::int16_t* data() const { return v_ ? v_->data() : nullptr; }
    std::size_t size() const { return v_ ? v_->size() : 0; }
    void release() { v_.reset(); }

private:
    std::unique_ptr<std::vector<std::int16_t>> v_;
};

// What the open sequence yields: the file's header, the number of sample
// frames (dataSize / blockAlign), the rate and the samples (interleaved when
// there are two channels).
struct LoadedWave {
    dsp::WaveHeader header;
    int count = 0;
    double rate = 0;
    SampleArray samples;
};

constexpr unsigned kMono = 1;
constexpr unsigned kMonoOrStereo = 3;

// Reads a whole WAV file. A file that cannot be read or is not 16-bit PCM with
// an accepted channel count is reported in a message and yields nothing; the
// caller's signals then stay as they were.
std::optional<LoadedWave> loadWaveFile(const QString& fileName, unsigned acceptedChannels = kMono);

// The save sequence: the dialog (an empty name is answered with
// "WAVファイルを選択またはファイル名を入力して下さい。"), the extension forced
// to ".wav", then the header and count samples. The header is written as the
// program holds it, with sizes that match the samples written. A failed write
// is reported and leaves an existing file as it was. True when saved. A
// program that words the empty-name message otherwise passes its own.
inline const QString kNoSaveNameMessage = QStringLiteral("WAVファイルを選択またはファイル名を入力して下さい。");
bool saveWaveFile(vcl::TSaveDialog* dialog, const dsp::WaveHeader& header, const std::int16_t* samples, int count,
                  const QString& noNameMessage = kNoSaveNameMessage);

// Writes a WAV file without any dialog; false when it could not be written.
bool writeWaveFile(const QString& fileName, const dsp::WaveHeader& header, const std::int16_t* samples, int count);

// The open command's first steps: disables the filter button and asks for a
// file name in the dialog. A cancel shows "WAVファイルを選択して下さい。",
// sends a Tab key-up and leaves the button disabled; a file that cannot be
// used (its own message already shown) gives the button back the enabled
// state it had and sends a Tab key-up. Either way nothing is returned and the
// current sound is untouched. A sound read whole is returned with the button
// still disabled.
std::optional<LoadedWave> askAndLoadWave(vcl::TOpenDialog* dialog, vcl::TButton* filterButton);

// The save command of one sound: the needs are checked as allPresent checks
// them (no Tab key-up); with all of them there, count samples are saved with
// the header to the WAV file asked for in the dialog (saveWaveFile). True when
// saved.
bool saveWhenReady(vcl::TSaveDialog* dialog, const dsp::WaveHeader& header, const std::int16_t* samples, int count,
                   std::initializer_list<Need> needs);

}  // namespace ui
