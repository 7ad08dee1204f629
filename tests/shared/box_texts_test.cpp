// Texts placed on a plot panel's outer box: kept where they fit, moved the
// least where they would be cut or covered, written shorter where they fit
// nowhere, and never passing over one another.
#include "caption_fit.h"
#include "drawn_text_fit.h"
#include "program_test.h"
#include "ui/plot.h"

#include "platform/text.h"

namespace {

class PanelForm : public vcl::TForm {
public:
    PanelForm() : TForm(":/sharedtests/Panel.ui")
    {
        frame = find<vcl::TPaintBox>("PaintBox1");
        plot = find<vcl::TPaintBox>("PaintBox2");
    }
    vcl::TPaintBox* frame;
    vcl::TPaintBox* plot;  // at (50, 30) of the frame, 340 x 240
};
PanelForm* Panel = nullptr;

class BoxTextsTest : public testsupport::ProgramTest {
protected:
    void SetUp() override
    {
        open(Panel);
        Panel->frame->Canvas->Font->Size = 9;
        Panel->frame->Canvas->Brush->Color = vcl::clBtnFace;
    }
    // The one text recorded with this content.
    const vcl::testing::WrittenText& written(const QString& text) const
    {
        for (const auto& t : recorder.texts())
            if (t.text == text)
                return t;
        ADD_FAILURE() << "not written: " << text.toStdString();
        static const vcl::testing::WrittenText none;
        return none;
    }
    vcl::testing::TextRecorder recorder;
};

TEST_F(BoxTextsTest, ALabelThatFitsStaysAndOneThatDoesNotEndsBeforeThePlot)
{
    ui::BoxTexts labels(Panel->frame);
    labels.scaleLabel(20, 40, "2");       // fits where it stands
    labels.scaleLabel(20, 150, "123456"); // would run under the plot at x 50
    const QRect stays = written("2").ink;
    EXPECT_GE(stays.left(), 20);
    EXPECT_LE(stays.left(), 22);
    const QRect moved = written("123456").ink;
    EXPECT_LT(moved.right(), 50);        // ends before the plot ...
    EXPECT_GE(moved.right(), 50 - 6);    // ... a few pixels before it
    EXPECT_GE(moved.left(), 0);
    EXPECT_EQ(moved.top(), written("2").ink.top() + 110);  // on its own level
    EXPECT_EQ(testsupport::textsNotWhole(recorder.texts()), QStringList());
}

TEST_F(BoxTextsTest, ANumberThatFitsNowhereIsWrittenShorterAndStillReadsAsItsValue)
{
    ui::BoxTexts labels(Panel->frame);
    labels.scaleLabel(5, 150, "123456789012345678901234567890");
    ASSERT_EQ(recorder.texts().size(), 1u);
    const auto& t = recorder.texts().front();
    EXPECT_NE(t.text, "123456789012345678901234567890");
    EXPECT_NEAR(vcl::StrToFloat(t.text) / 1.2345678901234568e29, 1, 0.1) << t.text.toStdString();
    EXPECT_LT(t.ink.right(), 50);
    EXPECT_GE(t.ink.left(), 0);
    EXPECT_EQ(testsupport::textsNotWhole(recorder.texts()), QStringList());
}

TEST_F(BoxTextsTest, AShortenedNumberIsNeverARoundedOneThatLooksExact)
{
    // "100.5" too wide for the margin even two points smaller: never "100"
    // or "101", but exponent form.
    Panel->frame->Canvas->Font->Size = 20;
    ui::BoxTexts labels(Panel->frame);
    labels.scaleLabel(5, 150, "100.5");
    ASSERT_EQ(recorder.texts().size(), 1u);
    const auto& t = recorder.texts().front();
    EXPECT_TRUE(t.text.contains('E')) << t.text.toStdString();
    EXPECT_NEAR(vcl::StrToFloat(t.text), 100.5, 10);
    EXPECT_LT(t.ink.right(), 50);
    EXPECT_EQ(Panel->frame->Canvas->Font->Size, 20);  // the canvas keeps its font
}

TEST_F(BoxTextsTest, LabelsKeepTheirOrderAlongTheAxis)
{
    // Three labels under the plot at 0, 1/2 and 0.93 of the width, too long
    // for the last one's place: it stays right of the middle one.
    ui::BoxTexts labels(Panel->frame);
    const QString quarter = vcl::FloatToStr(1e-320 / 4), half = vcl::FloatToStr(1e-320 / 2);
    labels.scaleLabel(0.08 * 400, 0.95 * 300, "0");
    labels.scaleLabel(0.5 * 400, 0.95 * 300, quarter);
    labels.scaleLabel(0.93 * 400, 0.95 * 300, half);
    ASSERT_EQ(recorder.texts().size(), 3u);
    const auto& last = recorder.texts()[2];
    EXPECT_GT(last.ink.left(), written(quarter).ink.right());
    EXPECT_NEAR(vcl::StrToFloat(last.text) / (1e-320 / 2), 1, 0.1) << last.text.toStdString();
    EXPECT_EQ(testsupport::textsNotWhole(recorder.texts()), QStringList());
}

TEST_F(BoxTextsTest, ALabelWrittenAtTheSamePlaceReplacesTheEarlierOne)
{
    ui::BoxTexts labels(Panel->frame);
    labels.scaleLabel(20, 150, "1");
    labels.scaleLabel(20, 150, "1234567");  // moved: the "1" must not stay beside it
    EXPECT_EQ(testsupport::textsNotWhole(recorder.texts()), QStringList());
    const QImage shot = grabNow(Panel);
    EXPECT_EQ(testsupport::textShownWhole(shot.copy(QRect(10, 10 + 140, 50, 30)), testsupport::kFace,
                                          written("1234567").text, 9),
              "");
}

TEST_F(BoxTextsTest, ShortNumbersUseThePlatformsExponentForm)
{
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {180002, 2, "1.8E5"},       {90001, 1, "9E4"},     {1e300, 3, "1E300"},
        {4.99994433591342e-321, 6, "4.99994E-321"},        {-0.0, 3, "0"},
        {7812500.5, 6, "7.8125E6"}, {201.5, 4, "201.5"},   {-161502272.20903, 4, "-1.615E8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::shortNumber(c.value, c.digits), c.text) << c.value << " " << c.digits;
}

}  // namespace
