/*
 * Moves sounds between WAV files and 16-bit sample arrays, with a message for each way a load can
 * fail. Loading reads the whole file into memory, has it parsed, and copies the samples out only
 * when the parser reports no problem. Saving builds header and samples in one buffer and writes
 * that at once. askAndLoadWave and saveWhenReady put the dialogs and button or readiness checks in
 * front of these two paths.
 */
#include "ui/wav.h"

#include "platform/forms.h"
#include "platform/text.h"

#include <QFile>

#include <cstring>

namespace ui {

std::optional<LoadedWave> loadWaveFile(const QString& fileName, unsigned acceptedChannels)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        vcl::ShowMessage(QStringLiteral("ファイルを開くことができません。"));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it could read and does not signal an error itself, so a partial
    // read shows up only here.
    if (file.error() != QFileDevice::NoError) {
        vcl::ShowMessage(QStringLiteral("ファイルを読み込むことができません。"));
        return std::nullopt;
    }
    const dsp::ParsedWave parsed =
        dsp::parseWave(reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size()), acceptedChannels);
    switch (parsed.problem) {
    case dsp::WaveProblem::None:
        break;
    case dsp::WaveProblem::NotWave:
        vcl::ShowMessage(QStringLiteral("WAVファイルではありません。"));
        return std::nullopt;
    case dsp::WaveProblem::UnsupportedFormat:
        // acceptedChannels is a bit mask: bit 1 stands for stereo, so kMonoOrStereo (3) picks the
        // first wording and kMono (1) the second.
        vcl::ShowMessage(acceptedChannels & 2u ? QStringLiteral("16ビットPCMのモノラルまたはステレオのWAVファイルを選択して下さい。")
                                              : QStringLiteral("16ビットPCMのモノラルのWAVファイルを選択して下さい。"));
        return std::nullopt;
    case dsp::WaveProblem::Truncated:
        vcl::ShowMessage(QStringLiteral("WAVファイルが壊れています（音声データが途中で切れています）。"));
        return std::nullopt;
    case dsp::WaveProblem::NoSamples:
        vcl::ShowMessage(QStringLiteral("WAVファイルに音声データがありません。"));
        return std::nullopt;
    }
    LoadedWave wave;
    wave.header = parsed.header;
    wave.count = parsed.frameCount;
    wave.rate = parsed.header.sampleRate;
    wave.samples = SampleArray(dsp::waveSamples(reinterpret_cast<const unsigned char*>(bytes.constData()), parsed));
    return wave;
}

bool writeWaveFile(const QString& fileName, const dsp::WaveHeader& header, const std::int16_t* samples, int count)
{
    // count is the number of 16-bit values, not of frames: 100 stereo frames need count = 200 and
    // give 400 bytes. A negative count yields a header with no data.
    const std::int32_t bytes = 2 * std::max(count, 0);
    const dsp::WaveHeader h = dsp::canonicalHeader(header, bytes);
    QByteArray out;
    out.reserve(int(dsp::kWaveHeaderBytes) + bytes);
    const std::vector<unsigned char> head = dsp::headerBytes(h);
    out.append(reinterpret_cast<const char*>(head.data()), qsizetype(head.size()));
    for (int i = 0; i < count; ++i) {
        // WAV stores the low byte first. The unsigned form keeps the shift free of sign bits: -2
        // is 0xFFFE and goes out as FE, FF.
        const auto u = static_cast<std::uint16_t>(samples[i]);
        out.append(char(u & 0xFF));
        out.append(char(u >> 8));
    }
    return writeWholeFile(fileName, out);
}

bool saveWaveFile(vcl::TSaveDialog* dialog, const dsp::WaveHeader& header, const std::int16_t* samples, int count,
                  const QString& noNameMessage)
{
    const QString name = askSaveFileName(dialog, QStringLiteral(".wav"), noNameMessage);
    if (name.isEmpty())
        return false;
    if (!writeWaveFile(name, header, samples, count)) {
        vcl::ShowMessage(QStringLiteral("WAVファイルを保存できませんでした。"));
        return false;
    }
    return true;
}

std::optional<LoadedWave> askAndLoadWave(vcl::TOpenDialog* dialog, vcl::TButton* filterButton)
{
    // Remembered because the button may already have been disabled, and a failed load must not
    // enable it.
    const bool filterWasEnabled = filterButton->isEnabled();
    filterButton->setEnabled(false);
    const QString name = askFileName(dialog);
    if (name.isEmpty()) {
        vcl::ShowMessage("WAVファイルを選択して下さい。");
        vcl::releaseTabKey();
        return std::nullopt;
    }
    // Called with the default mask, so a stereo file is refused here.
    std::optional<LoadedWave> wave = loadWaveFile(name);
    if (!wave) {
        filterButton->setEnabled(filterWasEnabled);
        vcl::releaseTabKey();
    }
    return wave;
}

bool saveWhenReady(vcl::TSaveDialog* dialog, const dsp::WaveHeader& header, const std::int16_t* samples, int count,
                   std::initializer_list<Need> needs)
{
    // The && stops at a missing need, so no dialog opens and the samples are not touched.
    return allPresent(needs) && saveWaveFile(dialog, header, samples, count);
}

}  // namespace ui
