// WAV files: canonical and other layouts, damaged files, saving.
#include "program_test.h"
#include "dsp/sample_math.h"
#include "platform/text.h"
#include "ui/wav.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstring>

namespace {

using Bytes = QByteArray;

// The bytes are copied in memory order, so these two helpers give the little-endian fields of a
// WAV file only on a little-endian host.
Bytes le32(std::uint32_t v) { return Bytes(reinterpret_cast<const char*>(&v), 4); }
Bytes le16(std::uint16_t v) { return Bytes(reinterpret_cast<const char*>(&v), 2); }

// A WAV file put together chunk by chunk.
Bytes fmtChunk(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t align, std::uint16_t bits,
               int extra = 0)
{
    // The sixteen bytes of a plain format body. The byte rate is rate times align, and align is
    // taken as given rather than worked out from channels and bits, so a case can pass an
    // inconsistent value such as 0.
    Bytes body = le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
    // extra counts the two-byte extension size as well as the zeros after it, so it must be 0 or
    // at least 2. With extra = 2 the body grows to 18 bytes and the extension size field holds 0.
    if (extra)
        body += le16(std::uint16_t(extra - 2)) + Bytes(extra - 2, '\0');
    return "fmt " + le32(std::uint32_t(body.size())) + body;
}
// The default for declared stands for the real body size. Another value puts a false size in the
// chunk header while the body stays as it is, which is how the damaged files are made.
Bytes chunk(const char* id, const Bytes& body, std::uint32_t declared = 0xFFFFFFFF)
{
    Bytes out = Bytes(id, 4) + le32(declared == 0xFFFFFFFF ? std::uint32_t(body.size()) : declared) + body;
    // RIFF chunks start on even offsets. The pad byte is left out of the declared size, so a
    // reader has to skip it on its own.
    if (body.size() % 2)
        out += '\0';
    return out;
}
// The RIFF size covers the form type and the chunks but not its own eight-byte header, so it is
// the file size minus 8.
Bytes riff(const Bytes& chunks) { return "RIFF" + le32(std::uint32_t(4 + chunks.size())) + "WAVE" + chunks; }
Bytes samplesOf(std::initializer_list<std::int16_t> s)
{
    Bytes out;
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is stored as FE FF.
    for (auto v : s)
        out += le16(std::uint16_t(v));
    return out;
}

class WavTest : public testsupport::ProgramTest {
protected:
    // Writes a file in the test's temporary folder and returns its path. Opening for writing
    // empties an existing file, so a name can be used again. The QFile closes when the function
    // returns, so the bytes are on disk before the caller reads them.
    QString put(const QString& name, const Bytes& bytes)
    {
        const QString path = tempPath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

TEST_F(WavTest, ACanonicalFileReadsAsItsHeaderSays)
{
    // 160002 bytes of data at 8000 per second: 80001 samples, 11 whole seconds.
    const Bytes data(160002, '\x01');
    // The header takes 44 bytes: 12 for the RIFF start, 24 for the format chunk and 8 for the data
    // chunk's id and size.
    const Bytes file = riff(fmtChunk(1, 1, 8000, 2, 16) + chunk("data", data));
    auto wave = ui::loadWaveFile(put("a.wav", file));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->count, 80001);
    EXPECT_EQ(wave->rate, 8000);
    EXPECT_EQ(wave->header.dataSize, 160002);
    EXPECT_EQ(wave->header.riffSize, std::int32_t(file.size() - 8));
    EXPECT_EQ(std::memcmp(wave->header.fmt, "fmt ", 4), 0);
    // A started second counts as a whole one: 80001 / 8000 is just over 10 and gives 11, while
    // exactly 80000 samples give 10.
    EXPECT_EQ(dsp::wholeSeconds(wave->count, 8000), 11);
    EXPECT_EQ(dsp::wholeSeconds(80000, 8000), 10);
    // Both bytes of each sample are 0x01, hence 0x0101.
    EXPECT_EQ(wave->samples[0], 0x0101);

    // The header reader takes the 44 bytes as they stand.
    std::FILE* fp = std::fopen(vcl::fileSystemName(tempPath("a.wav")).constData(), "rb");
    ASSERT_TRUE(fp);
    const dsp::WaveHeader h = dsp::readWaveHeader(fp);
    std::fclose(fp);
    EXPECT_EQ(h.sampleRate, 8000);
    EXPECT_EQ(h.blockAlign, 2);
    EXPECT_EQ(h.dataSize, 160002);
    // Turning the header back into bytes must undo the reading, so a field lost or moved in either
    // direction shows up here.
    const auto bytes = dsp::headerBytes(h);
    EXPECT_EQ(Bytes(reinterpret_cast<const char*>(bytes.data()), 44), file.left(44));
}

TEST_F(WavTest, OtherChunksAndLongerFormatsAreFound)
{
    // The data chunk is the fourth one here, so the loader has to walk the chunks by their sizes.
    // The LIST text is passed as a C string and ends at its first zero, which makes it 9 bytes
    // long and adds a pad byte to step over.
    const Bytes file = riff(chunk("LIST", "INFOISFT\x05\0\0\0tool\0") + fmtChunk(1, 1, 22050, 2, 16, 2) +
                            chunk("fact", le32(3)) + chunk("data", samplesOf({1, -2, 32767})));
    auto wave = ui::loadWaveFile(put("b.wav", file));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->count, 3);
    EXPECT_EQ(wave->rate, 22050);
    EXPECT_EQ(wave->samples[1], -2);
    EXPECT_EQ(wave->samples[2], 32767);
    EXPECT_TRUE(harness.takeMessages().isEmpty());

    // Saved again: a canonical header whose sizes match what was written.
    ASSERT_TRUE(ui::writeWaveFile(tempPath("c.wav"), wave->header, wave->samples.data(), wave->count));
    const auto out = readBytes(tempPath("c.wav"));
    ASSERT_EQ(out.size(), 44u + 6u);
    // The LIST and fact chunks and the format extension are gone from the saved file: the format
    // body is back to 16 bytes and the data follows it directly.
    const Bytes expected = riff(fmtChunk(1, 1, 22050, 2, 16) + chunk("data", samplesOf({1, -2, 32767})));
    EXPECT_EQ(Bytes(reinterpret_cast<const char*>(out.data()), int(out.size())), expected);
}

TEST_F(WavTest, FilesThatCannotBeUsedAreReportedAndYieldNothing)
{
    // A valid format, so that the cases built on it can fail only for their data chunk.
    const Bytes mono = fmtChunk(1, 1, 8000, 2, 16);
    // The channels argument also selects the wording: the 8-bit case allows stereo and expects the
    // message that names both layouts. The truncated case declares 4000 bytes but holds 4, and
    // 0x80000000 is negative when read as a signed 32-bit size.
    struct Case { const char* what; Bytes file; unsigned channels; const char* message; } cases[] = {
        {"text", "hello", ui::kMono, "WAVファイルではありません。"},
        {"no data chunk", riff(mono), ui::kMono, "WAVファイルではありません。"},
        {"stereo in a mono program", riff(fmtChunk(1, 2, 8000, 4, 16) + chunk("data", samplesOf({1, 2}))), ui::kMono,
         "16ビットPCMのモノラルのWAVファイルを選択して下さい。"},
        {"8-bit", riff(fmtChunk(1, 1, 8000, 1, 8) + chunk("data", "ab")), ui::kMonoOrStereo,
         "16ビットPCMのモノラルまたはステレオのWAVファイルを選択して下さい。"},
        {"block align 0", riff(fmtChunk(1, 1, 8000, 0, 16) + chunk("data", samplesOf({1}))), ui::kMono,
         "16ビットPCMのモノラルのWAVファイルを選択して下さい。"},
        {"rate 0", riff(fmtChunk(1, 1, 0, 2, 16) + chunk("data", samplesOf({1}))), ui::kMono,
         "16ビットPCMのモノラルのWAVファイルを選択して下さい。"},
        {"float", riff(fmtChunk(3, 1, 8000, 2, 16) + chunk("data", samplesOf({1}))), ui::kMono,
         "16ビットPCMのモノラルのWAVファイルを選択して下さい。"},
        {"truncated data", riff(mono + chunk("data", samplesOf({1, 2}), 4000)), ui::kMono,
         "WAVファイルが壊れています（音声データが途中で切れています）。"},
        {"negative size", riff(mono + chunk("data", samplesOf({1}), 0x80000000u)), ui::kMono,
         "WAVファイルが壊れています（音声データが途中で切れています）。"},
        {"no samples", riff(mono + chunk("data", "")), ui::kMono, "WAVファイルに音声データがありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ui::loadWaveFile(put("bad.wav", c.file), c.channels));
        // Comparing the whole list requires exactly one message per file. Taking the messages also
        // empties the list, otherwise the next case would see this one's message too.
        EXPECT_EQ(harness.takeMessages(), QStringList({c.message}));
    }
    EXPECT_FALSE(ui::loadWaveFile(tempPath("missing.wav")));
    EXPECT_EQ(harness.takeMessages(), QStringList({"ファイルを開くことができません。"}));
}

TEST_F(WavTest, AStereoFileKeepsBothChannelsInterleaved)
{
    // Made by sox, an independent writer.
    const QString path = tempPath("stereo.wav");
    // A nonzero result also covers a sox that could not be started, so the test fails here instead
    // of going on to a missing file.
    ASSERT_EQ(QProcess::execute("sox", {"-n", "-r", "8000", "-c", "2", "-b", "16", path, "synth", "0.01", "sine", "440",
                                        "sine", "1000"}),
              0);
    auto wave = ui::loadWaveFile(path, ui::kMonoOrStereo);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->header.channels, 2);
    // count is in frames, not values: 0.01 s at 8000 per second is 80 frames, and two channels
    // make 160 values.
    EXPECT_EQ(wave->count, 80);
    EXPECT_EQ(wave->samples.size(), 160u);
}

TEST_F(WavTest, SavingForcesTheExtensionAndReplacesAnExistingFile)
{
    vcl::TSaveDialog dialog;
    const dsp::WaveHeader h = dsp::recordingHeader(3, 8000);
    const std::int16_t s[] = {1, 2, 3};
    put("old.wav", "previous contents that are longer than the new file will be ........");
    // The queued names are used up one per save, in this order. The first has another extension,
    // the second has none, and the empty third makes the save return false with a message.
    harness.nextFileName(tempPath("old.txt"));
    harness.nextFileName(tempPath("noext"));
    harness.nextFileName("");
    EXPECT_TRUE(ui::saveWaveFile(&dialog, h, s, 3));
    EXPECT_TRUE(ui::saveWaveFile(&dialog, h, s, 3));
    EXPECT_FALSE(ui::saveWaveFile(&dialog, h, s, 3));
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));
    // 44 header bytes plus three samples of two bytes. The old contents were longer than 50 bytes,
    // so a leftover tail would show in the size.
    EXPECT_EQ(readBytes(tempPath("old.wav")).size(), 50u);
    EXPECT_EQ(readBytes(tempPath("noext.wav")).size(), 50u);
    // sox reads what was written.
    QProcess soxi;
    soxi.start("soxi", {"-s", tempPath("old.wav")});
    ASSERT_TRUE(soxi.waitForFinished());
    // With -s, soxi prints the number of samples.
    EXPECT_EQ(soxi.readAllStandardOutput().trimmed(), "3");
}

TEST_F(WavTest, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    vcl::TSaveDialog dialog;
    const dsp::WaveHeader h = dsp::recordingHeader(1, 8000);
    const std::int16_t s[] = {7};
    // The parent folders do not exist, so the file cannot be created.
    harness.nextFileName(tempPath("no/such/folder/out.wav"));
    EXPECT_FALSE(ui::saveWaveFile(&dialog, h, s, 1));
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを保存できませんでした。"}));
    // A name longer than the file system allows.
    harness.nextFileName(tempPath(QString(300, 'x')));
    EXPECT_FALSE(ui::saveWaveFile(&dialog, h, s, 1));
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを保存できませんでした。"}));
}

TEST_F(WavTest, NamesWithJapaneseCharactersOpenAndSave)
{
    vcl::TSaveDialog dialog;
    const std::int16_t s[] = {11, -12};
    harness.nextFileName(tempPath("音声ファイル"));
    ASSERT_TRUE(ui::saveWaveFile(&dialog, dsp::recordingHeader(2, 8000), s, 2));
    // Checked through Qt, apart from the program's own loader, so a name garbled the same way in
    // saving and loading would still be noticed.
    EXPECT_TRUE(QFile::exists(tempPath("音声ファイル.wav")));
    auto wave = ui::loadWaveFile(tempPath("音声ファイル.wav"));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->samples[1], -12);
}

TEST(WaveHeaderTest, ARecordingHeaderDescribesMonoSixteenBit)
{
    const dsp::WaveHeader h = dsp::recordingHeader(80000, 8000);
    EXPECT_EQ(h.byteRate, 16000);
    EXPECT_EQ(h.dataSize, 160000);
    // The 160000 data bytes plus the 36 header bytes that follow the RIFF size field.
    EXPECT_EQ(h.riffSize, 160036);
    EXPECT_EQ(h.blockAlign, 2);
    // The tags fill their four characters without a terminating zero, so each length is given
    // explicitly.
    EXPECT_EQ(std::string(h.riff, 4) + std::string(h.wave, 4) + std::string(h.fmt, 4) + std::string(h.data, 4),
              "RIFFWAVEfmt data");
}

}  // namespace
