// The waveform panel of the noise experiments, read back from the pixels of
// its two pictures.
#include "ui/wave_panel.h"

#include "program_test.h"

namespace {

class SpectraForm : public vcl::TForm {
public:
    SpectraForm() : TForm(":/sharedtests/Spectra.ui")
    {
        frame = find<vcl::TImage>("Image1");
        plot = find<vcl::TImage>("Image3");
    }
    ui::WavePanel panel() const { return {frame->Canvas, 340, 240, plot->Canvas, 300, 200}; }
    vcl::TImage* frame;
    vcl::TImage* plot;
};
SpectraForm* Spectra = nullptr;

const QColor face(240, 240, 240);
const QColor teal(0, 128, 128);

class WavePanelTest : public testsupport::ProgramTest {
protected:
    void SetUp() override { open(Spectra); }
    // The plot lies at (30, 10) inside the frame at (0, 0) of the client area.
    QColor plotPixel(const QImage& img, int x, int y) const { return img.pixelColor(30 + x, 10 + y); }
};

TEST_F(WavePanelTest, FrameTitleCentreLineTraceAndTwentyTicks)
{
    // 600 samples: the first half at +16384 (y = 50), the second at -16384 (y = 150).
    std::vector<std::int16_t> s(600, 16384);
    std::fill(s.begin() + 300, s.end(), std::int16_t(-16384));
    ui::drawWavePanel(Spectra->panel(), "原信号波形", 0.4, 0.02, s.data(), 600, vcl::clTeal);
    Spectra->Refresh();  // the pictures are on the images and survive a repaint
    const QImage img = grabClient(Spectra);

    // Frame in the face colour, with the title near (136, 4) and nothing else
    // outside the plot.
    EXPECT_EQ(img.pixelColor(5, 5), face);
    EXPECT_EQ(img.pixelColor(335, 235), face);
    const QRect title(136, 4, 60, 16);
    EXPECT_LT(testsupport::countColor(img, title, face), title.width() * title.height());
    EXPECT_EQ(testsupport::countColor(img, QRect(0, 215, 340, 25), face), 340 * 25);

    // Plot: black border, white field, black centre line where the trace is not.
    for (QPoint p : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 199), QPoint(150, 0), QPoint(299, 120)})
        EXPECT_EQ(plotPixel(img, p.x(), p.y()), QColor(Qt::black)) << p.x() << "," << p.y();
    EXPECT_EQ(plotPixel(img, 80, 120), QColor(Qt::white));
    for (int x : {20, 100, 200, 280})
        EXPECT_EQ(plotPixel(img, x, 100), QColor(Qt::black)) << x;
    // The trace: sample k at x = k·300/600 (the jump between samples 299 and 300
    // at x = 149..150), value v at y = 100 - 100·v/32768.
    for (int x : {20, 100, 148})
        EXPECT_EQ(plotPixel(img, x, 50), teal) << x;
    for (int x : {151, 200, 280})
        EXPECT_EQ(plotPixel(img, x, 150), teal) << x;
    EXPECT_TRUE(plotPixel(img, 149, 120) == teal || plotPixel(img, 150, 120) == teal);
    // Ticks at i·300/20 from the bottom edge up to 10 pixels (end pixel excluded).
    for (int i = 1; i < 20; ++i) {
        const int x = i * 15;
        EXPECT_EQ(plotPixel(img, x, 191), QColor(Qt::black)) << i;
        EXPECT_EQ(plotPixel(img, x, 189), QColor(Qt::white)) << i;
    }
}

TEST_F(WavePanelTest, FewerThanTwoSamplesDrawNoTrace)
{
    const std::int16_t one = 20000;
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        ui::drawWavePanel(Spectra->panel(), "ノイズ除去波形", 0.45, 0.05, &one, count, vcl::clTeal);
        const QImage img = grabClient(Spectra);
        EXPECT_EQ(testsupport::countColor(img, QRect(30, 10, 300, 200), teal), 0);
        EXPECT_EQ(plotPixel(img, 100, 100), QColor(Qt::black));
        EXPECT_EQ(plotPixel(img, 15, 195), QColor(Qt::black));
        EXPECT_EQ(plotPixel(img, 100, 50), QColor(Qt::white));
        EXPECT_LT(testsupport::countColor(img, QRect(153, 12, 60, 16), face), 60 * 16);
    }
}

}  // namespace
