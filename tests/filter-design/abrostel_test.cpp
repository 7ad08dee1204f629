// Abrostel driven as a student would: read the drawn problem from the window,
// type node values into the answer fields, check, and read the marks, their
// colours and the verdict. The node values are checked against scipy's
// lfilter of the direct-form-II section; the problem draw against the stated
// rejection draws, run as a plain loop on the same generator.
#include "abrostel/Unit1.h"

#include "platform/base/random.h"
#include "platform/text.h"
#include "program_test.h"
#include "python_reference.h"

#include <QPalette>

#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

using abrostel::Form1;
using namespace testsupport;

namespace {

constexpr int kSteps = 4;
const QString kFillAll = "全ての欄を埋めて下さい。";

// The answer fields of each step by slot (x, w, w(n-1), a1·w(n-1), w(n-2),
// a2·w(n-2), b1·w(n-1), b2·w(n-2), y, b0·w, feedback sum, feed-forward sum)
// and where they lie in their panel.
const int kFieldOfSlot[kSteps][12] = {
    {7, 9, 1, 2, 3, 4, 5, 6, 8, 37, 41, 42},
    {16, 18, 10, 11, 12, 13, 14, 15, 17, 38, 43, 44},
    {25, 27, 19, 20, 21, 22, 23, 24, 26, 39, 45, 46},
    {34, 36, 28, 29, 30, 31, 32, 33, 35, 40, 47, 48},
};
const QPoint kSlotPlace[12] = {{20, 10},  {220, 10},  {170, 130}, {130, 190}, {170, 255}, {130, 320},
                               {310, 190}, {310, 320}, {420, 10},  {310, 10},  {20, 130},  {420, 130}};
const QPoint kPanelPlace[kSteps] = {{0, 0}, {500, 0}, {0, 360}, {500, 360}};

QString number(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.12g", v);
    return QString::fromLatin1(text);
}

QColor fontColour(const vcl::TLabel* label) { return label->palette().color(QPalette::WindowText); }

struct Section {
    double b0, b1, b2, a1, a2;
    double x[kSteps];
};

// The problem draw as stated, on its own generator: each value drawn again
// while its test holds. Nothing when a value finds no admissible outcome
// within a generous number of draws (the stated loop would not end).
std::optional<Section> statedDraw(unsigned seed, bool startUp)
{
    platform::base::Random15 g;
    g.seed(seed);
    const auto draw = [&](int K, auto rejected) -> std::optional<int> {
        for (int tries = 0; tries < 100000; ++tries) {
            const int k = int(std::trunc(g.next() * double(K) / 32767));
            if (!rejected(k))
                return k;
        }
        return std::nullopt;
    };
    Section s{};
    const auto b = [](int k) { return (k - 9) / 10.0; };
    const auto a = [](int k) { return -(k / 10.0); };
    auto k = draw(18, [&](int k) { return b(k) == 0 || std::fabs(b(k)) < 0.7; });
    if (!k)
        return std::nullopt;
    s.b0 = b(*k);
    k = draw(18, [&](int k) { return b(k) == 0 || std::fabs(b(k)) >= std::fabs(s.b0); });
    if (!k)
        return std::nullopt;
    s.b1 = b(*k);
    k = draw(18, [&](int k) { return b(k) == 0 || std::fabs(b(k)) >= std::fabs(s.b1); });
    if (!k)
        return std::nullopt;
    s.b2 = b(*k);
    k = draw(9, [&](int k) {
        const double v = std::fabs(a(k));
        return v == 0 || v > 0.7 || (startUp && (v == std::fabs(s.b2) || v == std::fabs(s.b1)));
    });
    if (!k)
        return std::nullopt;
    s.a1 = a(*k);
    k = draw(9, [&](int k) {
        const double v = std::fabs(a(k));
        return v == 0 || v >= std::fabs(s.a1) || (startUp && (v == std::fabs(s.b2) || v == std::fabs(s.b1)));
    });
    if (!k)
        return std::nullopt;
    s.a2 = a(*k);
    for (double& x : s.x)
        x = *draw(30, [](int k) { return k - 15 == 0; }) - 15;
    return s;
}

// Every condition a problem must meet.
void expectAdmissible(const abrostel::BiquadExercise& p, bool startUp, unsigned seed)
{
    const std::set<double> b0s = {-0.9, -0.8, -0.7, 0.7, 0.8, 0.9};
    EXPECT_TRUE(b0s.count(p.b0)) << seed;
    EXPECT_GT(std::fabs(p.b2), 0) << seed;
    EXPECT_LT(std::fabs(p.b2), std::fabs(p.b1)) << seed;
    EXPECT_LT(std::fabs(p.b1), std::fabs(p.b0)) << seed;
    EXPECT_LE(p.a1, -0.1 + 1e-12) << seed;
    EXPECT_GE(p.a1, -0.7 - 1e-12) << seed;
    EXPECT_LT(p.a2, 0) << seed;
    EXPECT_LT(std::fabs(p.a2), std::fabs(p.a1)) << seed;
    for (double c : {p.b0, p.b1, p.b2, p.a1, p.a2})
        EXPECT_EQ(c, std::round(c * 10) / 10) << seed;
    if (startUp) {
        for (double a : {p.a1, p.a2})
            EXPECT_TRUE(std::fabs(a) != std::fabs(p.b1) && std::fabs(a) != std::fabs(p.b2)) << seed;
    }
    for (double x : p.x) {
        EXPECT_NE(x, 0) << seed;
        EXPECT_EQ(x, std::trunc(x)) << seed;
        EXPECT_GE(x, -15) << seed;
        EXPECT_LE(x, 15) << seed;
    }
}

class AbrostelTest : public ProgramTest {
protected:
    abrostel::TForm1* start(std::time_t clock = 1000)
    {
        harness.setClock(clock);
        return open(Form1);
    }

    vcl::TEdit* field(int n, int slot) const
    {
        return Form1->find<vcl::TEdit>(("Edit" + QByteArray::number(kFieldOfSlot[n][slot])).constData());
    }
    vcl::TLabel* label(int number) const
    {
        return Form1->find<vcl::TLabel>(("Label" + QByteArray::number(number)).constData());
    }
    vcl::TLabel* mark(int n) const { return label(26 + n); }

    // The problem as the window shows it: the coefficients from the labels of
    // the first panel, the input from the input fields.
    Section shown() const
    {
        Section s{};
        s.b0 = vcl::StrToFloat(label(1)->Caption());
        s.b1 = vcl::StrToFloat(label(2)->Caption());
        s.b2 = vcl::StrToFloat(label(3)->Caption());
        s.a2 = vcl::StrToFloat(label(4)->Caption());
        s.a1 = vcl::StrToFloat(label(5)->Caption());
        for (int n = 0; n < kSteps; ++n)
            s.x[n] = vcl::StrToFloat(field(n, 0)->Text());
        return s;
    }

    // The twelve node values of each step by scipy: w and y by lfilter of
    // the section, the delayed states and the products from w.
    std::vector<std::vector<double>> reference(const Section& s)
    {
        auto py = runPython(
            "from scipy.signal import lfilter\n"
            "b0, b1, b2, a1, a2 = inputs[0]\n"
            "x = inputs[1]\n"
            "den = [1.0, -a1, -a2]\n"
            "w = lfilter([1.0], den, x)\n"
            "y = lfilter([b0, b1, b2], den, x)\n"
            "w1 = np.concatenate(([0.0], w[:-1]))\n"
            "w2 = np.concatenate(([0.0, 0.0], w[:-2]))\n"
            "for n in range(4):\n"
            "    outputs.append([x[n], w[n], w1[n], a1*w1[n], w2[n], a2*w2[n], b1*w1[n], b2*w2[n],\n"
            "                    y[n], b0*w[n], a1*w1[n] + a2*w2[n], b1*w1[n] + b2*w2[n]])\n",
            {{s.b0, s.b1, s.b2, s.a1, s.a2}, {s.x[0], s.x[1], s.x[2], s.x[3]}});
        EXPECT_TRUE(py.ok) << py.error;
        if (!py.ok)
            return std::vector<std::vector<double>>(kSteps, std::vector<double>(12));
        return py.outputs;
    }

    void typeAll(const std::vector<std::vector<double>>& values)
    {
        for (int n = 0; n < kSteps; ++n)
            for (int slot = 0; slot < 12; ++slot)
                field(n, slot)->setText(number(values[n][slot]));
    }

    void check() { Form1->Button1->Click(); }

    void expectMark(int n, bool right)
    {
        EXPECT_EQ(mark(n)->Caption(), right ? "〇" : "×") << n;
        EXPECT_EQ(fontColour(mark(n)), right ? QColor(Qt::red) : QColor(Qt::blue)) << n;
    }
    void expectVerdict(bool right)
    {
        EXPECT_EQ(Form1->Label30->Caption(), right ? "〇：正解" : "×：間違い");
        EXPECT_EQ(fontColour(Form1->Label30), right ? QColor(Qt::red) : QColor(Qt::blue));
    }
};

TEST_F(AbrostelTest, ShowsFourPanelsOfFieldsAndTheProblem)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Abrostel");
    EXPECT_EQ(f->ClientWidth(), 1190);
    EXPECT_EQ(f->ClientHeight(), 720);
    vcl::TPanel* panels[] = {f->Panel1, f->Panel2, f->Panel3, f->Panel4};
    vcl::TImage* pictures[] = {f->Image1, f->Image2, f->Image3, f->Image4};
    const Section s = shown();
    for (int n = 0; n < kSteps; ++n) {
        EXPECT_EQ(panels[n]->geometry(), QRect(kPanelPlace[n], QSize(500, 360)));
        EXPECT_EQ(pictures[n]->geometry(), QRect(20, 20, 450, 300));
        EXPECT_EQ(label(21 + n)->Caption(), QString("⓪①②③").mid(n, 1));
        EXPECT_EQ(fontColour(label(21 + n)), QColor(128, 0, 0));
        for (int slot = 0; slot < 12; ++slot) {
            vcl::TEdit* e = field(n, slot);
            EXPECT_EQ(e->parentWidget(), panels[n]) << n << " " << slot;
            EXPECT_EQ(e->geometry(), QRect(kSlotPlace[slot], QSize(60, 21))) << n << " " << slot;
            EXPECT_EQ(f->answerField(n, slot), e);
            EXPECT_EQ(e->Text(), slot == 0 ? vcl::FloatToStr(s.x[n]) : "0.0");
        }
        // The same coefficients in every panel, and no mark yet.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(label(5 * n + i)->Caption(), label(i)->Caption());
        EXPECT_EQ(mark(n)->Caption(), "");
        // The block diagram is drawn on each picture.
        EXPECT_GT(darkPixels(pictures[n]->picture(), pictures[n]->picture().rect()), 1000);
    }
    EXPECT_EQ(f->Label25->Caption(), QString("x={ %1, %2, %3, %4 }").arg(s.x[0]).arg(s.x[1]).arg(s.x[2]).arg(s.x[3]));
    EXPECT_EQ(f->Label31->Caption(), "入力信号");
    EXPECT_EQ(f->Label30->Caption(), "");
    EXPECT_EQ(f->Button1->Caption(), "解答チェック！");
    EXPECT_EQ(menuPath(f->N2), "問題更新");
    EXPECT_EQ(menuPath(f->N1), "終了");
    EXPECT_EQ(menuPath(f->N4), "ヘルプ/使用方法");
    EXPECT_EQ(menuPath(f->N5), "ヘルプ/このソフトウェアについて");
    EXPECT_EQ(harness.tabKeyUps(), 0);

    f->N4->Click();
    const QStringList help = harness.takeMessages();
    ASSERT_EQ(help.size(), 1);
    EXPECT_TRUE(help[0].endsWith("第3章コラム2を参照して下さい。"));
    f->N5->Click();
    const QStringList about = harness.takeMessages();
    ASSERT_EQ(about.size(), 1);
    EXPECT_TRUE(about[0].startsWith("Abrostel"));
    EXPECT_TRUE(about[0].contains("Ver 1.0"));
}

TEST_F(AbrostelTest, TheDrawFollowsTheStatedRejectionsAndStartsAgainWhereTheyCannotEnd)
{
    int deadEnds = 0, sameMagnitudes = 0;
    for (unsigned seed = 0; seed < 3000; ++seed) {
        for (bool startUp : {true, false}) {
            abrostel::BiquadExercise p;
            p.answer[2][5] = 7;
            p.correct[1][3] = 7;
            vcl::srand(seed);
            abrostel::generateExerciseProblem(
                p, startUp ? abrostel::DrawVariant::StartUp : abrostel::DrawVariant::NewProblem);
            expectAdmissible(p, startUp, seed);
            EXPECT_EQ(p.answer[2][5], 0);
            EXPECT_EQ(p.correct[1][3], 0);
            if (!startUp)
                for (double a : {p.a1, p.a2})
                    sameMagnitudes += std::fabs(a) == std::fabs(p.b1) || std::fabs(a) == std::fabs(p.b2);
            // Where the stated draw ends, the problem is exactly its values.
            const std::optional<Section> s = statedDraw(seed, startUp);
            if (!s) {
                ++deadEnds;
                continue;
            }
            const double got[] = {p.b0, p.b1, p.b2, p.a1, p.a2, p.x[0], p.x[1], p.x[2], p.x[3]};
            const double want[] = {s->b0, s->b1, s->b2, s->a1, s->a2, s->x[0], s->x[1], s->x[2], s->x[3]};
            for (int i = 0; i < 9; ++i)
                ASSERT_EQ(got[i], want[i]) << "seed " << seed << " value " << i;
        }
        if (HasFailure())
            return;
    }
    // About a third of the seeds lead the stated draw into a value it can
    // never find; those problems were drawn again and meet every condition.
    EXPECT_GT(deadEnds, 6000 / 5);
    EXPECT_LT(deadEnds, 6000 / 2);
    // The new-problem draw does allow a1 or a2 as large as b1 or b2.
    EXPECT_GT(sameMagnitudes, 0);
}

TEST_F(AbrostelTest, TheNodeValuesAreThoseOfTheSectionByLfilter)
{
    auto* f = start(1000);
    for (std::time_t clock : {1000, 1001, 5555, 98765}) {
        harness.setClock(clock);
        if (clock != 1000)
            f->N2->Click();
        const Section s = shown();
        // The coefficients of the labels are those the window computes with.
        EXPECT_EQ(s.b0, f->problem.b0);
        EXPECT_EQ(s.a2, f->problem.a2);
        const auto r = reference(s);
        typeAll(r);
        check();
        for (int n = 0; n < kSteps; ++n) {
            for (int slot = 0; slot < 12; ++slot)
                EXPECT_NEAR(f->problem.correct[n][slot], r[n][slot], 1e-9) << clock << " " << n << " " << slot;
            expectMark(n, true);
        }
        expectVerdict(true);
        // What the user sees: the marks in red.
        const QImage img = grabClient(f);
        for (int n = 0; n < kSteps; ++n)
            EXPECT_GT(countColor(img, mark(n)->geometry().translated(kPanelPlace[n]), Qt::red), 20) << n;
    }
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(AbrostelTest, EachOutputIsMarkedWithinItsToleranceAndTheOtherFieldsAreNotGraded)
{
    auto* f = start();
    // The worked example: b0 = -0.8, b1 = 0.5, b2 = -0.2, a1 = -0.6, a2 = -0.3,
    // x = (3, -2, 5, 1) gives w = 3, -3.8, 6.38, -1.688 and
    // y = -2.4, 4.54, -7.604, 5.3004.
    f->problem.b0 = -0.8;
    f->problem.b1 = 0.5;
    f->problem.b2 = -0.2;
    f->problem.a1 = -0.6;
    f->problem.a2 = -0.3;
    const double x[] = {3, -2, 5, 1};
    for (int n = 0; n < kSteps; ++n)
        f->problem.x[n] = x[n];
    struct Case {
        const char* y[kSteps];
        bool right[kSteps];
    } cases[] = {
        {{"-2.4", "4.54", "-7.604", "5.3004"}, {true, true, true, true}},
        {{"-2.40004", "4.54009", "-7.60391", "5.3004"}, {true, true, true, true}},
        {{"-2.4002", "4.5402", "-7.604", "-5.3004"}, {false, false, true, false}},
        {{"-2.4", "4.54", "-7.6", "5.3"}, {true, true, false, false}},
        {{"2.4", "0.0", "-7.604", "5.3004"}, {false, false, true, true}},
    };
    for (const Case& c : cases) {
        // Nonsense in every other field, the outputs as given.
        for (int n = 0; n < kSteps; ++n) {
            for (int slot = 0; slot < 12; ++slot)
                field(n, slot)->setText("12345");
            field(n, 8)->setText(c.y[n]);
        }
        check();
        bool all = true;
        for (int n = 0; n < kSteps; ++n) {
            expectMark(n, c.right[n]);
            all = all && c.right[n];
        }
        expectVerdict(all);
    }
    const double w[] = {3, -3.8, 6.38, -1.688};
    for (int n = 0; n < kSteps; ++n)
        EXPECT_NEAR(f->problem.correct[n][1], w[n], 1e-12);
    EXPECT_TRUE(f->Button1->Enabled());
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(AbrostelTest, ACheckRightAtStartMarksEveryNonZeroOutputWrong)
{
    auto* f = start(4242);
    check();
    for (int n = 0; n < kSteps; ++n)
        expectMark(n, f->problem.correct[n][8] == 0);
    EXPECT_NE(f->problem.correct[0][8], 0);
    expectVerdict(false);
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, mark(0)->geometry(), Qt::blue), 20);
}

TEST_F(AbrostelTest, EmptyOrUnreadableFieldsLeaveTheMarksAsTheyWere)
{
    auto* f = start();
    const auto r = reference(shown());
    typeAll(r);
    field(1, 8)->setText("0");
    check();
    expectMark(1, false);
    ASSERT_TRUE(harness.takeMessages().isEmpty());

    struct Case {
        int n, slot;
        const char* text;
        bool report;  // a conversion error rather than the message
    } cases[] = {
        {1, 8, "", false}, {3, 0, "", false}, {2, 6, "", false},
        {1, 8, " ", true}, {0, 4, "1/2", true}, {3, 11, "2x", true}, {1, 8, "-", true},
    };
    for (const Case& c : cases) {
        typeAll(r);
        field(c.n, c.slot)->setText(c.text);
        check();
        const auto& log = harness.log();
        ASSERT_FALSE(log.empty());
        if (c.report) {
            EXPECT_EQ(log.back().kind, vcl::testing::LoggedMessage::Report) << c.text;
        } else {
            EXPECT_EQ(log.back().kind, vcl::testing::LoggedMessage::Message);
            EXPECT_EQ(log.back().text, kFillAll);
        }
        EXPECT_EQ(harness.takeMessages().size(), 1);
        for (int n = 0; n < kSteps; ++n)
            expectMark(n, n != 1);
        expectVerdict(false);
        EXPECT_TRUE(f->Button1->Enabled());
    }
}

TEST_F(AbrostelTest, ANewProblemClearsTheMarksAndRepeatsWithinTheSameSecond)
{
    auto* f = start(7000);
    typeAll(reference(shown()));
    check();
    expectVerdict(true);

    harness.setClock(7000);
    f->N2->Click();
    EXPECT_EQ(harness.sleptMs(), 100u);
    for (int n = 0; n < kSteps; ++n) {
        EXPECT_EQ(mark(n)->Caption(), "");
        EXPECT_EQ(fontColour(mark(n)), QColor(Qt::red));  // the colour stays
        for (int slot = 1; slot < 12; ++slot)
            EXPECT_EQ(field(n, slot)->Text(), "0.0");
        EXPECT_EQ(field(n, 0)->Text(), vcl::FloatToStr(f->problem.x[n]));
    }
    EXPECT_EQ(f->Label30->Caption(), "");
    for (auto& row : f->problem.answer)
        for (double v : row)
            ASSERT_EQ(v, 0);
    // The same second seeds the same problem (here by the new-problem draw).
    const auto again = statedDraw(7000, false);
    const Section first = shown();
    harness.setClock(7000);
    f->N2->Click();
    const Section second = shown();
    EXPECT_EQ(first.b0, second.b0);
    EXPECT_EQ(first.b1, second.b1);
    EXPECT_EQ(first.a1, second.a1);
    EXPECT_EQ(first.a2, second.a2);
    for (int n = 0; n < kSteps; ++n)
        EXPECT_EQ(first.x[n], second.x[n]);
    if (again) {
        EXPECT_EQ(again->b2, second.b2);
    }
    // Another second, another problem.
    harness.setClock(7001);
    f->N2->Click();
    const Section third = shown();
    bool differs = third.b0 != second.b0 || third.b1 != second.b1 || third.b2 != second.b2 ||
                   third.a1 != second.a1 || third.a2 != second.a2;
    for (int n = 0; n < kSteps; ++n)
        differs = differs || third.x[n] != second.x[n];
    EXPECT_TRUE(differs);
}

}  // namespace
