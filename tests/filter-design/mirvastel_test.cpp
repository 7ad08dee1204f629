// Mirvastel driven as a student would: read the drawn input, type the ten
// outputs, check, and read the marks, their colours, the verdict and the
// plotted stems. The correct outputs are numpy's five-point moving average.
#include "mirvastel/Unit1.h"

#include "drawn_text.h"
#include "platform/text.h"
#include "program_test.h"
#include "python_reference.h"

#include <QPalette>

#include <cmath>
#include <cstdio>
#include <optional>

using mirvastel::Form1;
using namespace testsupport;

namespace {

// Expected only when a field is empty. A field holding text that is no number, even a single
// space, gives a Report of the failed conversion instead.
const QString kFillAll = "全ての信号入力欄を埋めて下さい。";
// Where the inner boxes of the two plots lie in the client area.
const QPoint kInputBox(30, 30), kAnswerBox(30, 270);
// The inner box sizes are doubles so that the positions computed from them stay fractional until
// the final cast to int, which truncates.
constexpr double W2 = 540, H2 = 200, W4 = 880, H4 = 200;

// Twelve significant digits keep the text within about 5e-11 of an output, whose size is at most
// 16. That is far inside the 0.001 tolerance of the check, so a typed reference value is still
// marked right.
QString number(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.12g", v);
    return QString::fromLatin1(text);
}

QColor fontColour(const vcl::TLabel* label) { return label->palette().color(QPalette::WindowText); }

// The helpers read the global Form1, so a test has to open the form before it calls them.
class MirvastelTest : public ProgramTest {
protected:
    mirvastel::TForm1* start(std::time_t clock = 2000)
    {
        // The clock has to be set before the form opens: the problem is made at the first paint
        // and follows from the clock, so a fixed second gives the same six inputs in each run.
        harness.setClock(clock);
        return open(Form1);
    }

    // numpy's moving average of the input the window drew.
    std::vector<double> reference()
    {
        // Six inputs convolved with five taps give 6 + 5 - 1 = 10 values, so the slice keeps the
        // whole result, including the run-out where fewer than five inputs overlap.
        auto py = runPython("outputs.append(np.convolve(inputs[0], np.ones(5) / 5)[:10])",
                            {std::vector<double>(Form1->x, Form1->x + 6)});
        EXPECT_TRUE(py.ok) << py.error;
        // If Python fails the test has already been marked as failed; ten zeros let the callers go
        // on indexing 0 to 9 without leaving the vector.
        return py.ok ? py.outputs[0] : std::vector<double>(10);
    }

    // Needs at least ten values. Setting a text acts like typing: a readable number is stored in
    // answer at once, before the check button is pressed.
    void typeAll(const std::vector<double>& values)
    {
        for (int n = 0; n < 10; ++n)
            Form1->field(n)->setText(number(values[n]));
    }

    // Sign and colour are checked together, because a mark left over from an earlier check could
    // have one of them right and the other stale.
    void expectMark(int n, bool right)
    {
        EXPECT_EQ(Form1->mark(n)->Caption(), right ? "〇" : "×") << n;
        EXPECT_EQ(fontColour(Form1->mark(n)), right ? QColor(Qt::red) : QColor(Qt::blue)) << n;
    }
    void expectVerdict(bool right)
    {
        EXPECT_EQ(Form1->Label13->Caption(), right ? "〇：正解！" : "×：間違い");
        EXPECT_EQ(fontColour(Form1->Label13), right ? QColor(Qt::red) : QColor(Qt::blue));
    }

    // The signed length in pixels of the stem drawn in a colour at column x
    // of a box, up from the middle of its height when positive. The pen, eight
    // pixels wide, is a disc reaching 4 pixels above and 3 below each point.
    static int stemAt(const QImage& img, QPoint box, double x, double H, QColor colour)
    {
        // For an input of 8 the box starts at 30, the middle is 130 and the stem ends at 98. Blue
        // then runs from 94 to 133, which gives (130 - 94 - 4) - (133 - 130 - 3) = 32. For -5 it
        // runs from 126 to 153 and gives 0 - 20 = -20.
        const int column = box.x() + int(x);
        int top = -1, bottom = -1;
        for (int y = box.y(); y < box.y() + int(H); ++y)
            if (img.pixelColor(column, y) == colour) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        // No pixel of the colour was found. A box is 200 high, so 1000 can't be mistaken for a
        // real length.
        if (top < 0)
            return 1000;
        const int middle = box.y() + int(H / 2);
        return (middle - top - 4) - (bottom - middle - 3);
    }
    // The length the stem of a value should have: from H/2 to the truncated
    // H/2 - 0.02·H·v.
    static int expectedStem(double H, double v) { return int(H / 2) - int(H / 2 - 0.02 * H * v); }
};

TEST_F(MirvastelTest, StartsWithItsControlsAndDrawsTheProblemAtTheFirstPaint)
{
    harness.setClock(2000);
    // The form is created here without start(), because the state before the first paint has to be
    // seen; show() and settle() below then bring on that paint.
    vcl::Application->CreateForm(Form1);
    auto* f = Form1;
    // Before the first paint the fields and the check are disabled and no
    // problem is drawn.
    EXPECT_FALSE(f->problemReady);
    EXPECT_FALSE(f->Button1->isEnabled());
    for (int n = 0; n < 10; ++n)
        EXPECT_FALSE(f->field(n)->isEnabled());
    EXPECT_EQ(harness.tabKeyUps(), 1);
    f->show();
    settle();
    EXPECT_TRUE(f->problemReady);
    EXPECT_TRUE(f->Button1->isEnabled());

    EXPECT_EQ(f->Caption(), "Mirvastel");
    EXPECT_EQ(f->ClientWidth(), 950);
    EXPECT_EQ(f->ClientHeight(), 585);
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(kInputBox, QSize(540, 200)));
    EXPECT_EQ(f->PaintBox4->geometry(), QRect(kAnswerBox, QSize(880, 200)));
    EXPECT_EQ(f->W3, 920.0);
    // The gaps between the columns vary from 85 to 90 pixels, so the positions are listed and not
    // computed.
    const int fieldX[] = {60, 145, 235, 320, 405, 492, 580, 665, 750, 838};
    const int markX[] = {40, 125, 215, 300, 385, 470, 560, 645, 730, 815};
    // The names jump from Label5 to Label8, so the number of a mark's label can't be derived from
    // n.
    const char* markNames[] = {"Label1", "Label2", "Label3", "Label4", "Label5",
                               "Label8", "Label9", "Label10", "Label11", "Label12"};
    for (int n = 0; n < 10; ++n) {
        EXPECT_TRUE(f->field(n)->isEnabled());
        EXPECT_EQ(f->field(n)->geometry(), QRect(fieldX[n], 500, 50, 24));
        EXPECT_EQ(f->field(n)->objectName(), "Edit" + QString::number(n + 1));
        EXPECT_EQ(f->field(n)->Text(), "");
        EXPECT_EQ(f->mark(n)->objectName(), markNames[n]);
        EXPECT_EQ(f->mark(n)->geometry().topLeft(), QPoint(markX[n], 500));
    }
    EXPECT_EQ(f->Button1->Caption(), "解答チェック！");
    EXPECT_EQ(menuPath(f->N2), "問題更新");
    EXPECT_EQ(menuPath(f->N4), "ヘルプ/使用方法");
    EXPECT_EQ(menuPath(f->N5), "ヘルプ/このソフトウェアについて");
    EXPECT_GT(darkPixels(f->Image2->picture(), f->Image2->picture().rect()), 200);

    f->N4->Click();
    const QStringList help = harness.takeMessages();
    ASSERT_EQ(help.size(), 1);
    EXPECT_TRUE(help[0].endsWith("第4章コラム3を参照して下さい。"));
}

TEST_F(MirvastelTest, TheInputIsDrawnAsStemsWithItsValuesAndIndices)
{
    auto* f = start(2024);
    const QImage img = grabClient(f);
    for (int i = 0; i < 6; ++i) {
        const int v = f->x[i];
        // With at most 16 units of 4 pixels each, a stem is no longer than 64 pixels and stays
        // inside its half of the box, which is 100 high.
        EXPECT_TRUE(std::abs(v) >= 3 && v >= -16 && v <= 16) << v;
        // A blue stem of 0.02·H per unit at 0.1·W + 0.16·i·W.
        const double x = 0.1 * W2 + 0.16 * i * W2;
        const int stem = stemAt(img, kInputBox, x, H2, Qt::blue);
        EXPECT_EQ(stem, expectedStem(H2, v)) << i;
        // The value over the stem's end, or under it, whole: where the
        // stem's rounded end would cover it (small values) it moves off that
        // end by no more than its own height.
        const double labelY = v < 0 ? (1 + std::abs(v) / 20.0) * H2 / 2 : H2 / 2 - (v / 20.0) * H2 / 2 - 0.13 * H2 / 2;
        // Measured from the same text and font as the search below. For v = 3 the label would
        // start about 72 pixels down the box while the stem's rounded end reaches up to 84, so a
        // label higher than 12 pixels has to move.
        const QSize labelSize = drawnText(QString::number(v), {.points = 8, .background = vcl::clWhite}).size();
        const int stemEnd = kInputBox.y() + 100 - stem;
        // The box takes in the round pen, 4 pixels to the left and above, 3 to the right and
        // below. The min and max put its corners in order for stems that go down as well as up.
        const QRect stemBox(QPoint(kInputBox.x() + int(x) - 4, std::min(stemEnd, kInputBox.y() + 100) - 4),
                            QPoint(kInputBox.x() + int(x) + 3, std::max(stemEnd, kInputBox.y() + 100) + 3));
        std::optional<QPoint> labelAt;
        // The offset grows from 0, so the place found is the one nearest to the nominal position;
        // at equal distance the lower one wins.
        for (int dy = 0; dy <= labelSize.height() && !labelAt; ++dy)
            for (int sign : {1, -1}) {
                const QPoint at = kInputBox + QPoint(int(0.09 * W2 + 0.16 * i * W2), int(labelY) + sign * dy);
                if (!labelAt &&
                    showsText(img, at, QString::number(v), {.points = 8, .background = vcl::clWhite}))
                    labelAt = at;
            }
        // Has to stop the test here, since the next line dereferences labelAt.
        ASSERT_TRUE(labelAt) << i << ": " << v;
        EXPECT_FALSE(QRect(*labelAt, labelSize).intersects(stemBox)) << i << ": " << v;
        // The indices are placed from a corner at (10, 10) with a size of 580 by 240, not from the
        // inner box. That puts them at y = 10 + 223 = 233, just under the inner box, which ends at
        // 230.
        EXPECT_TRUE(showsText(img, QPoint(10 + int(0.12 * 580 + 0.16 * i * W2), 10 + int(0.93 * 240)),
                              QString::number(i),
                              {.inkOnly = true}));
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(showsText(img, QPoint(10 + int(0.076 * 920 + 0.098 * i * W4), 250 + int(0.93 * 240)),
                              QString::number(i),
                              {.inkOnly = true}));
    // No answers yet: no red.
    EXPECT_EQ(countColor(img, QRect(kAnswerBox, QSize(880, 200)), Qt::red), 0);
}

TEST_F(MirvastelTest, RightAnswersAreNumpysMovingAverageAndArePlottedAfterTheCheck)
{
    auto* f = start();
    for (std::time_t clock : {2000, 2001, 777777}) {
        harness.setClock(clock);
        // The problem for 2000 was already made at the first paint; the other two clocks need the
        // menu item to make a new one.
        if (clock != 2000)
            f->N2->Click();
        const auto r = reference();
        for (int n = 0; n < 10; ++n)
            EXPECT_NEAR(f->y[n], r[n], 1e-12) << clock << " " << n;
        // At n = 9 only the last input still lies under the five taps, so the output is a fifth of
        // it.
        EXPECT_NEAR(f->y[9], f->x[5] / 5.0, 1e-12);
        typeAll(r);
        // Typing alone draws nothing.
        EXPECT_EQ(countColor(grabNow(f), QRect(kAnswerBox, QSize(880, 200)), Qt::red), 0);
        f->Button1->Click();
        for (int n = 0; n < 10; ++n)
            expectMark(n, true);
        expectVerdict(true);
        const QImage img = grabClient(f);
        for (int n = 0; n < 10; ++n) {
            // The left margin is a share of the answer box, but the spacing comes from the width
            // of the input box: 52.8 + 86.4·n, so the last stem stands at 830.4 of 880.
            const double x = 0.06 * W4 + 0.16 * n * W2;
            // A stem of no length draws nothing.
            const int expected = expectedStem(H4, r[n]);
            EXPECT_EQ(stemAt(img, kAnswerBox, x, H4, Qt::red), expected == 0 ? 1000 : expected) << n;
            EXPECT_GT(countColor(img, f->mark(n)->geometry(), Qt::red), 5) << n;
        }
    }
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(MirvastelTest, EachOutputIsMarkedWithinItsTolerance)
{
    auto* f = start();
    const auto r = reference();
    // The offsets lie close to 0.001 on both sides and with both signs: -0.0009 and 0.00099 pass,
    // -0.0011 and 0.002 fail. Outputs 3, 4, 5 and 7 are therefore wrong.
    const double offsets[] = {0, 0.0004, -0.0009, 0.002, -0.0011, 1, 0.0009, -0.5, 0, 0.00099};
    for (int n = 0; n < 10; ++n)
        f->field(n)->setText(number(r[n] + offsets[n]));
    f->Button1->Click();
    for (int n = 0; n < 10; ++n)
        expectMark(n, std::fabs(offsets[n]) < 0.001);
    expectVerdict(false);
    EXPECT_TRUE(f->anyWrong);
    // Corrected, the same check is right.
    typeAll(r);
    // The second check runs on the same problem, so anyWrong has to be cleared at the start of a
    // check and not only with a new problem.
    f->Button1->Click();
    expectVerdict(true);
    EXPECT_FALSE(f->anyWrong);
}

TEST_F(MirvastelTest, EmptyOrUnreadableFieldsMarkNothing)
{
    auto* f = start();
    const auto r = reference();
    typeAll(r);
    // One wrong answer gives a pattern of marks that the later checks would change if they graded
    // anything: nine right and number 4 wrong.
    f->field(4)->setText(number(r[4] + 1));
    f->Button1->Click();
    ASSERT_TRUE(harness.takeMessages().isEmpty());

    // "-" after "-1": the field no longer shows -1, so nothing is graded.
    struct Case {
        int n;
        const char* text;
        bool report;
    } cases[] = {{0, "", false}, {9, "", false}, {3, "-", true}, {6, " ", true}, {2, "1/5", true}};
    for (const Case& c : cases) {
        typeAll(r);
        f->field(4)->setText(number(r[4] + 1));
        // The "-1" is stored as the last readable value of the field. A check that graded stored
        // values without reading the texts again would go through here.
        if (QString(c.text) == "-")
            f->field(c.n)->setText("-1");
        f->field(c.n)->setText(c.text);
        // Drops the report that typing the unreadable text has already raised, so that the count
        // below covers the check alone.
        harness.takeMessages();
        f->Button1->Click();
        const auto& log = harness.log();
        ASSERT_FALSE(log.empty());
        if (c.report) {
            EXPECT_EQ(log.back().kind, vcl::testing::LoggedMessage::Report) << c.text;
        } else {
            EXPECT_EQ(log.back().kind, vcl::testing::LoggedMessage::Message);
            EXPECT_EQ(log.back().text, kFillAll);
        }
        EXPECT_EQ(harness.takeMessages().size(), 1) << c.text;
        // These are still the marks of the check before the loop; a refused check neither clears
        // nor rewrites them.
        for (int n = 0; n < 10; ++n)
            expectMark(n, n != 4);
        expectVerdict(false);
        EXPECT_TRUE(f->Button1->Enabled());
    }
}

TEST_F(MirvastelTest, AnUnreadableFieldIsReportedAsItIsTypedAndKeepsTheLastValue)
{
    auto* f = start();
    f->field(2)->setText("1.5");
    EXPECT_EQ(f->answer[2], 1.5);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    f->field(2)->setText("1.5.");
    EXPECT_EQ(harness.log().back().kind, vcl::testing::LoggedMessage::Report);
    EXPECT_EQ(f->answer[2], 1.5);
    f->field(2)->setText("-");
    EXPECT_EQ(f->answer[2], 1.5);
}

TEST_F(MirvastelTest, ANewProblemClearsEverythingAndRepeatsWithinTheSameSecond)
{
    auto* f = start(3000);
    // A copy is needed because the new problem overwrites x in place.
    int first[6];
    std::copy(f->x, f->x + 6, first);
    typeAll(reference());
    f->Button1->Click();
    expectVerdict(true);

    harness.setClock(3000);
    f->N2->Click();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f->x[i], first[i]);
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(f->field(n)->Text(), "");
        EXPECT_EQ(f->mark(n)->Caption(), "");
        // The stored answers have to go back to 0 along with the texts, or the old values would
        // outlive the problem they belong to.
        EXPECT_EQ(f->answer[n], 0);
    }
    EXPECT_EQ(f->Label13->Caption(), "");
    EXPECT_TRUE(f->problemReady);
    EXPECT_EQ(countColor(grabClient(f), QRect(kAnswerBox, QSize(880, 200)), Qt::red), 0);

    harness.setClock(3001);
    f->N2->Click();
    EXPECT_FALSE(std::equal(f->x, f->x + 6, first));
    const auto r = reference();
    for (int n = 0; n < 10; ++n)
        EXPECT_NEAR(f->y[n], r[n], 1e-12);
}

TEST_F(MirvastelTest, TheWorkedExampleAndManySeedsDrawAdmissibleInputs)
{
    // Output 4 is the first with all five taps filled: (5 - 3 + 10 + 4 - 8) / 5 = 1.6. Output 5
    // drops the 5 and takes in the 7, which gives 2.
    const int example[6] = {5, -3, 10, 4, -8, 7};
    double y[10];
    mirvastel::averageOutputs(example, y);
    const double expected[] = {1, 0.4, 2.4, 3.2, 1.6, 2, 2.6, 0.6, -0.2, 1.4};
    for (int n = 0; n < 10; ++n)
        EXPECT_NEAR(y[n], expected[n], 1e-12) << n;

    // One counter for each value from -16 to 16, at index v + 16. The range is asserted before the
    // count, which keeps the index within 0 to 32.
    int seen[33] = {};
    for (unsigned seed = 0; seed < 2000; ++seed) {
        vcl::srand(seed);
        int x[6];
        mirvastel::generateAveragingProblem(x);
        for (int v : x) {
            ASSERT_TRUE(v >= -16 && v <= 16 && std::abs(v) >= 3) << seed << " " << v;
            ++seen[v + 16];
        }
    }
    // Every value from -16 to -3 and 3 to 15 occurs (16 only when the
    // generator gives its largest value).
    for (int v = -16; v <= 15; ++v) {
        if (std::abs(v) >= 3) {
            EXPECT_GT(seen[v + 16], 0) << v;
        }
    }
}

}  // namespace
