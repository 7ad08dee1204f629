// The WAV file format: the 44-byte header record and the reading of whole
// files, without any user interface (so that it can be fuzzed on its own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace dsp {

// The header of a sound, in memory: the four tags first, then the numbers in
// file order.
struct WaveHeader {
    char riff[4] = {};
    char wave[4] = {};
    char fmt[4] = {};
    char data[4] = {};
    std::int32_t riffSize = 0;
    std::int32_t fmtSize = 0;
    std::int16_t formatTag = 0;
    std::int16_t channels = 0;
    std::int32_t sampleRate = 0;
    std::int32_t byteRate = 0;
    std::int16_t blockAlign = 0;
    std::int16_t bitsPerSample = 0;
    std::int32_t dataSize = 0;
};

constexpr std::size_t kWaveHeaderBytes = 44;

// The header of a recording of n mono 16-bit samples at the given rate.
WaveHeader recordingHeader(std::int32_t sampleCount, std::int32_t sampleRate);

// The header as a canonical file of dataBytes bytes of samples writes it: a
// 16-byte format chunk (plain PCM) and sizes that match the samples; the rest
// as given.
WaveHeader canonicalHeader(const WaveHeader& header, std::int32_t dataBytes);

// The 44 bytes at the stream's position, field by field, as they stand.
WaveHeader readWaveHeader(std::FILE* stream);
// The header as the 44 bytes of a canonical file.
std::vector<unsigned char> headerBytes(const WaveHeader& header);

enum class WaveProblem {
    None,
    NotWave,          // no RIFF/WAVE form, or no "fmt " or "data" chunk
    UnsupportedFormat,  // not 16-bit PCM with an accepted channel count, or a rate of 0
    Truncated,        // the data chunk is longer than the file
    NoSamples,        // the data chunk holds no whole sample frame
};

struct ParsedWave {
    WaveProblem problem = WaveProblem::None;
    WaveHeader header;        // as a canonical header would say, sizes as read
    std::int32_t frameCount = 0;  // dataSize / blockAlign
    std::size_t dataOffset = 0;   // where the samples start in the file
};

// Reads the chunks of a WAV file held in memory: finds "fmt " and "data"
// wherever they stand, and checks that the samples are 16-bit PCM with one of
// the accepted channel counts (bit 1 = mono, bit 2 = stereo) and that the
// data chunk is whole. A canonical 44-byte header reads exactly as written.
ParsedWave parseWave(const unsigned char* bytes, std::size_t size, unsigned acceptedChannels);

// The samples of a parsed file (interleaved when there are two channels).
std::vector<std::int16_t> waveSamples(const unsigned char* bytes, const ParsedWave& parsed);

}  // namespace dsp
