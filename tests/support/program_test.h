// Fixture for tests that drive a real window offscreen: every seam of the
// platform is replaced for the test (dialogs, messages, sound device, sleeps,
// key-ups), windows are destroyed afterwards, and helpers read back what a
// user would see.
#pragma once

#include "platform/forms.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace testsupport {

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest();
    void TearDown() override;

    // Creates the window as the program's start-up does and shows it.
    template <class F>
    F* open(F*& global)
    {
        vcl::Application->CreateForm(global);
        global->show();
        return global;
    }

    // Runs a program's start-up (for instance
    // [] { return ui::startApplication(Form2, Form1); }) with its real
    // message loop; `drive` runs once the loop is up, acting as a user would.
    // Gives what the start-up returned, or nothing when the loop did not end
    // by itself within ten seconds (it is stopped then).
    static std::optional<int> runProgram(const std::function<int()>& startUp, const std::function<void()>& drive);

    // Lets the event loop run, as it does after every action of a user: areas
    // invalidated by drawing on images repaint and the paint handler runs.
    static void settle();

    // A picture of the window's client area as the user sees it once the
    // event loop has run (areas invalidated by drawing on images repainted).
    QImage grabClient(vcl::TForm* form) const;
    // The same at this very moment, as inside a handler that still runs.
    QImage grabNow(vcl::TForm* form) const;
    // The colour at a point of the client area, as grabClient sees it.
    QColor pixel(vcl::TForm* form, int x, int y) const;

    // A file name in the test's own temporary folder.
    QString tempPath(const QString& name) const;
    // Writes a canonical mono 16-bit WAV file and returns its path.
    QString writeMonoWav(const QString& name, const std::vector<std::int16_t>& samples, int rate) const;
    static std::vector<unsigned char> readBytes(const QString& path);
    // Writes bytes to a file in the test's temporary folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    // Opens the samples as the user does: the command asks for a file name
    // and is given a mono WAV file "in.wav" of them at the rate.
    void openWav(vcl::TMenuItem* command, const std::vector<std::int16_t>& samples, int rate);

    vcl::testing::Harness harness;

private:
    QTemporaryDir dir_;
};

// Keeps a picture for a person to look at: saved under `name` in the folder
// that DSP_SCREENSHOTS names, and nowhere when it names none, so that a test
// run leaves no file behind.
void keepPicture(const QImage& image, const QString& name);

// Counts the pixels of a colour in a rectangle of an image.
int countColor(const QImage& image, const QRect& rect, QColor color);

// Samples against a reference computed by another route, truncated toward
// zero and wrapped to 16 bits: the two sum in another order, so a truncation
// may land one step apart (also across the wrap).
void expectWithinOneStepWrapped(const std::vector<double>& reference, const std::vector<std::int16_t>& y);

// The colours the programs paint with, by name: the window's face (what
// every picture is cleared to) and the darker standard colours.
inline const QColor kFace(240, 240, 240);
inline const QColor kMaroon(128, 0, 0);
inline const QColor kNavy(0, 0, 128);
inline const QColor kOlive(128, 128, 0);
inline const QColor kPurple(128, 0, 128);
inline const QColor kTeal(0, 128, 128);

// Pixels of a rectangle darker than mid-grey: text, drawn smoothed, so not
// all pure black.
int darkPixels(const QImage& image, const QRect& rect);
// Pixels of a rectangle (clipped to the image) that are neither white nor the
// face colour: text, ticks and traces.
int inkedPixels(const QImage& image, const QRect& rect);
// Whether any pixel of a rectangle is neither the face colour nor white.
bool hasInk(const QImage& image, const QRect& rect);
// Whether any pixel of a rectangle is other than the face colour.
bool hasNonFacePixel(const QImage& image, const QRect& rect);

// "音声出力/再生/入力音声": where a menu command stands in the menu bar.
QString menuPath(QAction* action);
// Each command stands where its path says: {{N2, "振幅特性保存/リニア"}, ..}.
void expectMenuPaths(std::initializer_list<std::pair<QAction*, const char*>> commands);
// The lines of a list box, in order.
QStringList itemsOf(vcl::TListBox* list);

}  // namespace testsupport
