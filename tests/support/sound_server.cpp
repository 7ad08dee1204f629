/*
 * Checks a running sound server, records what its output plays and plays samples into it, all
 * through command-line tools run as child processes. The recorder and the player each own one
 * process and exchange headerless samples with it through a file in a temporary folder. A capture
 * is started, which waits until data arrives, and then stopped, which ends the tool and reads the
 * file. Destructors interrupt a tool that still runs.
 */
#include "sound_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>

namespace testsupport {

namespace {

// Runs a tool of the sound server to its end, for at most `ms`.
bool runs(const QString& program, const QStringList& arguments, int ms, QString* output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    // This is also false when the program could not be started, so a tool that is not installed
    // counts as a failure.
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Recorder and player share this format, and the byte loops in stop and in SinkPlayer's
// constructor depend on it: two bytes a sample, low byte first, one channel.
QStringList rawFormat(int rate)
{
    return {"--raw", "--format=s16le", "--channels=1", QStringLiteral("--rate=%1").arg(rate), "--latency-msec=20"};
}

// Ends a tool as its user would with Ctrl-C, so that it writes what it holds.
void interrupt(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(p.processId()), SIGINT);
    // The tool gets five seconds to finish writing; after a kill, whatever it still held is lost.
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
    }
}

}  // namespace

QString soundServerMissing()
{
    const QByteArray server = qgetenv("DSP_TEST_SOUND_SERVER");
    if (server.isEmpty())
        return QStringLiteral("no sound server: the test command (tools/test.sh) starts one with a virtual output");
    // The tools find their server through PULSE_SERVER, so a different address there would make
    // the tests use another server than the one meant for them.
    if (qgetenv("PULSE_SERVER") != server)
        return QStringLiteral("the sound server's address is not the one the test command gave");
    QString answer;
    if (!runs("pactl", {"info"}, 5000, &answer))
        return QStringLiteral("the sound server at %1 does not answer: %2")
            .arg(QString::fromLocal8Bit(server), answer.trimmed());
    if (!answer.contains("Default Source: ") || !answer.contains(".monitor"))
        return QStringLiteral("the sound server has no virtual output whose monitor is the default input");
    return QString();
}

MonitorCapture::MonitorCapture(int rate) : rate_(rate) {}

MonitorCapture::~MonitorCapture()
{
    if (process_)
        interrupt(*process_);
}

bool MonitorCapture::start(QString& error)
{
    const QString file = dir_.filePath("monitor.raw");
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start("parecord", rawFormat(rate_) + QStringList{"--device=@DEFAULT_MONITOR@", file});
    if (!process_->waitForStarted(5000)) {
        error = QStringLiteral("parecord does not start: ") + process_->errorString();
        return false;
    }
    // The monitor delivers silence while nothing plays: a tenth of a second of
    // it shows that the capture runs.
    QElapsedTimer clock;
    clock.start();
    // A sample takes 2 bytes, so at a rate of 44100 the loop waits for 8820 bytes. It gives up
    // after five seconds, or at once when the recorder has ended.
    while (QFileInfo(file).size() < 2 * rate_ / 10) {
        if (clock.elapsed() > 5000 || process_->state() == QProcess::NotRunning) {
            error = QStringLiteral("the monitor of the virtual output delivers nothing");
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

std::vector<std::int16_t> MonitorCapture::stop()
{
    // Without a start, or on a second stop, there is no process and the result is empty.
    if (!process_)
        return {};
    // The recorder must have ended before the file is read, or its last samples may be absent.
    interrupt(*process_);
    process_.reset();
    QFile f(dir_.filePath("monitor.raw"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    std::vector<std::int16_t> samples(std::size_t(bytes.size() / 2));
    // The casts keep a byte above 127 from spreading its sign where char is signed: the bytes 80
    // 00 in hex give 128, not -128.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(std::uint8_t(bytes[int(2 * i)]) | (std::uint8_t(bytes[int(2 * i + 1)]) << 8));
    return samples;
}

SinkPlayer::SinkPlayer(const std::vector<std::int16_t>& samples, int rate)
{
    const QString file = dir_.filePath("tone.raw");
    QFile f(file);
    if (f.open(QIODevice::WriteOnly)) {
        QByteArray bytes(int(2 * samples.size()), '\0');
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The low byte goes first: a sample of -2 is FFFE in hex and is stored as FE FF.
            bytes[int(2 * i)] = char(std::uint16_t(samples[i]) & 0xFF);
            bytes[int(2 * i + 1)] = char(std::uint16_t(samples[i]) >> 8);
        }
        f.write(bytes);
        f.close();
    }
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The constructor does not wait for the player; started does that and reports a failure.
    process_->start("pacat", QStringList{"--playback"} + rawFormat(rate) + QStringList{"--device=@DEFAULT_SINK@", file});
}

SinkPlayer::~SinkPlayer()
{
    interrupt(*process_);
}

bool SinkPlayer::started(QString& error)
{
    if (!process_->waitForStarted(5000)) {
        error = QStringLiteral("pacat does not start: ") + process_->errorString();
        return false;
    }
    return true;
}

}  // namespace testsupport
