// Fardolin driven as a user would: open mono and stereo files, look at the
// plots, save one channel of a stereo file as a mono file.
#include "fardolin/Unit1.h"

#include "program_test.h"
#include "signals.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cmath>
#include <cstring>
#include <numbers>

using fardolin::Form1;
using namespace testsupport;

namespace {

// Window coordinates of the pictures.
const QRect kFrame(10, 10, 700, 300);
const QRect kSingle(70, 30, 620, 260);
const QRect kLeft(70, 30, 620, 120);
const QRect kRight(70, 170, 620, 120);

void put16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
void put32(QByteArray& b, long v)
{
    put16(b, int(v & 0xFFFF));
    put16(b, int((v >> 16) & 0xFFFF));
}

// A canonical 16-bit PCM file written byte by byte, interleaving the channels.
QByteArray waveBytes(const std::vector<std::vector<std::int16_t>>& channels, int rate, int bits = 16)
{
    const int c = int(channels.size());
    const long frames = long(channels[0].size());
    const long data = frames * c * 2;
    QByteArray b("RIFF");
    put32(b, 36 + data);
    b.append("WAVEfmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, c);
    put32(b, rate);
    put32(b, long(rate) * c * 2);
    put16(b, c * 2);
    put16(b, bits);
    b.append("data");
    put32(b, data);
    for (long i = 0; i < frames; ++i)
        for (int k = 0; k < c; ++k)
            put16(b, channels[std::size_t(k)][std::size_t(i)]);
    return b;
}

// The samples of a WAV file as bytes: whatever follows the "data" chunk's size.
QByteArray dataChunk(const QByteArray& file)
{
    int pos = 12;
    while (pos + 8 <= file.size()) {
        const quint32 size = quint32(quint8(file[pos + 4])) | quint32(quint8(file[pos + 5])) << 8 |
                             quint32(quint8(file[pos + 6])) << 16 | quint32(quint8(file[pos + 7])) << 24;
        if (file.mid(pos, 4) == "data")
            return file.mid(pos + 8, int(size));
        pos += 8 + int(size) + int(size & 1);
    }
    return {};
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::int32_t le32(const QByteArray& b, int at)
{
    std::int32_t v;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}
std::int16_t le16(const QByteArray& b, int at)
{
    std::int16_t v;
    std::memcpy(&v, b.constData() + at, 2);
    return v;
}

class FardolinTest : public testsupport::ProgramTest {
protected:
    fardolin::TForm1* start() { return open(Form1); }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    void openFile(const QString& path)
    {
        harness.nextFileName(path);
        Form1->WAV1->Click();
    }
    void openStereo(const std::vector<std::int16_t>& left, const std::vector<std::int16_t>& right, int rate = 8000)
    {
        openFile(writeFile("stereo.wav", waveBytes({left, right}, rate)));
    }
    void split(fardolin::TForm1* f, bool left, const QString& name)
    {
        harness.nextFileName(name);
        (left ? f->N3 : f->N4)->Click();
    }
};

TEST_F(FardolinTest, StartsWithItsControlsAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "WAVファイル");
    EXPECT_EQ(f->ClientWidth(), 720);
    EXPECT_EQ(f->ClientHeight(), 360);
    EXPECT_EQ(f->PaintBox1->geometry(), kFrame);
    EXPECT_EQ(f->Image1->geometry(), kFrame);
    EXPECT_EQ(f->PaintBox2->geometry(), kSingle);
    EXPECT_EQ(f->Image2->geometry(), kSingle);
    EXPECT_EQ(f->PaintBox3->geometry(), kLeft);
    EXPECT_EQ(f->Image3->geometry(), kLeft);
    EXPECT_EQ(f->PaintBox4->geometry(), kRight);
    EXPECT_EQ(f->Image4->geometry(), kRight);
    EXPECT_EQ(f->Image6->geometry(), QRect(10, 305, 100, 50));
    EXPECT_FALSE(f->Image6->picture().isNull());
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "wavファイル|*.wav");
    EXPECT_EQ(f->WAV1->Caption(), "Fardolin");
    EXPECT_EQ(f->N3->Caption(), "左チャネル");
    EXPECT_EQ(f->N4->Caption(), "右チャネル");
    EXPECT_EQ(f->N1->Caption(), "終了");
    EXPECT_EQ(f->N6->Caption(), "使用方法");
    EXPECT_EQ(f->N7->Caption(), "このソフトウェアについて");
    EXPECT_EQ(f->W1, 700.0);
    EXPECT_EQ(f->H2, 260.0);
    EXPECT_EQ(f->H3, 120.0);
    EXPECT_EQ(harness.tabKeyUps(), 1);

    // An empty white single plot with a black frame inside the face-coloured frame.
    const QImage img = grabClient(f);
    EXPECT_EQ(img.pixelColor(70, 30), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(689, 289), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(300, 150), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(30, 150), kFace);
    EXPECT_EQ(img.pixelColor(300, 20), kFace);

    // The window can be resized, but every picture keeps the sizes recorded at start.
    f->resize(f->width() + 200, f->height() + 100);
    EXPECT_EQ(f->W1, 700.0);
    EXPECT_GE(f->ClientWidth(), 720);
}

TEST_F(FardolinTest, MonoFileIsDrawnToItsPeakWithSecondTicks)
{
    auto* f = start();
    struct Case { int count; int seconds; } cases[] = {{12000, 2}, {16000, 2}, {16001, 3}, {8000, 1}};
    for (const Case& c : cases) {
        // Silence apart from a positive peak near the start: the trace lies on
        // the centre line elsewhere, so the ticks stand alone.
        std::vector<std::int16_t> x(std::size_t(c.count), 0);
        x[10] = 5000;
        openFile(writeMonoWav("mono.wav", x, 8000));
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        EXPECT_EQ(f->sampleCount, c.count);
        EXPECT_EQ(f->peakMagnitude, 5000);
        EXPECT_EQ(f->secondCount, c.seconds) << c.count;
        EXPECT_TRUE(f->monoSamples);
        EXPECT_FALSE(f->leftSamples);

        const QImage img = grabClient(f);
        const double pps = 620.0 / c.count * 8000;
        // Interior ticks 10 pixels high at the bottom of the plot.
        for (int n = 1; n < c.seconds; ++n) {
            const int x = 70 + int(n * pps);
            if (x >= 70 + 619)
                continue;  // on the frame
            EXPECT_EQ(img.pixelColor(x, 30 + 259), QColor(Qt::black)) << c.count << " tick " << n;
            EXPECT_EQ(img.pixelColor(x, 30 + 251), QColor(Qt::black)) << c.count << " tick " << n;
            EXPECT_EQ(img.pixelColor(x, 30 + 249), QColor(Qt::white)) << c.count << " tick " << n;
        }
        // One label per second under the plot, none beyond.
        for (int n = 0; n < 4; ++n) {
            const QRect label(10 + int(0.08 * 700 + n * pps), 10 + 285, 8, 14);
            if (n < c.seconds) {
                EXPECT_GT(inkedPixels(img, label), 3) << c.count << " label " << n;
            } else if (label.left() < 700) {
                EXPECT_EQ(inkedPixels(img, label), 0) << c.count << " label " << n;
            }
        }
        // The peak touches the top edge; the silent rest lies on the centre line.
        EXPECT_GT(countColor(img, QRect(70, 30, 3, 2), Qt::red), 0);
        EXPECT_GT(countColor(img, QRect(200, 30 + 130, 400, 1), Qt::red), 300);
        // The peak labels at the left of the plot.
        EXPECT_GT(inkedPixels(img, QRect(10 + 21, 10 + 15, 30, 14)), 5);   // 5000
        EXPECT_GT(inkedPixels(img, QRect(10 + 17, 10 + 270, 34, 14)), 5);  // -5000
        // The single plot is what is seen: nothing of the channel plots.
        EXPECT_EQ(countColor(img, kSingle, Qt::blue), 0);
    }
}

TEST_F(FardolinTest, ASampleOfMinus32768ReachesTheBottomEdge)
{
    auto* f = start();
    std::vector<std::int16_t> x(6200, 0);
    x[3100] = -32768;
    openFile(writeMonoWav("low.wav", x, 8000));
    EXPECT_EQ(f->peakMagnitude, 32768);
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(70 + 308, 30 + 256, 4, 4), Qt::red), 0);
    EXPECT_EQ(countColor(img, QRect(70, 30, 620, 120), Qt::red), 0);
}

TEST_F(FardolinTest, SilentFileIsDrawnOnTheCentreLine)
{
    auto* f = start();
    openFile(writeMonoWav("quiet.wav", std::vector<std::int16_t>(4000, 0), 8000));
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->peakMagnitude, 0);
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(71, 30 + 130, 600, 1), Qt::red), 590);
    EXPECT_EQ(countColor(img, QRect(71, 31, 618, 129), Qt::red), 0);
}

TEST_F(FardolinTest, StereoFileShowsBothChannelsOnTheCommonScale)
{
    auto* f = start();
    const auto left = sine(16000, 0.001, 1000);
    const auto right = sine(16000, 0.0005, 20000);
    openStereo(left, right);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->header.channels, 2);
    EXPECT_EQ(f->sampleCount, 16000);
    EXPECT_EQ(f->peakMagnitude, 20000);
    EXPECT_FALSE(f->monoSamples);
    ASSERT_TRUE(f->leftSamples && f->rightSamples);
    EXPECT_TRUE(std::equal(left.begin(), left.end(), f->leftSamples.data()));
    EXPECT_TRUE(std::equal(right.begin(), right.end(), f->rightSamples.data()));

    const QImage img = grabClient(f);
    // Left in red, kept near the middle of its plot by the common scale 20000:
    // 1000/20000 of the half height is 3 pixels.
    EXPECT_GT(countColor(img, kLeft, Qt::red), 600);
    EXPECT_EQ(countColor(img, QRect(70, 30, 620, 55), Qt::red), 0);
    EXPECT_EQ(countColor(img, QRect(70, 30 + 66, 620, 54), Qt::red), 0);
    // Right in blue, from the top to the bottom of its own plot.
    EXPECT_GT(countColor(img, kRight, Qt::blue), 600);
    EXPECT_GT(countColor(img, QRect(70, 170, 620, 3), Qt::blue), 0);
    EXPECT_GT(countColor(img, QRect(70, 170 + 116, 620, 4), Qt::blue), 0);
    // Nothing blue above, nothing red below; the gap between the plots is face-coloured.
    EXPECT_EQ(countColor(img, kLeft, Qt::blue), 0);
    EXPECT_EQ(countColor(img, kRight, Qt::red), 0);
    EXPECT_EQ(img.pixelColor(300, 160), kFace);
    // Second ticks at 0 s and 1 s under both plots and labels 0 and 1 under each.
    for (int plotBottom : {30 + 119, 170 + 119})
        EXPECT_EQ(img.pixelColor(70 + 310, plotBottom - 2), QColor(Qt::black)) << plotBottom;
    for (int y : {10 + 144, 10 + 285})
        for (int n = 0; n < 2; ++n)
            EXPECT_GT(inkedPixels(img, QRect(10 + 56 + n * 310, y, 8, 12)), 3) << y << " " << n;
    // Four peak labels on the frame.
    for (int y : {15, 129, 156, 270})
        EXPECT_GT(inkedPixels(img, QRect(10 + 17, 10 + y, 40, 12)), 5) << y;
}

TEST_F(FardolinTest, SplitChannelsMatchSoxRemix)
{
    auto* f = start();
    // A stereo file of our own, made by sox: two different tones, 0.5 s at 44100.
    const QString in = tempPath("tones.wav");
    ASSERT_EQ(QProcess::execute("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", in, "synth", "0.5", "sine", "440",
                                        "sine", "1250", "vol", "0.8"}),
              0);
    for (int channel : {1, 2}) {
        const QString ref = tempPath(QString("ref%1.wav").arg(channel));
        ASSERT_EQ(QProcess::execute("sox", {in, ref, "remix", QString::number(channel)}), 0);
        openFile(in);
        ASSERT_EQ(f->header.channels, 2);
        split(f, channel == 1, tempPath(QString("mine%1.txt").arg(channel)));
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        const QByteArray mine = fileBytes(tempPath(QString("mine%1.wav").arg(channel)));
        const QByteArray theirs = dataChunk(fileBytes(ref));
        ASSERT_EQ(theirs.size(), 2 * 22050);
        ASSERT_EQ(mine.size(), 44 + theirs.size());
        EXPECT_EQ(mine.mid(44), theirs) << "channel " << channel;
        EXPECT_EQ(mine.left(4), "RIFF");
        EXPECT_EQ(mine.mid(36, 4), "data");
        EXPECT_EQ(le16(mine, 22), 1);
        EXPECT_EQ(le32(mine, 24), 44100);
        EXPECT_EQ(le32(mine, 28), 88200);
        EXPECT_EQ(le16(mine, 32), 2);
        EXPECT_EQ(le16(mine, 34), 16);
        EXPECT_EQ(le32(mine, 40), 44100);
        EXPECT_EQ(le32(mine, 4), 44100 + 36);
        // sox reads what we wrote as the mono file it made itself.
        QProcess soxi;
        soxi.start("soxi", {"-c", tempPath(QString("mine%1.wav").arg(channel))});
        ASSERT_TRUE(soxi.waitForFinished());
        EXPECT_EQ(soxi.readAllStandardOutput().trimmed(), "1");
    }
}

TEST_F(FardolinTest, SplittingTheRightChannelOfALongFileWritesTheMonoHeader)
{
    auto* f = start();
    std::vector<std::int16_t> left(88200), right(88200);
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = std::int16_t(i % 1000);
        right[i] = std::int16_t(-(int(i % 3000)));
    }
    openStereo(left, right, 44100);
    EXPECT_EQ(f->secondCount, 2);
    split(f, false, tempPath("right"));
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    const QByteArray out = fileBytes(tempPath("right.wav"));
    ASSERT_EQ(out.size(), 44 + 176400);
    EXPECT_EQ(le32(out, 4), 176436);
    EXPECT_EQ(le16(out, 22), 1);
    EXPECT_EQ(le32(out, 28), 88200);
    EXPECT_EQ(le16(out, 32), 2);
    EXPECT_EQ(le32(out, 40), 176400);
    for (std::size_t i = 0; i < right.size(); i += 997)
        ASSERT_EQ(le16(out, 44 + 2 * int(i)), right[i]) << i;

    // The window now shows the saved channel alone, in red on the single plot.
    EXPECT_EQ(f->header.channels, 1);
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, kSingle, Qt::red), 600);
    EXPECT_EQ(countColor(img, kSingle, Qt::blue), 0);
    // Right channel peaks at -2999 of 2999: it fills the lower half down to the bottom edge.
    EXPECT_GT(countColor(img, QRect(70, 30 + 250, 620, 10), Qt::red), 0);
    EXPECT_EQ(countColor(img, QRect(70, 30, 620, 125), Qt::red), 0);
    // Labels of the split: seconds at (50 + n·pps, H1 - 25), peaks at fixed places.
    for (int n = 0; n < 2; ++n)
        EXPECT_GT(inkedPixels(img, QRect(10 + 50 + n * 310, 10 + 275, 8, 12)), 3) << n;
    EXPECT_GT(inkedPixels(img, QRect(10 + 20, 10 + 255, 34, 12)), 5);
    EXPECT_GT(inkedPixels(img, QRect(10 + 30, 10 + 25, 30, 12)), 5);
}

TEST_F(FardolinTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    // No file yet.
    f->N3->Click();
    f->N4->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"音声ファイルを読み込んで下さい。", "音声ファイルを読み込んで下さい。"}));

    // A cancelled open keeps everything.
    harness.nextFileName("");
    f->WAV1->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい。"}));

    // A mono file cannot be split.
    openFile(writeMonoWav("mono.wav", sine(800, 0.01, 3000), 8000));
    f->N3->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"元々モノラルファイルです"}));

    // A stereo file: a cancelled save writes nothing and keeps the stereo view,
    // also after an earlier split.
    openStereo(sine(800, 0.01, 3000), sine(800, 0.02, 3000));
    harness.takeMessages();
    const QStringList before = QDir(tempPath("")).entryList(QDir::Files);
    split(f, true, "");
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));
    EXPECT_EQ(QDir(tempPath("")).entryList(QDir::Files), before);
    EXPECT_EQ(f->header.channels, 2);

    split(f, true, tempPath("left.wav"));
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // Splitting again after a split: the sound now counts as mono.
    f->N4->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"元々モノラルファイルです"}));

    // A cancelled save after an earlier split of a newly opened stereo file.
    openStereo(sine(800, 0.01, 3000), sine(800, 0.02, 3000));
    split(f, false, "");
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));
    EXPECT_EQ(f->header.channels, 2);
}

TEST_F(FardolinTest, EveryOpenReplacesAllThreeArrays)
{
    auto* f = start();
    openStereo(sine(800, 0.01, 3000), sine(800, 0.02, 3000));
    ASSERT_TRUE(f->leftSamples);
    openFile(writeMonoWav("mono.wav", sine(500, 0.01, 3000), 8000));
    EXPECT_TRUE(f->monoSamples);
    EXPECT_FALSE(f->leftSamples);
    EXPECT_FALSE(f->rightSamples);
    // The mono file cannot be split under the header of the stereo file before it.
    f->N3->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"元々モノラルファイルです"}));
    openStereo(sine(900, 0.01, 3000), sine(900, 0.02, 3000));
    EXPECT_FALSE(f->monoSamples);
    EXPECT_EQ(f->sampleCount, 900);
}

TEST_F(FardolinTest, AFileThatCannotBeUsedChangesNothing)
{
    auto* f = start();
    const auto left = sine(800, 0.01, 3000), right = sine(800, 0.02, 7000);
    openStereo(left, right);
    const QImage before = grabClient(f);
    const int peak = f->peakMagnitude;

    const std::vector<std::int16_t> ch(100, 5);
    struct Case { QByteArray bytes; const char* message; } cases[] = {
        {"no sound here", "WAVファイルではありません。"},
        {waveBytes({ch, ch, ch}, 8000), "16ビットPCMのモノラルまたはステレオのWAVファイルを選択して下さい。"},
        {waveBytes({ch, ch}, 8000, 8), "16ビットPCMのモノラルまたはステレオのWAVファイルを選択して下さい。"},
        {waveBytes({ch, ch}, 8000).left(200), "WAVファイルが壊れています（音声データが途中で切れています）。"},
    };
    for (const Case& c : cases) {
        openFile(writeFile("bad.wav", c.bytes));
        EXPECT_EQ(harness.takeMessages(), QStringList({c.message}));
        EXPECT_EQ(f->header.channels, 2);
        EXPECT_EQ(f->sampleCount, 800);
        EXPECT_EQ(f->peakMagnitude, peak);
        EXPECT_EQ(grabClient(f), before);
    }
    openFile(tempPath("missing.wav"));
    EXPECT_EQ(harness.takeMessages(), QStringList({"ファイルを開くことができません。"}));

    // The stereo file of before can still be split, and its right channel is saved.
    split(f, false, tempPath("r.wav"));
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    const QByteArray out = fileBytes(tempPath("r.wav"));
    ASSERT_EQ(out.size(), 44 + 1600);
    EXPECT_EQ(le16(out, 44 + 2 * 13), right[13]);
}

TEST_F(FardolinTest, AFailedSaveIsReportedAndChangesNothing)
{
    auto* f = start();
    openStereo(sine(800, 0.01, 3000), sine(800, 0.02, 7000));
    const QImage before = grabClient(f);
    split(f, true, tempPath("no-such-folder/left.wav"));
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを保存できませんでした。"}));
    EXPECT_EQ(f->header.channels, 2);
    EXPECT_EQ(grabClient(f), before);
    // The split can be made again to a place that works.
    split(f, true, tempPath("left.wav"));
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(fileBytes(tempPath("left.wav")).size(), 44 + 1600);
    EXPECT_EQ(f->header.channels, 1);
}

}  // namespace
