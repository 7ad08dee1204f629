// Tovarelle driven as a user would: a problem drawn from a fixed clock, the
// roots and residues typed as scipy's residuez gives them (and wrong, empty,
// not a number), the check pressed, the marks and the verdict read back with
// their colours.
#include "tovarelle/Unit1.h"

#include "platform/base/random.h"
#include "program_test.h"
#include "python_reference.h"

#include <QMenu>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

using tovarelle::Form1;
using namespace testsupport;

namespace {

class TovarelleTest : public ProgramTest {
protected:
    tovarelle::TForm1* start(std::time_t clock = 1000)
    {
        harness.setClock(clock);
        return open(Form1);
    }

    void type(const QString& a, const QString& b, const QString& A, const QString& B)
    {
        Form1->Edit1->setText(a);
        Form1->Edit2->setText(b);
        Form1->Edit3->setText(A);
        Form1->Edit4->setText(B);
    }
    void type(double a, double b, double A, double B)
    {
        type(vcl::FloatToStr(a), vcl::FloatToStr(b), vcl::FloatToStr(A), vcl::FloatToStr(B));
    }

    // The captions of the marks of a, b, A, B and of the verdict.
    QStringList marks() const
    {
        return {Form1->Label4->Caption(), Form1->Label5->Caption(), Form1->Label8->Caption(),
                Form1->Label10->Caption(), Form1->Label6->Caption()};
    }

    // The colour a label's text shows in: 'r' red, 'b' blue, '-' none.
    char inkOf(vcl::TLabel* label)
    {
        const QImage img = grabClient(Form1);
        int red = 0, blue = 0;
        const QRect r = label->geometry() & img.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
                blue += c.blue() > 200 && c.red() < 90 && c.green() < 90;
            }
        return red > 10 && blue == 0 ? 'r' : blue > 10 && red == 0 ? 'b' : '-';
    }
    QString inks()
    {
        QString s;
        for (vcl::TLabel* l : {Form1->Label4, Form1->Label5, Form1->Label8, Form1->Label10, Form1->Label6})
            s += QLatin1Char(inkOf(l));
        return s;
    }

    // c and d as the problem line shows them ("―" for a minus).
    std::pair<double, double> shownCoefficients() const
    {
        QString text = Form1->Label2->Caption();
        EXPECT_TRUE(text.startsWith("c = ")) << text.toStdString();
        text.replace(QStringLiteral("―"), QStringLiteral("-"));
        const QStringList parts = text.mid(4).split(QStringLiteral(", d = "));
        EXPECT_EQ(parts.size(), 2);
        return {parts.value(0).toDouble(), parts.value(1).toDouble()};
    }

    // The poles (larger first) and their residues of 1/(1 + c·z^-1 + d·z^-2)
    // by scipy's residuez, for each (c, d).
    struct Expansion {
        double a, b, A, B;
    };
    std::vector<Expansion> residuez(const std::vector<std::pair<double, double>>& problems)
    {
        std::vector<double> flat;
        for (const auto& [c, d] : problems)
            flat.insert(flat.end(), {c, d});
        auto py = runPython(
            "from scipy.signal import residuez\n"
            "out = []\n"
            "for c, d in inputs[0].reshape(-1, 2):\n"
            "    r, p, k = residuez([1.0], [1.0, c, d])\n"
            "    assert np.all(np.abs(p.imag) < 1e-12) and len(k) == 0\n"
            "    i = np.argsort(-p.real)\n"
            "    out += list(p.real[i]) + list(r.real[i])\n"
            "outputs.append(np.array(out))\n",
            {flat});
        EXPECT_TRUE(py.ok) << py.error;
        std::vector<Expansion> e(problems.size());
        for (std::size_t i = 0; py.ok && i < e.size(); ++i) {
            const double* v = py.outputs[0].data() + 4 * i;
            e[i] = {v[0], v[1], v[2], v[3]};
        }
        return e;
    }
    Expansion residueOf(std::pair<double, double> problem) { return residuez(std::vector{problem})[0]; }

    // The poles the draw gives for a clock: the generator seeded with the
    // time twice (a first value 0..9, then a pole other than 0 and the first
    // value), then with the time squared in 32 bits (a pole other than 0 and
    // of another magnitude).
    static std::pair<int, int> drawnPoles(std::time_t t)
    {
        platform::base::Random15 g;
        g.seed(unsigned(t));
        const int k0 = int(std::trunc(g.next() * 9.0 / 32767));
        g.seed(unsigned(t));
        int k1 = 0, k2 = 0;
        while (k1 == 0 || k1 == k0)
            k1 = int(std::trunc(g.next() * 18.0 / 32767)) - 9;
        g.seed(std::uint32_t(t) * std::uint32_t(t));
        while (k2 == 0 || std::abs(k2) == std::abs(k1))
            k2 = int(std::trunc(g.next() * 18.0 / 32767)) - 9;
        return {k1, k2};
    }
};

TEST_F(TovarelleTest, AnswersWaitForTheFirstPaintWhichDrawsTheProblem)
{
    harness.setClock(1000);
    vcl::Application->CreateForm(Form1);
    auto* f = Form1;
    EXPECT_EQ(harness.tabKeyUps(), 1);
    EXPECT_FALSE(f->Button1->isEnabled());
    for (vcl::TEdit* e : {f->Edit1, f->Edit2, f->Edit3, f->Edit4})
        EXPECT_FALSE(e->isEnabled());
    EXPECT_EQ(f->Label2->Caption(), "");
    f->show();
    settle();
    EXPECT_TRUE(f->Button1->isEnabled());
    for (vcl::TEdit* e : {f->Edit1, f->Edit2, f->Edit3, f->Edit4})
        EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(f->pending, 1);
    EXPECT_NE(f->Label2->Caption(), "");

    EXPECT_EQ(f->Caption(), "Tovarelle");
    EXPECT_EQ(f->ClientWidth(), 510);
    EXPECT_EQ(f->ClientHeight(), 195);
    EXPECT_EQ(f->Edit3->geometry(), QRect(50, 100, 100, 27));
    EXPECT_EQ(f->Button1->geometry(), QRect(350, 150, 140, 25));
    EXPECT_EQ(f->Button1->Caption(), "解答チェック！");
    EXPECT_EQ(f->Label1->Caption(), "a=");
    EXPECT_EQ(f->Label9->Caption(), "B=");
    expectMenuPaths({
        {f->N2, "問題更新"}, {f->N1, "終了"}, {f->N4, "ヘルプ/使用方法"}, {f->N5, "ヘルプ/このソフトウェアについて"}});
}

TEST_F(TovarelleTest, TheProblemLineWritesNegativeCoefficientsWithABar)
{
    struct Case { int k1, k2; const char* caption; } cases[] = {
        {7, -2, "c = ―0.5, d = ―0.14"},
        {-5, 2, "c = 0.3, d = ―0.1"},
        {5, 2, "c = ―0.7, d = 0.1"},
        {-9, -8, "c = 1.7, d = 0.72"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tovarelle::problemCaption(tovarelle::problemFromPoles(c.k1, c.k2)), QString::fromUtf8(c.caption))
            << c.k1 << " " << c.k2;
}

TEST_F(TovarelleTest, EachClockGivesItsOwnProblemAndRepaintsKeepIt)
{
    auto* f = start(1000);
    std::set<int> poles;
    for (std::time_t t : {std::time_t(1000), std::time_t(0), std::time_t(1), std::time_t(1767225600)}) {
        harness.setClock(t);
        f->N2->Click();
        const auto [k1, k2] = drawnPoles(t);
        EXPECT_EQ(f->problem.p1, k1 / 10.0) << t;
        EXPECT_EQ(f->problem.p2, k2 / 10.0) << t;
    }
    // Over many seconds: tenths between -0.9 and 0.9, never 0, never of one
    // magnitude, so c and d are never 0. Every tenth from -0.9 to 0.8 occurs;
    // 0.9 needs the generator's largest value.
    for (std::time_t t = 5000; t < 5400; ++t) {
        harness.setClock(t);
        f->N2->Click();
        const auto& p = f->problem;
        const int k1 = int(std::lround(p.p1 * 10)), k2 = int(std::lround(p.p2 * 10));
        ASSERT_TRUE(k1 != 0 && k2 != 0 && std::abs(k1) != std::abs(k2) && std::abs(k1) <= 9 && std::abs(k2) <= 9)
            << t;
        ASSERT_NE(p.c, 0.0);
        ASSERT_NE(p.d, 0.0);
        poles.insert(k1);
        poles.insert(k2);
    }
    EXPECT_EQ(poles.size(), 17u);
    EXPECT_EQ(*poles.begin(), -9);
    EXPECT_EQ(*poles.rbegin(), 8);

    // A repaint keeps the problem; a new problem in the same second repeats it.
    harness.setClock(77);
    f->N2->Click();
    const QString shown = f->Label2->Caption();
    harness.setClock(78);
    f->Refresh();
    EXPECT_EQ(f->Label2->Caption(), shown);
    harness.setClock(77);
    f->N2->Click();
    EXPECT_EQ(f->Label2->Caption(), shown);
}

TEST_F(TovarelleTest, RootsAndResiduesOfResiduezAreRightInEitherOrder)
{
    auto* f = start();
    const std::vector<std::time_t> clocks = {11, 2024, 86399, 1700000000, 1767225600};
    std::vector<std::pair<double, double>> shown;
    for (std::time_t t : clocks) {
        harness.setClock(t);
        f->N2->Click();
        shown.push_back(shownCoefficients());
    }
    const std::vector<Expansion> expansions = residuez(shown);
    for (std::size_t i = 0; i < clocks.size(); ++i) {
        const std::time_t t = clocks[i];
        const Expansion& e = expansions[i];
        harness.setClock(t);
        f->N2->Click();
        type(e.a, e.b, e.A, e.B);
        f->Button1->Click();
        EXPECT_EQ(marks(), QStringList({"〇", "〇", "〇", "〇", "〇：正解！"})) << t;
        EXPECT_EQ(inks(), "rrrrr") << t;
        // The other root first, each residue in the row of its root.
        type(e.b, e.a, e.B, e.A);
        f->Button1->Click();
        EXPECT_EQ(marks(), QStringList({"〇", "〇", "〇", "〇", "〇：正解！"})) << t;
        // The residues swapped against their roots.
        type(e.a, e.b, e.B, e.A);
        f->Button1->Click();
        EXPECT_EQ(marks(), QStringList({"〇", "〇", "×", "×", "×：間違い"})) << t;
        EXPECT_EQ(inks(), "rrbbb") << t;
        EXPECT_TRUE(f->Button1->isEnabled());
    }
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(TovarelleTest, AnswersAreGradedAtAToleranceOfOneThousandth)
{
    auto* f = start();
    harness.setClock(1234);
    f->N2->Click();
    const auto [c, d] = shownCoefficients();
    const Expansion e = residueOf({c, d});
    const double in = 0.0009, out = 0.0012;
    struct Case { double a, b, A, B; const char* want; } cases[] = {
        {e.a + in, e.b - in, e.A - in, e.B + in, "〇〇〇〇"},
        {e.a + out, e.b, e.A, e.B, "×〇 〇"},    // a wrong: its residue is not judged
        {e.a, e.b - out, e.A, e.B, "〇×〇 "},
        {e.a, e.b, e.A + out, e.B, "〇〇×〇"},
        {e.a, e.b, e.A, e.B - out, "〇〇〇×"},
        {e.a, e.a, e.A, e.A, "〇×〇 "},          // one root twice is not both roots
        {e.b, e.b, e.B, e.B, "〇×〇 "},
        {e.a + 1, e.b + 1, e.A, e.B, "××  "},
    };
    for (const Case& k : cases) {
        type(k.a, k.b, k.A, k.B);
        f->Button1->Click();
        QString got;
        for (int i = 0; i < 4; ++i)
            got += marks()[i].isEmpty() ? QStringLiteral(" ") : marks()[i];
        EXPECT_EQ(got, QString::fromUtf8(k.want)) << k.a << " " << k.b << " " << k.A << " " << k.B;
        EXPECT_EQ(marks()[4], QString::fromUtf8(got == "〇〇〇〇" ? "〇：正解！" : "×：間違い"));
    }
    // A decimal typed exactly one thousandth off still matches.
    const tovarelle::PartialFractionProblem p = tovarelle::problemFromPoles(3, -6);
    for (const char* a : {"0.301", "0.299"})
        EXPECT_TRUE(tovarelle::matches(vcl::StrToFloat(a), p.a)) << a;
    EXPECT_FALSE(tovarelle::matches(0.2989, p.a));
}

TEST_F(TovarelleTest, AResidueWhoseRootMatchesNothingLosesItsOldMark)
{
    auto* f = start();
    harness.setClock(31);
    f->N2->Click();
    const auto [c, d] = shownCoefficients();
    const Expansion e = residueOf({c, d});
    type(e.a, e.b, e.A, e.B + 0.1);
    f->Button1->Click();
    EXPECT_EQ(marks(), QStringList({"〇", "〇", "〇", "×", "×：間違い"}));
    type(e.a + 0.5, e.b + 0.5, e.A, e.B);
    f->Button1->Click();
    EXPECT_EQ(marks(), QStringList({"×", "×", "", "", "×：間違い"}));
    EXPECT_EQ(inks(), "bb--b");
}

TEST_F(TovarelleTest, EmptyOrUnreadableAnswersChangeNoMarkAndTheButtonWorksAgain)
{
    auto* f = start();
    harness.setClock(99);
    f->N2->Click();
    const auto [c, d] = shownCoefficients();
    const Expansion e = residueOf({c, d});
    type(e.a, e.b, e.A, e.B + 1);
    f->Button1->Click();
    const QStringList before = marks();
    ASSERT_EQ(before, QStringList({"〇", "〇", "〇", "×", "×：間違い"}));

    for (int empty = 0; empty < 4; ++empty) {
        type(e.a, e.b, e.A, e.B);
        std::array<vcl::TEdit*, 4>{f->Edit1, f->Edit2, f->Edit3, f->Edit4}[empty]->setText("");
        f->Button1->Click();
        EXPECT_EQ(harness.takeMessages(), QStringList({"a, b, A, B全ての値を入力して下さい。"})) << empty;
        EXPECT_EQ(marks(), before);
        EXPECT_TRUE(f->Button1->isEnabled());
    }

    // Not a number: the standard report, no mark changes, the button and the
    // fields enabled again without a repaint.
    type(vcl::FloatToStr(e.a), vcl::FloatToStr(e.b), "0.5x", vcl::FloatToStr(e.B));
    f->Button1->Click();
    ASSERT_FALSE(harness.log().empty());
    EXPECT_EQ(harness.log().back().kind, vcl::testing::LoggedMessage::Report);
    EXPECT_EQ(harness.takeMessages().size(), 1);
    EXPECT_EQ(marks(), before);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_TRUE(f->Edit4->isEnabled());
    // and it checks again at once
    type(e.a, e.b, e.A, e.B);
    f->Button1->Click();
    EXPECT_EQ(marks()[4], "〇：正解！");
}

TEST_F(TovarelleTest, NewProblemClearsAnswersAndMarks)
{
    auto* f = start();
    harness.setClock(5);
    f->N2->Click();
    type("1", "2", "3", "4");
    f->Button1->Click();
    EXPECT_EQ(marks()[4], "×：間違い");
    harness.setClock(6);
    f->N2->Click();
    for (vcl::TEdit* e : {f->Edit1, f->Edit2, f->Edit3, f->Edit4})
        EXPECT_EQ(e->Text(), "");
    EXPECT_EQ(marks(), QStringList({"", "", "", "", ""}));
    EXPECT_EQ(inks(), "-----");
}

}  // namespace
