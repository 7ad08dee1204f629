// The sound server that tools/test.sh starts for the tests of the real sound
// path: PulseAudio whose only output is a virtual (null) sink, whose monitor
// is the default input. ALSA's default device, which the platform's real wave
// devices open, reaches it. The helpers here play into that sink and capture
// its monitor with the server's own tools, beside the program under test.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <vector>

namespace testsupport {

// Why the real sound path cannot be tested here (no server started by the
// test command, or one that does not answer), or empty when it can.
QString soundServerMissing();

// What the virtual output plays, as 16-bit mono samples at `rate`.
class MonitorCapture {
public:
    explicit MonitorCapture(int rate = 8000);
    ~MonitorCapture();
    // Starts capturing and returns once sound arrives; false (with the
    // reason) when it does not within a few seconds.
    bool start(QString& error);
    // Ends the capture and returns everything captured since start.
    std::vector<std::int16_t> stop();

private:
    int rate_;
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> process_;
};

// Plays samples into the virtual output in the background until they end or
// the player goes.
class SinkPlayer {
public:
    SinkPlayer(const std::vector<std::int16_t>& samples, int rate);
    ~SinkPlayer();
    bool started(QString& error);

private:
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> process_;
};

}  // namespace testsupport
