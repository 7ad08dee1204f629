// What the two-stage notch windows (Brisquel and Kestrova) share in their
// fixture and in their layout: the size of the window, the input and stage
// panels with their progress strips, and the two stage panels. Each test
// checks the rest of its own window itself.
#pragma once

#include "program_test.h"
#include "signals.h"

#include <QRect>

#include <cstdint>
#include <vector>

namespace testsupport {

// Form is the window class, global the program's pointer to its window and
// openItem the menu item that opens a WAV file.
template <class Form, Form** global, auto openItem>
class StageWindowTest : public ProgramTest {
protected:
    Form* start() { return open(*global); }

    // Opens the samples as a WAV file through the open dialog.
    void load(const std::vector<std::int16_t>& samples, int rate = 8000)
    {
        openWav((*global)->*openItem, samples, rate);
    }

    static std::vector<std::int16_t> wavSamples(const QString& path) { return samplesOfWav(readBytes(path)); }

    // The window's size, its eight paint boxes each with its image over the
    // same place, and the two stage panels.
    static void expectStageWindowLaidOut(Form* f, const char* caption)
    {
        EXPECT_EQ(f->Caption(), caption);
        EXPECT_EQ(f->ClientWidth(), 1080);
        EXPECT_EQ(f->ClientHeight(), 630);
        const QRect boxes[] = {{390, 0, 680, 210},   {410, 20, 650, 160},  {390, 210, 680, 210},
                               {410, 230, 650, 160}, {390, 420, 680, 210}, {410, 440, 650, 160},
                               {410, 205, 650, 15},  {410, 415, 650, 15}};
        for (int k = 1; k <= 8; ++k) {
            const QByteArray box = "PaintBox" + QByteArray::number(k), image = "Image" + QByteArray::number(k);
            EXPECT_EQ(f->template find<vcl::TPaintBox>(box.constData())->geometry(), boxes[k - 1]) << k;
            EXPECT_EQ(f->template find<vcl::TImage>(image.constData())->geometry(), boxes[k - 1]) << k;
        }
        EXPECT_EQ(f->template find<vcl::TPanel>("Panel1")->geometry(), QRect(10, 30, 180, 260));
        EXPECT_EQ(f->template find<vcl::TPanel>("Panel3")->geometry(), QRect(200, 30, 180, 260));
    }
};

}  // namespace testsupport
