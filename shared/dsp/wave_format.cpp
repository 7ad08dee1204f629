/*
 * Converts WAV headers between the in-memory record and little-endian file bytes, and locates the
 * format and samples of a whole file in memory. Integers are assembled byte by byte, so neither
 * host byte order nor padding in the record affects a header. One reader takes 44 bytes at fixed
 * offsets unchecked; the other walks the chunks and checks them. The second one's result holds the
 * offset and frame count used to copy the samples, so both steps need the same bytes.
 */
#include "dsp/wave_format.h"

#include <bit>
#include <cstring>

namespace dsp {

namespace {

// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit. Bytes 40 1F 00 00 give 0x1F40 = 8000.
std::uint32_t u32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t u16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

void put32(std::vector<unsigned char>& out, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(u >> (8 * i)));
}
void put16(std::vector<unsigned char>& out, std::int16_t v)
{
    const auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<unsigned char>(u & 0xFF));
    out.push_back(static_cast<unsigned char>(u >> 8));
}
void putTag(std::vector<unsigned char>& out, const char (&tag)[4]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

WaveHeader recordingHeader(std::int32_t sampleCount, std::int32_t sampleRate)
{
    WaveHeader h;
    std::memcpy(h.riff, "RIFF", 4);
    std::memcpy(h.wave, "WAVE", 4);
    std::memcpy(h.fmt, "fmt ", 4);
    std::memcpy(h.data, "data", 4);
    h.fmtSize = 16;
    h.formatTag = 1;
    h.channels = 1;
    h.sampleRate = sampleRate;
    h.byteRate = 2 * sampleRate;
    h.blockAlign = 2;
    h.bitsPerSample = 16;
    h.dataSize = 2 * sampleCount;
    // 36 is the 44 header bytes less the RIFF tag and the size field itself. For 100 samples
    // dataSize is 200 and riffSize 236.
    h.riffSize = 2 * sampleCount + 36;
    return h;
}

// Format tags are held signed, so 0xFFFE is stored as -2; without the cast to unsigned the
// comparison would never match.
WaveHeader canonicalHeader(const WaveHeader& header, std::int32_t dataBytes)
{
    WaveHeader h = header;
    h.fmtSize = 16;
    // A 16-byte format chunk has no room for the extensible form's sub-format;
    // plain PCM says the same of 16-bit samples.
    if (static_cast<std::uint16_t>(h.formatTag) == 0xFFFE)
        h.formatTag = 1;
    h.dataSize = dataBytes;
    h.riffSize = dataBytes + 36;
    return h;
}

// The data tag is taken from byte 36 whatever stands there: if another chunk follows a 16-byte
// format chunk, its tag and size end up in data and dataSize.
WaveHeader readWaveHeader(std::FILE* stream)
{
    unsigned char b[kWaveHeaderBytes] = {};
    const std::size_t got = std::fread(b, 1, sizeof b, stream);
    (void)got;  // a short file leaves zeros, like an empty record
    WaveHeader h;
    std::memcpy(h.riff, b + 0, 4);
    h.riffSize = static_cast<std::int32_t>(u32(b + 4));
    std::memcpy(h.wave, b + 8, 4);
    std::memcpy(h.fmt, b + 12, 4);
    h.fmtSize = static_cast<std::int32_t>(u32(b + 16));
    h.formatTag = static_cast<std::int16_t>(u16(b + 20));
    h.channels = static_cast<std::int16_t>(u16(b + 22));
    h.sampleRate = static_cast<std::int32_t>(u32(b + 24));
    h.byteRate = static_cast<std::int32_t>(u32(b + 28));
    h.blockAlign = static_cast<std::int16_t>(u16(b + 32));
    h.bitsPerSample = static_cast<std::int16_t>(u16(b + 34));
    std::memcpy(h.data, b + 36, 4);
    h.dataSize = static_cast<std::int32_t>(u32(b + 40));
    return h;
}

std::vector<unsigned char> headerBytes(const WaveHeader& h)
{
    std::vector<unsigned char> out;
    out.reserve(kWaveHeaderBytes);
    putTag(out, h.riff);
    put32(out, h.riffSize);
    putTag(out, h.wave);
    putTag(out, h.fmt);
    put32(out, h.fmtSize);
    put16(out, h.formatTag);
    put16(out, h.channels);
    put32(out, h.sampleRate);
    put32(out, h.byteRate);
    put16(out, h.blockAlign);
    put16(out, h.bitsPerSample);
    putTag(out, h.data);
    put32(out, h.dataSize);
    return out;
}

ParsedWave parseWave(const unsigned char* bytes, std::size_t size, unsigned acceptedChannels)
{
    ParsedWave out;
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        out.problem = WaveProblem::NotWave;
        return out;
    }
    WaveHeader& h = out.header;
    std::memcpy(h.riff, bytes, 4);
    h.riffSize = static_cast<std::int32_t>(u32(bytes + 4));
    std::memcpy(h.wave, bytes + 8, 4);

    bool haveFmt = false, haveData = false;
    std::size_t fmtBody = 0;
    std::uint32_t dataSize = 0;
    std::size_t pos = 12;
    // pos + 8 <= size keeps the chunk's tag and size inside the buffer. The first chunk of each
    // kind counts, and the walk ends once both are found.
    while (pos + 8 <= size && !(haveFmt && haveData)) {
        const unsigned char* chunk = bytes + pos;
        const std::uint32_t chunkSize = u32(chunk + 4);
        const std::size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFmt) {
            if (chunkSize < 16 || body + 16 > size) {
                out.problem = WaveProblem::NotWave;
                return out;
            }
            const unsigned char* f = bytes + body;
            fmtBody = body;
            std::memcpy(h.fmt, chunk, 4);
            h.fmtSize = static_cast<std::int32_t>(chunkSize);
            h.formatTag = static_cast<std::int16_t>(u16(f + 0));
            h.channels = static_cast<std::int16_t>(u16(f + 2));
            h.sampleRate = static_cast<std::int32_t>(u32(f + 4));
            h.byteRate = static_cast<std::int32_t>(u32(f + 8));
            h.blockAlign = static_cast<std::int16_t>(u16(f + 12));
            h.bitsPerSample = static_cast<std::int16_t>(u16(f + 14));
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
            std::memcpy(h.data, chunk, 4);
            // The length is not checked here, so that a cut-off data chunk after the format chunk
            // is reported as Truncated. If it comes first, the walk stops at it and the result is
            // NotWave.
            dataSize = chunkSize;
            out.dataOffset = body;
            haveData = true;
            if (haveFmt)
                break;
        }
        // Chunks are padded to an even length.
        const std::uint64_t next = std::uint64_t(body) + chunkSize + (chunkSize & 1u);
        // The 64-bit sum cannot wrap for a chunk size near 4 GiB, and pos grows by at least 8 each
        // round, so the loop ends. A body at 20 with chunkSize 5 leads to 26.
        if (next > size)
            break;
        pos = static_cast<std::size_t>(next);
    }
    if (!haveFmt || !haveData) {
        out.problem = WaveProblem::NotWave;
        return out;
    }
    // Extensible format is accepted when its sub-format is plain PCM.
    const bool pcm = h.formatTag == 1 ||
                     (static_cast<std::uint16_t>(h.formatTag) == 0xFFFE && h.fmtSize >= 40 &&
                      fmtBody + 26 <= size && u16(bytes + fmtBody + 24) == 1);
    const bool channelsOk = (h.channels == 1 && (acceptedChannels & 1u)) || (h.channels == 2 && (acceptedChannels & 2u));
    // blockAlign must be 2 or 4 to pass, so the division for frameCount never meets a zero. A rate
    // with its top bit set reads as negative and is refused too.
    if (!pcm || !channelsOk || h.bitsPerSample != 16 || h.blockAlign != 2 * h.channels || h.sampleRate <= 0) {
        out.problem = WaveProblem::UnsupportedFormat;
        return out;
    }
    if (dataSize > 0x7FFFFFFFu || out.dataOffset + dataSize > size) {
        out.problem = WaveProblem::Truncated;
        return out;
    }
    h.dataSize = static_cast<std::int32_t>(dataSize);
    // Bytes after the last whole frame are dropped: 10 bytes of stereo make 2 frames.
    out.frameCount = h.dataSize / h.blockAlign;
    if (out.frameCount <= 0)
        out.problem = WaveProblem::NoSamples;
    return out;
}

std::vector<std::int16_t> waveSamples(const unsigned char* bytes, const ParsedWave& parsed)
{
    const std::size_t values = std::size_t(parsed.frameCount) * std::size_t(parsed.header.channels);
    std::vector<std::int16_t> samples(values);
    const unsigned char* src = bytes + parsed.dataOffset;
    // The file's samples are little-endian, so a host of the same order copies them in one go;
    // others assemble each value.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(samples.data(), src, 2 * values);
    } else {
        for (std::size_t i = 0; i < values; ++i)
            samples[i] = static_cast<std::int16_t>(u16(src + 2 * i));
    }
    return samples;
}

}  // namespace dsp
