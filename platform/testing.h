// Test seams: what a person or the hardware would supply, replaced in
// process. A Harness installs them all for its lifetime and restores the real
// ones when it goes.
#pragma once

#include "platform/types.h"
#include "platform/waveaudio.h"

#include <QStringList>

#include <ctime>
#include <deque>
#include <functional>
#include <vector>

namespace vcl::testing {

struct LoggedMessage {
    enum Kind { Message, Report } kind;
    QString text;
    bool operator==(const LoggedMessage&) const = default;
};

class Harness {
public:
    // onUnexpected is told of a dialog that the test did not script.
    explicit Harness(std::function<void(const QString&)> onUnexpected = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Message boxes and exception reports, in order, each answered at once.
    const std::vector<LoggedMessage>& log() const { return log_; }
    // The texts of the messages logged since the last call.
    QStringList takeMessages();

    // The name the next file dialog returns ("" is a cancel).
    void nextFileName(const QString& name) { fileNames_.push_back(name); }
    int pendingFileNames() const { return int(fileNames_.size()); }

    MemorySoundDevice& sound() { return *sound_; }

    // Tab key-ups sent since the harness started.
    int tabKeyUps() const;
    // Sleeps return at once; their total is kept.
    unsigned sleptMs() const { return slept_; }
    // The seconds that seed the random generator.
    void setClock(std::time_t seconds);
    // How long past a block's own duration a poll waits before giving up.
    void setPollMargin(double seconds);

private:
    std::vector<LoggedMessage> log_;
    std::size_t taken_ = 0;
    std::deque<QString> fileNames_;
    MemorySoundDevice* sound_;
    int tabBase_;
    unsigned slept_ = 0;
};

// The raw hooks behind the harness.
using MessageHook = std::function<void(LoggedMessage::Kind, const QString&)>;
using DialogHook = std::function<bool(bool save, QString& fileName)>;
using SleepHook = std::function<void(unsigned ms)>;
void setMessageHook(MessageHook hook);
void setDialogHook(DialogHook hook);
void setSleepHook(SleepHook hook);
int tabKeyUpCount();
void setPollMargin(double seconds);

}  // namespace vcl::testing
