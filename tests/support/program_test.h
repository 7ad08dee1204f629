// Fixture for tests that drive a real window offscreen: every seam of the
// platform is replaced for the test (dialogs, messages, sound device, sleeps,
// key-ups), windows are destroyed afterwards, and helpers read back what a
// user would see.
#pragma once

#include "forms.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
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

    vcl::testing::Harness harness;

private:
    QTemporaryDir dir_;
};

// Counts the pixels of a colour in a rectangle of an image.
int countColor(const QImage& image, const QRect& rect, QColor color);

}  // namespace testsupport
