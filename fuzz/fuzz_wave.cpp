// Feeds arbitrary bytes to the WAV reader. Whatever the bytes, it must stay
// inside them and either refuse them or describe 16-bit PCM samples that lie
// wholly within the file; the canonical header a save writes for them must
// read again as the same numbers.
#include "dsp/wave_format.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (unsigned channels : {1u, 3u}) {
        const dsp::ParsedWave w = dsp::parseWave(data, size, channels);
        if (w.problem != dsp::WaveProblem::None)
            continue;
        const dsp::WaveHeader& h = w.header;
        check(h.bitsPerSample == 16, "16-bit");
        check(h.channels == 1 || (h.channels == 2 && channels == 3u), "channel count");
        check(h.blockAlign == 2 * h.channels, "block align");
        check(h.sampleRate > 0, "rate");
        check(w.frameCount > 0 && w.frameCount == h.dataSize / h.blockAlign, "frame count");
        check(w.dataOffset + std::size_t(w.frameCount) * std::size_t(h.blockAlign) <= size, "samples inside the file");
        // The samples can be read without leaving the buffer.
        long sum = 0;
        for (std::size_t i = 0; i < std::size_t(w.frameCount) * std::size_t(h.channels); ++i)
            sum += data[w.dataOffset + 2 * i] + data[w.dataOffset + 2 * i + 1];
        (void)sum;
        const std::vector<unsigned char> bytes = dsp::headerBytes(dsp::canonicalHeader(h, h.dataSize));
        check(bytes.size() == dsp::kWaveHeaderBytes, "header size");
        std::vector<unsigned char> file = bytes;
        file.insert(file.end(), data + w.dataOffset, data + w.dataOffset + h.dataSize);
        const dsp::ParsedWave again = dsp::parseWave(file.data(), file.size(), channels);
        check(again.problem == dsp::WaveProblem::None, "written header reads again");
        check(again.frameCount == w.frameCount && again.header.sampleRate == h.sampleRate, "same numbers");
    }
    return 0;
}
