// Recording and playing in blocks with live spectra, through the in-memory
// sound device: block layout, the samples, the header, the device messages
// and the running maximum of each run.
#include "ui/live_spectrum.h"

#include "program_test.h"
#include "support/python_reference.h"

#include <algorithm>
#include <cmath>

namespace {

// Records and plays 16-bit sound through the harness's simulated device and checks what the
// block-wise spectrum code leaves behind. Each test loads input into the harness or builds a
// sample array, runs a record or play call, then compares the returned run data, the device log,
// the queued messages and the form's pixels with expected values. Spectrum maxima are recomputed
// by numpy from the same samples. The fixture opens the form before each test, and the window and
// box helpers read it through the global pointer, so they work only after SetUp.
class SpectraForm : public vcl::TForm {
public:
    SpectraForm() : TForm(":/sharedtests/Spectra.ui")
    {
        // Controls are numbered from 1, so the arrays have 11 entries and entry 0 stays null.
        for (int k = 1; k <= 10; ++k) {
            box[k] = find<vcl::TPaintBox>(qPrintable(QStringLiteral("PaintBox%1").arg(k)));
            image[k] = find<vcl::TImage>(qPrintable(QStringLiteral("Image%1").arg(k)));
        }
    }
    ui::CoveredBox covered(int k) const { return {box[k], image[k], double(box[k]->Width()), double(box[k]->Height())}; }
    vcl::TPaintBox* box[11] = {};
    vcl::TImage* image[11] = {};
};
// Filled by open() in SetUp; origin() and window() dereference it without a check.
SpectraForm* Spectra = nullptr;

const QColor maroon(128, 0, 0);
const QColor face(240, 240, 240);

// The sine repeats every 20 samples and the added ramp 0 .. 100 every 101, so the whole pattern
// repeats only after 2020 samples and a block taken from the wrong offset shows up in a
// comparison. The amplitude plus 100 has to fit in 16 bits.
std::vector<std::int16_t> sound(int count, double amplitude)
{
    std::vector<std::int16_t> s(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        s[std::size_t(i)] = std::int16_t(std::lround(amplitude * std::sin(2 * M_PI * 0.05 * i) + i % 101));
    return s;
}

// The largest |FFT| over bins 0 .. bins-1 of every whole block of n samples (numpy).
double numpyMaximum(const std::int16_t* x, int count, int n, int bins)
{
    // The slice drops a partial last block: 80000 samples with n = 512 leave 156 blocks, 79872
    // samples. count must cover at least one block, because numpy's max raises an error on an
    // empty array.
    const auto r = testsupport::runPython(
        "x = inputs[0]; n = int(inputs[1][0]); b = int(inputs[1][1])\n"
        "blocks = x[:len(x)//n*n].reshape(-1, n)\n"
        "outputs.append([np.abs(np.fft.fft(blocks, axis=1))[:, :b].max()])",
        {std::vector<double>(x, x + count), {double(n), double(bins)}});
    EXPECT_TRUE(r.ok) << r.error;
    // After a failed Python run the test is already marked as failed; the 0 merely lets the caller
    // go on.
    return r.ok ? r.outputs[0][0] : 0;
}

// Index of the first call of that name. A name that was not called gives calls.size(), which
// compares as later than every logged call.
std::ptrdiff_t position(const std::vector<std::string>& calls, const std::string& name)
{
    return std::find(calls.begin(), calls.end(), name) - calls.begin();
}

class LiveSpectrumTest : public testsupport::ProgramTest {
protected:
    void SetUp() override { open(Spectra); }
    // Used as the box's offset inside a picture of the whole form, so pixel checks can be written
    // relative to the box.
    QPoint origin(int k) const { return Spectra->box[k]->pos(); }
    ui::SpectrumWindow window() const
    {
        ui::SpectrumWindow w;
        w.form = Spectra;
        // The window's array counts from 0 and the form's controls from 1: PaintBox6 goes to
        // boxes[5].
        for (int k = 1; k <= 10; ++k)
            w.boxes[std::size_t(k - 1)] = Spectra->covered(k);
        return w;
    }
    // In and out: a successful recording rewrites it, and one refused by the device must leave it
    // as it was.
    dsp::WaveHeader header;
    // The argument is the power of two of the block length: 2^9 = 512 samples, of which bins 0 ..
    // 255 are compared.
    ui::SpectrumWork work{9};
    // Kept across the calls of one test because it remembers whether it was opened before, which
    // decides the text of an open error.
    ui::SoundOutput device;
};

TEST_F(LiveSpectrumTest, RecordingInBlocksOf512Keeps79872FedSamples)
{
    const std::vector<std::int16_t> fed = sound(80000, 9000);
    harness.sound().feedInput(fed);
    // The harness counters run on, so the test notes them here and later checks differences.
    const int keyUps = harness.tabKeyUps();
    const unsigned slept = harness.sleptMs();
    int prepared = 0;
    const ui::RecordedSound r = ui::recordWithSpectrum(window(), work, header, 10000, [&] { ++prepared; });

    EXPECT_TRUE(r.started);
    EXPECT_EQ(prepared, 1);
    // 80000 / 512 = 156.25, so 156 whole blocks are kept and the last 128 fed samples are dropped.
    EXPECT_EQ(r.blocks, 156);
    ASSERT_EQ(r.count, 79872);
    ASSERT_EQ(r.samples.size(), 79872u);
    EXPECT_TRUE(std::equal(r.samples.data(), r.samples.data() + 79872, fed.begin()));
    EXPECT_EQ(r.rate, 8000);
    // 79872 samples at 8000 per second are 9.984 s, reported as 10.
    EXPECT_EQ(r.seconds, 10);
    EXPECT_EQ(header.dataSize, 159744);
    // The RIFF size is the data size plus 36 header bytes: 159744 + 36 = 159780. The file checked
    // below is 8 bytes longer, since that field does not count itself or the tag before it.
    EXPECT_EQ(header.riffSize, 159780);
    EXPECT_EQ(header.sampleRate, 8000);
    EXPECT_EQ(header.byteRate, 16000);
    EXPECT_EQ(header.blockAlign, 2);
    EXPECT_EQ(header.channels, 1);
    EXPECT_EQ(header.bitsPerSample, 16);
    EXPECT_TRUE(ui::writeWaveFile(tempPath("r.wav"), header, r.samples.data(), r.count));
    EXPECT_EQ(readBytes(tempPath("r.wav")).size(), 159788u);

    ASSERT_EQ(harness.sound().recordings().size(), 1u);
    const auto& rec = harness.sound().recordings()[0];
    EXPECT_EQ(rec.format.nSamplesPerSec, 8000u);
    EXPECT_EQ(rec.format.nAvgBytesPerSec, 16000u);
    EXPECT_EQ(rec.bufferLengths, std::vector<vcl::DWORD>(158, 1024));  // two to start, each finished one again
    EXPECT_TRUE(rec.closed);
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 157);  // one per block and one at the end
    EXPECT_EQ(harness.sleptMs() - slept, 3u);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // The running maximum starts at the 10000 passed in, so a quieter recording would report 10000
    // and not its own peak.
    const double expected = std::max(10000.0, numpyMaximum(fed.data(), 79872, 512, 256));
    EXPECT_NEAR(r.maximum, expected, 1e-9 * expected);

    // Live: the last block's waveform and bars; the bars' clearing rectangle
    // is framed in the bar colour from the second block on.
    QImage img = grabClient(Spectra);
    EXPECT_GT(testsupport::countColor(img, QRect(origin(3), QSize(300, 200)), Qt::red), 300);
    EXPECT_EQ(img.pixelColor(origin(6)), maroon);
    // Inset by one pixel on each side of the 512 x 200 box, so the frame checked above cannot
    // count as a bar.
    EXPECT_GT(testsupport::countColor(img, QRect(origin(6) + QPoint(1, 1), QSize(510, 198)), maroon), 0);
    // Kept: the whole recording on Image3 with ten ticks, labels on Image1;
    // the spectrum pictures stay cleared.
    Spectra->Refresh();
    // The first picture shows what was drawn live; the refresh makes the boxes repaint, so this
    // one shows what was kept.
    img = grabClient(Spectra);
    EXPECT_GT(testsupport::countColor(img, QRect(origin(3), QSize(300, 200)), Qt::red), 1000);
    // Ten seconds across 300 pixels put a tick every 30 pixels; the two ends are not checked.
    for (int s = 1; s < 10; ++s)
        EXPECT_EQ(img.pixelColor(origin(3) + QPoint(s * 30, 195)), QColor(Qt::black)) << s;
    // The area has 20 x 10 = 200 pixels, so fewer than 200 in the face colour means that a label
    // was drawn there.
    EXPECT_LT(testsupport::countColor(img, QRect(origin(1) + QPoint(int(0.02 * 340), int(0.03 * 240)), QSize(20, 10)), face), 200);
    EXPECT_EQ(testsupport::countColor(img, QRect(origin(6), QSize(512, 200)), face), 512 * 200);
}

TEST_F(LiveSpectrumTest, RecordingWithoutAnInputDeviceChangesNothingAndTheNextOneWorks)
{
    harness.sound().refuseInput(true);
    // Values that a recording here would not produce (1000 data bytes, 11025 Hz), so any write to
    // the header on the failure path is noticed.
    header = dsp::recordingHeader(500, 11025);
    const QImage before = grabClient(Spectra);
    const int keyUps = harness.tabKeyUps();
    int prepared = 0;
    ui::RecordedSound r = ui::recordWithSpectrum(window(), work, header, 10000, [&] { ++prepared; });
    EXPECT_EQ(harness.takeMessages(), QStringList({"入力デバイスが使用できません"}));
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.blocks, 0);
    EXPECT_FALSE(r.samples);
    // The callback runs only once the device is available, so a refused recording does not trigger
    // the caller's preparation.
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(header.dataSize, 1000);
    EXPECT_EQ(header.sampleRate, 11025);
    EXPECT_EQ(grabClient(Spectra), before);
    // The key-up at the end of a run is sent even when the device could not be opened.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 1);

    harness.sound().refuseInput(false);
    harness.sound().feedInput(std::vector<std::int16_t>(80000, 7));
    r = ui::recordWithSpectrum(window(), work, header, 10000, [&] { ++prepared; });
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(r.samples[79871], 7);
    // A constant 7 gives bin 0 = 3584 and nothing else: the maximum stays at its start.
    EXPECT_EQ(r.maximum, 10000);
}

TEST_F(LiveSpectrumTest, ADeviceThatStopsDeliveringIsStoppedWithAMessage)
{
    harness.setPollMargin(0.05);
    harness.sound().stallInput(true);
    const ui::RecordedSound r = ui::recordWithSpectrum(window(), work, header, 10000, {});
    EXPECT_EQ(harness.takeMessages(), QStringList({ui::kRecordingStalledText}));
    EXPECT_EQ(r.blocks, 0);
    // The device did open, as the logged recording shows, yet a run that delivers no block reports
    // started as false, just like a refused one.
    EXPECT_FALSE(r.started);
    EXPECT_TRUE(harness.sound().recordings()[0].closed);

    harness.sound().stallInput(false);
    harness.sound().stallOutput(true);
    const auto s = sound(2048, 1000);  // blocks of 64 ms
    ui::playWithSpectrum(device, s.data(), 2048, 8000, Spectra->covered(6), Spectra->covered(5), vcl::clMaroon, 10000, work);
    EXPECT_EQ(harness.takeMessages(), QStringList({ui::kPlaybackStalledText}));
    EXPECT_TRUE(harness.sound().plays()[0].closed);
    harness.sound().stallOutput(false);
    // The same player object must work again after a stalled run: 2048 / 512 = 4 blocks.
    EXPECT_EQ(ui::playWithSpectrum(device, s.data(), 2048, 8000, Spectra->covered(6), Spectra->covered(5),
                                    vcl::clMaroon, 10000, work).blocks, 4);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(LiveSpectrumTest, PlayWithSpectrumQueues156BlocksAndDrawsEachOne)
{
    const std::vector<std::int16_t> s = sound(80000, 12000);
    const int keyUps = harness.tabKeyUps();
    const ui::LiveRun run = ui::playWithSpectrum(device, s.data(), 80000, 11025, Spectra->covered(6),
                                                   Spectra->covered(5), vcl::clMaroon, 10000, work);
    EXPECT_TRUE(run.opened);
    EXPECT_EQ(run.blocks, 156);
    ASSERT_EQ(harness.sound().plays().size(), 1u);
    const auto& play = harness.sound().plays()[0];
    EXPECT_EQ(play.format.nSamplesPerSec, 11025u);
    EXPECT_EQ(play.format.nAvgBytesPerSec, 22050u);
    ASSERT_EQ(play.blocks.size(), 156u);  // 79872 samples; the last 128 are not played
    for (std::size_t b = 0; b < 156; ++b)
        ASSERT_TRUE(std::equal(play.blocks[b].begin(), play.blocks[b].end(), s.begin() + std::ptrdiff_t(512 * b)) &&
                    play.blocks[b].size() == 512)
            << b;
    EXPECT_TRUE(play.closed);
    const auto& calls = harness.sound().calls();
    // The player is reset and restarted after the open and before the first block is queued.
    EXPECT_LT(position(calls, "waveOutOpen"), position(calls, "waveOutReset"));
    EXPECT_LT(position(calls, "waveOutReset"), position(calls, "waveOutRestart"));
    EXPECT_LT(position(calls, "waveOutRestart"), position(calls, "waveOutWrite"));
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 157);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    const double expected = std::max(10000.0, numpyMaximum(s.data(), 80000, 512, 256));
    EXPECT_NEAR(run.maximum, expected, 1e-9 * expected);

    // The last block's bars in the bar colour, the labels "0" and "5512" on the face.
    const QImage img = grabClient(Spectra);
    EXPECT_GT(testsupport::countColor(img, QRect(origin(6) + QPoint(1, 1), QSize(510, 198)), maroon), 0);
    // An untouched 8 x 11 area would hold 88 face pixels; fewer means that label text is there.
    for (double fx : {0.04, 0.92})
        EXPECT_LT(testsupport::countColor(img, QRect(origin(5) + QPoint(int(fx * 560), 228), QSize(8, 11)), face), 88);
}

TEST_F(LiveSpectrumTest, OpenFailuresAreReportedByWhetherThePlayerWasOpenedBefore)
{
    const auto s = sound(1024, 1000);
    // Every call goes through the fixture's one device, so the successful middle call changes the
    // message of the last one.
    auto play = [&] {
        return ui::playWithSpectrum(device, s.data(), 1024, 8000, Spectra->covered(6), Spectra->covered(5),
                                     vcl::clMaroon, 10000, work);
    };
    harness.sound().refuseOutput(true);
    int keyUps = harness.tabKeyUps();
    EXPECT_FALSE(play().opened);
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 1);
    harness.sound().refuseOutput(false);
    EXPECT_EQ(play().blocks, 2);
    harness.sound().refuseOutput(true);
    EXPECT_FALSE(play().opened);
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイスオープンエラー", "デバイス再オープンエラー"}));
    // Only the successful open is logged as a play; the two refused ones leave no entry.
    EXPECT_EQ(harness.sound().plays().size(), 1u);
}

TEST_F(LiveSpectrumTest, TheRunningMaximumOnlyGrowsWithinARunAndStartsAgainInTheNext)
{
    // Blocks: quiet, loud, quiet.
    std::vector<std::int16_t> s = sound(3 * 512, 40);
    const std::vector<std::int16_t> loud = sound(512, 16000);
    // Overwrites the middle block, samples 512 .. 1023.
    std::copy(loud.begin(), loud.end(), s.begin() + 512);
    std::vector<double> maxima;
    ui::BlockPlayback o;
    o.spectrum = &work;
    o.binCount = 256;
    // Must lie above the quiet blocks and below the loud one. In the first block the ramp alone
    // puts 5 * 5050 + 21 = 25271 into bin 0, which is under 32768, so maxima[0] has to equal the
    // start value exactly.
    o.initialMaximum = 32768;
    o.drawBlock = [&](const ui::LiveBlock& b) { maxima.push_back(b.maximum); };

    const double final = ui::playBlocks(device, s.data(), int(s.size()), 8000, o).maximum;
    const double l = numpyMaximum(loud.data(), 512, 512, 256);
    ASSERT_GT(l, 32768);
    ASSERT_EQ(maxima.size(), 3u);
    EXPECT_EQ(maxima[0], 32768);
    EXPECT_NEAR(maxima[1], l, 1e-9 * l);
    EXPECT_EQ(maxima[2], maxima[1]);
    EXPECT_EQ(final, maxima[2]);

    maxima.clear();
    // With the loud block silenced, a maximum carried over from the previous run through the
    // reused options or work area would show as a value above 32768.
    std::fill(s.begin() + 512, s.begin() + 1024, 0);
    EXPECT_EQ(ui::playBlocks(device, s.data(), int(s.size()), 8000, o).maximum, 32768);
    EXPECT_EQ(maxima, std::vector<double>(3, 32768));
}

TEST_F(LiveSpectrumTest, AnalysisProgramsRecordAndPlayInBlocksOfTheirFrameSize)
{
    const std::vector<std::int16_t> fed = sound(80000, 5000);
    // Block lengths 256, 512, 1024 and 2048 all divide 79872 (312, 156, 78 and 39 blocks), so the
    // kept sample count is the same in every pass.
    for (int m : {8, 9, 10, 11}) {
        const int N = 1 << m;
        SCOPED_TRACE(N);
        // The checks below read recordings()[0] and count resets over the whole call log, so each
        // pass needs an empty one.
        harness.sound().clearLogs();
        harness.sound().feedInput(fed);
        ui::SpectrumWork frame(m);
        int drawn = 0;
        ui::BlockRecording r;
        r.blockLength = N;
        r.failureText = "デバイスが使用できません";
        r.spectrum = &frame;
        r.binCount = N / 2;
        r.initialMaximum = 32768;
        r.drawBlock = [&](const ui::LiveBlock& b) {
            EXPECT_EQ(b.index, drawn);
            EXPECT_EQ(b.blockCount, 79872 / N);
            EXPECT_EQ(b.length, N);
            EXPECT_TRUE(std::equal(b.samples, b.samples + N, fed.begin() + std::ptrdiff_t(b.index) * N));
            ++drawn;
        };
        int keyUps = harness.tabKeyUps();
        const ui::RecordedSound rec = ui::recordBlocks(header, r);
        EXPECT_EQ(rec.count, 79872);
        EXPECT_EQ(rec.blocks, 79872 / N);
        EXPECT_EQ(drawn, 79872 / N);
        // One key-up per block and none at the end, unlike recordWithSpectrum, which sends 157 for
        // 156 blocks.
        EXPECT_EQ(harness.tabKeyUps() - keyUps, 79872 / N);
        EXPECT_EQ(header.dataSize, 159744);
        EXPECT_EQ(harness.sound().recordings()[0].bufferLengths.front(), vcl::DWORD(2 * N));
        const double expected = std::max(32768.0, numpyMaximum(fed.data(), 79872, N, N / 2));
        EXPECT_NEAR(rec.maximum, expected, 1e-9 * expected);

        // Played back without a reset after the open and without a key-up at
        // the end; a spectrogram-like play resets the device at its end.
        ui::BlockPlayback p;
        p.blockLength = N;
        p.keyUps = ui::PlayKeyUps::PerBlockOnly;
        p.resetBeforeClose = true;
        drawn = 0;
        p.drawBlock = [&](const ui::LiveBlock& b) {
            // Compares addresses, not contents: the callback gets a pointer into the caller's
            // array, so that array has to outlive the run.
            EXPECT_EQ(b.samples, rec.samples.data() + std::ptrdiff_t(b.index) * N);
            // No work area was set in these options, so no spectrum is computed and the pointer is
            // null.
            EXPECT_EQ(b.spectrum, nullptr);
            ++drawn;
        };
        keyUps = harness.tabKeyUps();
        const ui::LiveRun run = ui::playBlocks(device, rec.samples.data(), 80000, 8000, p);
        EXPECT_EQ(run.blocks, 79872 / N);
        EXPECT_EQ(drawn, run.blocks);
        EXPECT_EQ(harness.tabKeyUps() - keyUps, run.blocks);
        const auto& calls = harness.sound().calls();
        // base() of a reverse iterator points one past the element found, so this is the index
        // just after the last write.
        const auto lastWrite = std::find(calls.rbegin(), calls.rend(), "waveOutWrite").base() - calls.begin();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "waveOutReset"), 1);
        // Equality is allowed because lastWrite is already one past the write. With the count of 1
        // above, this also shows that no reset followed the open.
        EXPECT_GE(position(calls, "waveOutReset"), lastWrite);
        EXPECT_TRUE(harness.takeMessages().isEmpty());
    }
    // A sound shorter than one block: the device opens and closes, nothing is queued or drawn.
    harness.sound().clearLogs();
    ui::BlockPlayback p;
    p.blockLength = 256;
    p.drawBlock = [](const ui::LiveBlock&) { ADD_FAILURE(); };
    // 200 samples do not fill one block of 256, so the block count is 0 and the callback must not
    // run.
    EXPECT_EQ(ui::playBlocks(device, fed.data(), 200, 8000, p).blocks, 0);
    ASSERT_EQ(harness.sound().plays().size(), 1u);
    EXPECT_TRUE(harness.sound().plays()[0].blocks.empty());
    EXPECT_TRUE(harness.sound().plays()[0].closed);
}

}  // namespace
