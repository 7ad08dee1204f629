// Test seams: what a person or the hardware would supply, replaced in
// process. A Harness installs them all for its lifetime and restores the real
// ones when it goes.
#pragma once

#include "platform/types.h"
#include "platform/waveaudio.h"

#include <QRect>
#include <QStringList>

#include <chrono>
#include <ctime>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace vcl {
class TCanvas;
}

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

// A text written with TextOut on the canvas of a paint box or an image, in
// the control's coordinates: `ink` is where its glyphs may show (the text's
// extent in the font it was written in), `box` what TextOut filled with the
// brush (empty when the brush was clear). A rectangle filled with the brush
// (FillRect, Rectangle) comes as an entry without text whose `box` is the
// area it painted over.
struct WrittenText {
    QWidget* control = nullptr;  // the paint box or image; null for another canvas
    QString text;
    QRect ink;
    QRect box;
    int points = 8;
};

// Records every text written and every area filled on any canvas while it
// lives (one recorder at a time).
class TextRecorder {
public:
    TextRecorder();
    ~TextRecorder();
    TextRecorder(const TextRecorder&) = delete;
    TextRecorder& operator=(const TextRecorder&) = delete;

    const std::vector<WrittenText>& texts() const { return texts_; }
    void clear() { texts_.clear(); }

private:
    std::vector<WrittenText> texts_;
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
using TextHook = std::function<void(const TCanvas* canvas, const WrittenText& text)>;
void setTextHook(TextHook hook);
// How often drawing done during long work is brought to the screen; zero
// gives back the usual rate.
void setLiveFlushInterval(std::chrono::milliseconds every);

}  // namespace vcl::testing
