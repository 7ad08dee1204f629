// Texts that the programs write on their pictures show whole in the suite's
// font, which is wider and taller than the one the windows were drawn for.
#include "dellomar/Unit2.h"
#include "estrabel/Unit2.h"
#include "halvenor/Unit2.h"
#include "iskarel/Unit2.h"
#include "nestavir/Unit2.h"

#include "caption_fit.h"
#include "program_test.h"
#include "signals.h"

using namespace testsupport;

namespace {

// Drives each program through its own menu commands and buttons, then searches the resulting
// picture for the expected text. A test must open a form and load its sound before the command
// that draws, and must find no message waiting before it looks at pixels.
class CanvasTextTest : public ProgramTest {
protected:
    void expectWhole(const QImage& picture, const QString& text, int points)
    {
        // An empty result means the text was found whole; anything else becomes the failure
        // report. EXPECT rather than ASSERT lets the remaining texts still be checked.
        EXPECT_EQ(textShownWhole(picture, kFace, text, points), "") << text.toStdString();
    }
    // The lower right of a spectrum's label box, where the half rate stands.
    static QImage halfRateCorner(vcl::TImage* box) { return box->picture().copy(200, 250, 200, 50); }
};

TEST_F(CanvasTextTest, TheLoadCompletionShowsWholeInItsBox)
{
    {
        auto* f = open(iskarel::Form2);
        openWav(f->WAV3, richSound(8000), 8000);
        // The file name is queued before the click, because the load command takes it while it
        // runs.
        harness.nextFileName(writeFile("iir.txt", "1\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n"));
        f->N2->Click();
        ASSERT_TRUE(harness.takeMessages().isEmpty());
        expectWhole(f->Image10->picture(), "フィルタ係数読込完了", 12);  // 140 pixels wide
        // Destroys the first program's windows before the second opens; f dangles from here, so
        // the block ends.
        vcl::Application->DestroyForms();
    }
    {
        auto* f = open(halvenor::Form2);
        openWav(f->WAV3, richSound(8000), 8000);
        harness.nextFileName(writeFile("fir.txt", "1\r\n0.5\r\n0.5\r\n"));
        f->N2->Click();
        ASSERT_TRUE(harness.takeMessages().isEmpty());
        // Pins the narrow case: the same text at the same size must fit 20 pixels less than above.
        ASSERT_EQ(f->Image10->Width(), 120);
        expectWhole(f->Image10->picture(), "フィルタ係数読込完了", 12);
    }
}

TEST_F(CanvasTextTest, PanelTitlesShowWholeAboveTheirPlots)
{
    auto* f = open(nestavir::Form2);
    openWav(f->N6, richSound(8000), 8000);
    f->N7->Click();
    f->Button1->Click();
    ASSERT_TRUE(harness.takeMessages().isEmpty());
    const QImage window = grabClient(f);
    const struct {
        vcl::TImage* frame;
        vcl::TImage* plot;
        const char* title;
    } panels[] = {{f->Image6, f->Image7, "原信号波形"}, {f->Image2, f->Image3, "ノイズ付加波形"},
                  {f->Image4, f->Image5, "ノイズ除去波形"}};
    for (const auto& p : panels) {
        // The strip runs from the frame's top to the plot's top: a frame at y 40 with its plot at
        // y 60 gives 20 rows.
        const QRect aboveThePlot(p.frame->x(), p.frame->y(), p.frame->width(), p.plot->y() - p.frame->y());
        expectWhole(window.copy(aboveThePlot), QString::fromUtf8(p.title), 12);
    }
}

TEST_F(CanvasTextTest, TheHalfRateShowsWholeInsideTheWindow)
{
    {
        auto* f = open(dellomar::Form2);
        // An odd rate gives a half rate with a decimal, 11025 / 2 = 5512.5, hence a longer label
        // than 8000 would.
        openWav(f->WAV2, richSound(11025), 11025);
        f->Button1->Click();
        ASSERT_TRUE(harness.takeMessages().isEmpty());
        ASSERT_EQ(f->Image8->x() + f->Image8->width(), f->ClientWidth());  // the box ends at the window's edge
        expectWhole(halfRateCorner(f->Image8), "5512.5", 11);
        expectWhole(halfRateCorner(f->Image9), "5512.5", 11);
        vcl::Application->DestroyForms();
    }
    {
        auto* f = open(estrabel::Form2);
        openWav(f->WAV2, richSound(11025), 11025);
        f->N7->Click();
        f->Button1->Click();
        ASSERT_TRUE(harness.takeMessages().isEmpty());
        expectWhole(halfRateCorner(f->Image8), "5512.5", 11);
        expectWhole(halfRateCorner(f->Image9), "5512.5", 11);
    }
}

}  // namespace
