// Quenvary driven as a user would: set symmetric taps with the scroll bars,
// draw new schemes, and read the verdict, the amplitude scale and the scheme
// drawn over the amplitude. The verdicts are checked against scipy's freqz of
// the taps judged against the scheme.
#include "quenvary/Unit2.h"

#include "drawn_text.h"
#include "platform/base/random.h"
#include "platform/text.h"
#include "program_test.h"
#include "python_reference.h"

#include <QPalette>

#include <cmath>
#include <cstdint>

using quenvary::Form2;
using namespace testsupport;

namespace {

// Both corners are in client coordinates. The inner box starts 35 px right of and 20 px below the
// outer one, so the numbers of the scale, placed by fractions of the outer box, stand left of the
// curve.
const QPoint kAmplitudeOuter(630, 10), kAmplitude(665, 30);
constexpr double Wo = 450, Ho = 280, W = 400, H = 240;
const QColor kGrayText(109, 109, 109);
const QString kRight = "正解　○", kWrong = "間違い　×";

// Truncates to whole pixels: (0.03, 0.05) of the amplitude's outer box is 13.5 and 14 px, which
// gives the point (643, 24).
QPoint at(QPoint outer, double fx, double fy) { return outer + QPoint(int(fx * Wo), int(fy * Ho)); }

// The scheme the stated draw gives after srand(seed).
quenvary::ToleranceScheme statedScheme(platform::base::Random15& g)
{
    // One draw per statement fixes the order fp, fstop, dp, ds; another order would hand the same
    // random values to other limits. A draw of 0 gives fp 0.18 and one of 32767 gives 0.22, while
    // dp and ds run from 0.25 to 0.4. The generator is taken by reference and is left four draws
    // further on, which the new-problem test relies on.
    quenvary::ToleranceScheme s;
    s.fp = (g.next() / 32767.0 - 0.5) * 0.04 + 0.2;
    s.fstop = (g.next() / 32767.0 - 0.5) * 0.04 + 0.3;
    s.dp = (g.next() / 32767.0) * 0.15 + 0.25;
    s.ds = (g.next() / 32767.0) * 0.15 + 0.25;
    return s;
}

// Compares the doubles exactly, so the form has to do the same arithmetic on the same draws; a
// scheme that is merely close fails.
void expectScheme(const quenvary::ToleranceScheme& got, const quenvary::ToleranceScheme& want)
{
    EXPECT_EQ(got.fp, want.fp);
    EXPECT_EQ(got.fstop, want.fstop);
    EXPECT_EQ(got.dp, want.dp);
    EXPECT_EQ(got.ds, want.ds);
}

class QuenvaryTest : public ProgramTest {
protected:
    // The clock is set before the form opens because the start-up scheme is seeded from it. A test
    // that leaves the default gets the scheme of seed 5000.
    quenvary::TForm2* start(std::time_t clock = 5000)
    {
        harness.setClock(clock);
        return open(Form2);
    }

    // Valid for n from 0 to 6 without a check, and only once start() has opened the form, since
    // the pointers are read from Form2 at each call.
    vcl::TScrollBar* bar(int n) const
    {
        vcl::TScrollBar* bars[] = {Form2->ScrollBar1, Form2->ScrollBar2, Form2->ScrollBar3, Form2->ScrollBar4,
                                   Form2->ScrollBar5, Form2->ScrollBar6, Form2->ScrollBar7};
        return bars[n];
    }
    vcl::TLabel* tapLabel(int n) const
    {
        vcl::TLabel* labels[] = {Form2->Label8,  Form2->Label9,  Form2->Label10, Form2->Label11,
                                 Form2->Label12, Form2->Label13, Form2->Label14};
        return labels[n];
    }

    // The outer half of the taps h0 .. h3 in hundredths, set by the bars of
    // the left half; the right half follows.
    void setTaps(int h0, int h1, int h2, int h3)
    {
        bar(0)->setPosition(h0);
        bar(1)->setPosition(h1);
        bar(2)->setPosition(h2);
        bar(3)->setPosition(h3);
    }

    void setScheme(double fp, double fstop, double dp, double ds)
    {
        // Assigning the member draws nothing by itself; the refresh makes the form judge and draw
        // the taps against the new limits.
        Form2->scheme = {fp, fstop, dp, ds};
        Form2->Refresh();
    }

    // scipy's judgement of taps against each scheme: |H| by freqz on the
    // 401 points, |H - 1| <= dp below trunc(2·fp·400) and |H| <= ds from
    // trunc(2·fstop·400) on.
    std::vector<bool> referenceVerdicts(const std::vector<std::vector<double>>& taps,
                                        const std::vector<quenvary::ToleranceScheme>& schemes)
    {
        // Taps and schemes go over as two flat lists, which Python cuts back into rows of 7 and 4
        // and pairs by position. Each tap set therefore needs exactly seven values, and both lists
        // need the same length.
        std::vector<double> flatTaps, flatSchemes;
        for (const auto& t : taps)
            flatTaps.insert(flatTaps.end(), t.begin(), t.end());
        for (const auto& s : schemes)
            flatSchemes.insert(flatSchemes.end(), {s.fp, s.fstop, s.dp, s.ds});
        // One Python run judges all the pairs. With fp 0.2 and fstop 0.3 the passband is points 0
        // to 159 and the stopband 240 to 400; the points between are free and don't count.
        auto py = runPython(
            "from scipy.signal import freqz\n"
            "verdicts = []\n"
            "for h, (fp, fstop, dp, ds) in zip(inputs[0].reshape(-1, 7), inputs[1].reshape(-1, 4)):\n"
            "    _, H = freqz(h, [1.0], worN=np.arange(401) * np.pi / 400)\n"
            "    a = np.abs(H)\n"
            "    ok = np.all(np.abs(a[:int(2 * fp * 400)] - 1) <= dp) and np.all(a[int(2 * fstop * 400):] <= ds)\n"
            "    verdicts.append(1.0 if ok else 0.0)\n"
            "outputs.append(verdicts)\n",
            {flatTaps, flatSchemes});
        // An ASSERT can't be used in a function that returns a value. If Python fails, this
        // records the failure and the result stays all false but of full size, so callers can
        // still index it.
        EXPECT_TRUE(py.ok) << py.error;
        std::vector<bool> verdicts(schemes.size());
        if (py.ok)
            for (std::size_t i = 0; i < verdicts.size(); ++i)
                verdicts[i] = py.outputs[0][i] == 1.0;
        return verdicts;
    }

    // Checks the text and its colour together, red for right and blue for wrong, so a caption
    // changed without its colour is noticed.
    void expectVerdict(bool right)
    {
        EXPECT_EQ(Form2->Label31->Caption(), right ? kRight : kWrong);
        EXPECT_EQ(Form2->Label31->palette().color(QPalette::WindowText), right ? QColor(Qt::red) : QColor(Qt::blue));
    }
};

TEST_F(QuenvaryTest, StartsAsTheViewerWithTheSchemeDrawnAndTheVerdictWrong)
{
    auto* f = start(5000);
    EXPECT_EQ(f->Caption(), "Quenvary");
    EXPECT_EQ(f->ClientWidth(), 1100);
    EXPECT_EQ(f->ClientHeight(), 620);
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(kAmplitude, QSize(400, 240)));
    EXPECT_EQ(f->Label31->parentWidget(), f->Panel2);
    EXPECT_EQ(f->Label31->geometry().topLeft(), QPoint(320, 5));
    EXPECT_EQ(f->Panel2->geometry().topLeft(), QPoint(215, 576));
    EXPECT_EQ(f->Label30->geometry().topLeft(), QPoint(240, 580));
    EXPECT_EQ(f->Image1->geometry().topLeft(), QPoint(10, 565));
    EXPECT_THROW(f->find<vcl::TSaveDialog>("SaveDialog1"), vcl::EComponentError);
    EXPECT_EQ(menuPath(f->N7), "問題更新");
    EXPECT_EQ(menuPath(f->N1), "終了");
    EXPECT_EQ(menuPath(f->N3), "ヘルプ/使用方法");
    EXPECT_EQ(menuPath(f->N4), "ヘルプ/このソフトウェアについて");
    EXPECT_EQ(harness.tabKeyUps(), 0);
    EXPECT_EQ(f->H8, 240.0);

    // The scheme of the start-up seed.
    platform::base::Random15 g;
    // Replays the start-up draw with a second generator seeded with the clock value given to
    // start().
    g.seed(5000);
    const auto s = statedScheme(g);
    expectScheme(f->scheme, s);
    // Checks the limits against plain numbers as well, so a mistake made both in the form and in
    // statedScheme would still show if it left these ranges.
    for (const auto& [value, low, high] : {std::tuple{s.fp, 0.18, 0.22}, std::tuple{s.fstop, 0.28, 0.32},
                                            std::tuple{s.dp, 0.25, 0.4}, std::tuple{s.ds, 0.25, 0.4}}) {
        EXPECT_GE(value, low);
        EXPECT_LE(value, high);
    }

    expectVerdict(false);
    EXPECT_EQ(f->S, 2);
    const QImage img = grabClient(f);
    EXPECT_TRUE(showsText(img, at(kAmplitudeOuter, 0.03, 0.05), "2", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, at(kAmplitudeOuter, 0.03, 0.48), "1", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, at(kAmplitudeOuter, 0.03, 0.9), "0", {.inkOnly = true}));
    // The scheme in dotted grey: the two edges across the box, the passband
    // lines at 1 ± dp up to fp, the stopband line at ds from fstop on.
    const int xp = int(s.fp * W / 0.5), xs = int(s.fstop * W / 0.5);
    // Holds for the scale 2 only: amplitude 2 is the top row, 1 is row 120 and 0 is row 240. With
    // dp = 0.25 the passband lines lie at rows 90 and 150.
    const auto y = [&](double v) { return int(H - v * H / 2); };
    // A dotted line fills only part of its 240 rows and the curve may cross it, so a quarter of
    // them in grey is enough.
    EXPECT_GT(countColor(img, QRect(kAmplitude.x() + xp, kAmplitude.y(), 1, 240), kGrayText), 60);
    EXPECT_GT(countColor(img, QRect(kAmplitude.x() + xs, kAmplitude.y(), 1, 240), kGrayText), 60);
    // Each line must be there left of fp and gone right of it. The second strip starts 3 px past
    // the edge so that the vertical line at fp isn't counted.
    for (double v : {1 + s.dp, 1 - s.dp}) {
        EXPECT_GT(countColor(img, QRect(kAmplitude.x() + 5, kAmplitude.y() + y(v), xp - 10, 1), kGrayText), 30) << v;
        EXPECT_EQ(countColor(img, QRect(kAmplitude.x() + xp + 3, kAmplitude.y() + y(v), 390 - xp, 1), kGrayText), 0);
    }
    EXPECT_GT(countColor(img, QRect(kAmplitude.x() + xs + 3, kAmplitude.y() + y(s.ds), 390 - xs, 1), kGrayText), 30);
    EXPECT_EQ(countColor(img, QRect(kAmplitude.x() + 5, kAmplitude.y() + y(s.ds), xp - 8, 1), kGrayText), 0);

    f->N3->Click();
    const QStringList help = harness.takeMessages();
    // Stops the test here if there isn't exactly one message, since the next line indexes the
    // list.
    ASSERT_EQ(help.size(), 1);
    EXPECT_TRUE(help[0].endsWith("第4章4.2節を参照して下さい。"));
}

TEST_F(QuenvaryTest, EachBarMovesItsMirrorAndBothTaps)
{
    auto* f = start();
    // The order matters: bar 5 overwrites the pair that bar 1 set, and bar 6 the pair of bar 0, so
    // both halves are seen to lead. Bar 3 is its own mirror, 6 - 3 = 3.
    struct Case {
        int n, position;
    } cases[] = {{1, 37}, {5, -12}, {0, 100}, {6, -100}, {2, 5}, {4, 64}, {3, -45}};
    for (const Case& c : cases) {
        bar(c.n)->setPosition(c.position);
        const int mirror = 6 - c.n;
        const double v = c.position / 100.0;
        EXPECT_EQ(bar(mirror)->Position(), c.position) << c.n;
        EXPECT_EQ(f->h[c.n], v);
        EXPECT_EQ(f->h[mirror], v);
        for (int k : {c.n, mirror})
            EXPECT_EQ(tapLabel(k)->Caption(), "h" + QString::number(k) + "=" + vcl::FloatToStr(v));
        // Looks at all seven taps after each move, so a bar that disturbed a pair other than its
        // own would be caught.
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(f->h[k], f->h[6 - k]);
    }
}

TEST_F(QuenvaryTest, VerdictsOnSchemesWithKnownAnswers)
{
    auto* f = start();
    // The scheme fp 0.2, fstop 0.3, dp = ds = 0.25: h = (-0.1, 0, 0.3, 0.5, ..)
    // keeps to it on the scale 3; h = (-0.05, 0.1, 0.3, 0.5, ..) leaves the
    // passband near its edge.
    setScheme(0.2, 0.3, 0.25, 0.25);
    // The amplitude is |0.5 + 0.6·cos ω - 0.2·cos 3ω|. It is 0.9 at ω = 0, about 0.85 at the last
    // passband point and about 0.15 at the first stopband point, all within 0.25.
    setTaps(-10, 0, 30, 50);
    expectVerdict(true);
    EXPECT_EQ(f->S, 3);
    QImage img = grabClient(f);
    EXPECT_TRUE(showsText(img, at(kAmplitudeOuter, 0.03, 0.05), "3", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, at(kAmplitudeOuter, 0.03, 0.48), "1.5", {.inkOnly = true}));
    // The label's geometry is relative to Panel2, so the panel's position is added to reach the
    // grabbed image: (320, 5) becomes (535, 581).
    EXPECT_EQ(countColor(img, f->Label31->geometry().translated(f->Panel2->pos()), Qt::red) > 0, true);
    // The amplitude starts at 1.2, still within 0.25 of 1, but falls to about 0.61 at the last
    // passband point, which is 0.39 away.
    setTaps(-5, 10, 30, 50);
    expectVerdict(false);

    // More taps and schemes, each judged by scipy as well.
    struct Case {
        // Taps are in hundredths, as the bars take them. The centre tap alone at 100 has amplitude
        // 1 at all frequencies, so it keeps the passband and fails the stopband; the outer pair at
        // 100 already fails at point 0 with amplitude 2.
        int h0, h1, h2, h3;
        double fp, fstop, dp, ds;
    } cases[] = {
        {-10, 0, 30, 50, 0.2, 0.3, 0.25, 0.25},   {-5, 10, 30, 50, 0.2, 0.3, 0.25, 0.25},
        {-10, 0, 30, 50, 0.22, 0.28, 0.25, 0.25}, {-10, 0, 30, 50, 0.18, 0.32, 0.4, 0.4},
        {0, 0, 0, 100, 0.2, 0.3, 0.25, 0.25},     {0, 0, 25, 50, 0.2, 0.3, 0.4, 0.4},
        {-8, 5, 28, 48, 0.21, 0.31, 0.3, 0.3},    {100, 0, 0, 0, 0.2, 0.3, 0.25, 0.25},
        {-3, -2, 30, 45, 0.19, 0.29, 0.27, 0.35},
    };
    std::vector<std::vector<double>> taps;
    std::vector<quenvary::ToleranceScheme> schemes;
    for (const Case& c : cases) {
        // Dividing by 100.0 here gives the very doubles that the exact comparison with the form's
        // taps expects.
        taps.push_back({c.h0 / 100.0, c.h1 / 100.0, c.h2 / 100.0, c.h3 / 100.0, c.h2 / 100.0, c.h1 / 100.0,
                        c.h0 / 100.0});
        schemes.push_back({c.fp, c.fstop, c.dp, c.ds});
    }
    const std::vector<bool> want = referenceVerdicts(taps, schemes);
    int right = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        f->scheme = schemes[i];
        setTaps(c.h0, c.h1, c.h2, c.h3);
        // Neighbouring cases can share their taps and differ only in the scheme, as the third and
        // fourth do. The refresh makes sure the verdict belongs to the new scheme even when no bar
        // moves.
        f->Refresh();
        for (int k = 0; k < 7; ++k)
            ASSERT_EQ(f->h[k], taps[i][std::size_t(k)]);
        expectVerdict(want[i]);
        right += want[i];
    }
    // Both verdicts have to occur, otherwise a form that always gave the same answer could pass.
    EXPECT_GT(right, 0);
    EXPECT_LT(right, int(std::size(cases)));
}

TEST_F(QuenvaryTest, TwoOuterTapsOfOneGiveTheScaleFour)
{
    auto* f = start();
    // With h0 = h6 = 1 and the rest 0 the amplitude is |2·cos 3ω|, which is exactly 2 at point 0.
    setTaps(100, 0, 0, 0);
    EXPECT_EQ(f->amp[0], 2.0);
    EXPECT_EQ(f->S, 4);
    const QImage img = grabClient(f);
    EXPECT_TRUE(showsText(img, at(kAmplitudeOuter, 0.03, 0.05), "4", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, at(kAmplitudeOuter, 0.03, 0.48), "2", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, at(kAmplitudeOuter, 0.03, 0.9), "0", {.inkOnly = true}));
    // The amplitude 2 of 4 at point 0: the middle of the box.
    EXPECT_GT(countColor(img, QRect(kAmplitude.x() + 1, kAmplitude.y() + 118, 2, 5), Qt::red), 0);
}

TEST_F(QuenvaryTest, ANewProblemRedrawsOnlyTheSchemeAndTheVerdictFollows)
{
    auto* f = start(6000);
    // Taps, sampling frequency and marker are moved off their starting values first, so that a new
    // problem that reset one of them would be noticed in the loop below.
    setTaps(-10, 0, 30, 50);
    f->Edit1->setText("8000");
    f->Button1->Click();
    f->ScrollBar8->setPosition(123);

    // The seed of each new problem is the time times the generator's next
    // value, in 32 bits.
    const std::vector<std::time_t> clocks = {6001, 6002, 6003, 6004, 6005, 6006, 6007, 6008, 6009, 6010, 6011, 6012};
    platform::base::Random15 g;
    g.seed(6000);
    // The result is dropped; the call only uses up the four draws of start-up, so that the next
    // value is the one the first new problem multiplies by.
    statedScheme(g);
    std::vector<quenvary::ToleranceScheme> schemes;
    for (std::time_t clock : clocks) {
        // The factor is drawn before the generator is reseeded, so each scheme depends on all
        // earlier ones and the clicks must follow the same order. The casts make the product
        // unsigned, which wraps in a defined way for large times; here it is at most 6012·32767 =
        // 196995204.
        g.seed(std::uint32_t(clock) * std::uint32_t(g.next()));
        schemes.push_back(statedScheme(g));
    }
    const std::vector<double> taps = {-0.1, 0, 0.3, 0.5, 0.3, 0, -0.1};
    const std::vector<bool> want = referenceVerdicts(std::vector(clocks.size(), taps), schemes);

    int seen[2] = {};
    for (std::size_t i = 0; i < clocks.size(); ++i) {
        // The clock has to be moved before the click, which draws the scheme from it.
        harness.setClock(clocks[i]);
        f->N7->Click();
        expectScheme(f->scheme, schemes[i]);
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(f->h[k], taps[std::size_t(k)]);
        EXPECT_EQ(f->fs, 8000.0);
        EXPECT_EQ(f->marker, 123);
        expectVerdict(want[i]);
        // The verdict is the index: seen[0] counts the wrong ones, seen[1] the right ones.
        ++seen[want[i]];
    }
    // The same taps meet some schemes and miss others.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST_F(QuenvaryTest, AnUnreadableSamplingFrequencyIsReportedAndKeepsTheOldOne)
{
    auto* f = start();
    f->Edit1->setText("8k");
    f->Button1->Click();
    EXPECT_EQ(harness.log().back().kind, vcl::testing::LoggedMessage::Report);
    // Still the value from before the press; reading just the leading digit of "8k" would have
    // given 8.
    EXPECT_EQ(f->fs, 1.0);
    EXPECT_TRUE(f->Button1->Enabled());
}

}  // namespace
