// Jestroval driven as a user would: set x and h with the bars of the input
// window, open the computation window and step through the outputs; read the
// labels, the outputs and the stems, and check them against numpy's
// convolution. Both windows run in the real message loop as the program
// starts them.
#include "jestroval/Unit1.h"
#include "jestroval/Unit2.h"

#include "program_test.h"
#include "python_reference.h"

#include <QFontMetrics>
#include <QWindow>

#include <array>

using jestroval::Form1;
using jestroval::Form2;
using namespace testsupport;

namespace {

using Input = std::array<int, 9>;
using Response = std::array<int, 9>;  // h in hundredths

class JestrovalTest : public ProgramTest {
protected:
    // The two windows as start-up makes them: the input window shown, the
    // computation window created hidden after it.
    void start()
    {
        open(Form2);
        vcl::Application->CreateForm(Form1);
    }

    vcl::TScrollBar* inputBar(int k) { return Form2->find<vcl::TScrollBar>(("ScrollBar" + std::to_string(k + 1)).c_str()); }
    vcl::TScrollBar* responseBar(int k)
    {
        return Form2->find<vcl::TScrollBar>(("ScrollBar" + std::to_string(k + 10)).c_str());
    }
    QString readout(int label) { return Form2->find<vcl::TLabel>(("Label" + std::to_string(label)).c_str())->Caption(); }

    // Bars at the top give 100 and 1: x(k) = -Position, h(k) = -Position/100.
    void set(const Input& x, const Response& h)
    {
        for (int k = 0; k < 9; ++k) {
            inputBar(k)->setPosition(-x[k]);
            responseBar(k)->setPosition(-h[k]);
        }
    }
    // Moves every bar once, so both count as set, and leaves them all at 0.
    void touchAll()
    {
        set(Input{1, 1, 1, 1, 1, 1, 1, 1, 1}, Response{1, 1, 1, 1, 1, 1, 1, 1, 1});
        set(Input{}, Response{});
    }

    void goTo(int n)
    {
        while (Form1->step < n)
            Form1->Button3->Click();
        while (Form1->step > n)
            Form1->Button2->Click();
    }

    // The value the written-out sum ends with.
    static QString writtenValue()
    {
        const QString text = Form1->Label2->Caption().isEmpty() ? Form1->Label1->Caption() : Form1->Label2->Caption();
        return text.section(QStringLiteral(" ＝ "), -1);
    }

    // numpy's convolution of x and h, its first nine outputs held at ±150,
    // and the unheld values shown with three decimals at most.
    struct Reference {
        std::vector<double> held;
        QStringList shown;
    };
    static Reference reference(const Input& x, const Response& h)
    {
        auto py = runPython(
            "y = np.convolve(inputs[0], inputs[1] / 100)[:9]\n"
            "outputs.append(np.clip(y, -150, 150))\n"
            "outputs.append(y)\n",
            {std::vector<double>(x.begin(), x.end()), std::vector<double>(h.begin(), h.end())});
        EXPECT_TRUE(py.ok) << py.error;
        Reference r;
        if (!py.ok)
            return r;
        r.held = py.outputs[0];
        for (double v : py.outputs[1]) {
            QString t = QString::asprintf("%.3f", v);
            while (t.endsWith('0'))
                t.chop(1);
            if (t.endsWith('.'))
                t.chop(1);
            r.shown << (t == "-0" ? QStringLiteral("0") : t);
        }
        return r;
    }

    void expectOutputsMatch(const Reference& r, int n)
    {
        for (int i = 0; i <= n; ++i)
            EXPECT_NEAR(Form2->y[i], r.held[i], 1e-9) << "output " << i << " at step " << n;
        EXPECT_EQ(writtenValue(), r.shown[n]) << "step " << n;
    }
};

TEST_F(JestrovalTest, BarsSetTheSequencesAndTheirReadOuts)
{
    start();
    inputBar(3)->setPosition(45);
    responseBar(2)->setPosition(-35);
    EXPECT_EQ(Form2->x[3], -45);
    EXPECT_EQ(Form2->h[2], 0.35);
    EXPECT_EQ(readout(37 + 3), "x3=-45");
    EXPECT_EQ(readout(46 + 2), "h2=0.35");
    inputBar(8)->setPosition(-100);
    responseBar(8)->setPosition(100);
    EXPECT_EQ(readout(37 + 8), "x8=100");
    EXPECT_EQ(readout(46 + 8), "h8=-1");
    // Back at the middle: 0 / -100 is a negative zero, shown as 0.
    responseBar(2)->setPosition(0);
    EXPECT_EQ(readout(46 + 2), "h2=0");

    // The stems: x3 = -45 points down by 45·55/100 pixels from the axis of
    // the input plot (its box lies at (6, -4) of the client area).
    const QImage shot = grabClient(Form2);
    const int column = 6 + 70 + 3 * 42.5;
    EXPECT_GT(countColor(shot, QRect(column - 2, -4 + 75 + 5, 5, 15), Qt::blue), 20);
    EXPECT_EQ(countColor(shot, QRect(column - 2, -4 + 75 - 30, 5, 28), Qt::blue), 0);
    EXPECT_EQ(countColor(shot, QRect(column - 2, -4 + 75 + 26, 5, 20), Qt::blue), 0);
}

TEST_F(JestrovalTest, StartNeedsBothSequencesSet)
{
    start();
    const QString message = "入力信号とインパルス応答を設定して下さい。";
    Form2->Button1->Click();
    inputBar(0)->setPosition(-20);
    Form2->Button1->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({message, message}));
    EXPECT_FALSE(Form1->isVisible());
    // A bar moved back to 0 still counts as set.
    responseBar(4)->setPosition(-10);
    responseBar(4)->setPosition(0);
    Form2->Button1->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(Form1->step, 0);
}

TEST_F(JestrovalTest, EveryStepMatchesNumpy)
{
    start();
    const Input x{20, -10, 73, 100, -100, 5, -47, 0, 88};
    const Response h{50, 35, -100, 1, 100, -63, 17, 99, -8};
    set(x, h);
    const Reference r = reference(x, h);
    ASSERT_EQ(r.held.size(), 9u);
    Form2->Button1->Click();
    for (int n = 0; n <= 8; ++n) {
        goTo(n);
        expectOutputsMatch(r, n);
    }
    // Back down again: the same values.
    for (int n = 7; n >= 0; --n) {
        goTo(n);
        expectOutputsMatch(r, n);
    }
}

TEST_F(JestrovalTest, OutputsShownAfterAChangeAreAllNew)
{
    start();
    const Input x{100, 100, 100, 100, 100, 100, 100, 100, 100};
    const Response h{10, 20, 30, 40, 50, 60, 70, 80, 90};
    set(x, h);
    Form2->Button1->Click();
    goTo(6);
    // New x and h while the computation window shows step 6; its next paint
    // (Back) shows outputs 0 .. 5 of the new setting, none of the old.
    const Input x2{-30, 12, 0, 55, -7, 100, -100, 3, 9};
    const Response h2{-25, 5, 80, -1, 33, 0, -90, 44, 2};
    set(x2, h2);
    Form1->Button2->Click();
    expectOutputsMatch(reference(x2, h2), 5);
    // A new start shows step 0 of the new setting as well.
    Form2->Button1->Click();
    expectOutputsMatch(reference(x2, h2), 0);
}

TEST_F(JestrovalTest, TheSumIsWrittenOutTermByTerm)
{
    start();
    touchAll();
    inputBar(0)->setPosition(-20);
    inputBar(1)->setPosition(10);
    responseBar(0)->setPosition(-50);
    responseBar(1)->setPosition(-35);
    Form2->Button1->Click();
    EXPECT_EQ(Form1->Label1->Caption(), "y0 ＝ 0.5 × 20 ＝ 10");
    EXPECT_EQ(Form1->Label2->Caption(), "");
    Form1->Button3->Click();
    EXPECT_EQ(Form1->Label1->Caption(), "y1 ＝ 0.5 × -10 ＋ 0.35 × 20 ＝ 2");

    // Terms 0 .. 4 on the first line; at step 5 the second holds the last
    // term and the value alone, from step 6 the terms before it as well.
    goTo(5);
    EXPECT_EQ(Form1->Label1->Caption(), "y5 ＝ 0.5 × 0 ＋ 0.35 × 0 ＋ 0 × 0 ＋ 0 × 0 ＋ 0 × -10 ＋ ");
    EXPECT_EQ(Form1->Label2->Caption(), "0 × 20 ＝ 0");
    goTo(7);
    EXPECT_EQ(Form1->Label2->Caption(), "0 × 0 ＋ 0 × -10 ＋ 0 × 20 ＝ 0");

    // A sum that comes out a hair below zero is shown as 0, at most three
    // decimals otherwise.
    inputBar(0)->setPosition(-15);
    inputBar(1)->setPosition(3);
    responseBar(0)->setPosition(-5);
    responseBar(1)->setPosition(-1);
    goTo(1);
    EXPECT_EQ(Form1->Label1->Caption(), "y1 ＝ 0.05 × -3 ＋ 0.01 × 15 ＝ 0");
    inputBar(1)->setPosition(-1);
    responseBar(1)->setPosition(55);
    Form1->Refresh();
    EXPECT_EQ(Form1->Label1->Caption(), "y1 ＝ 0.05 × 1 ＋ -0.55 × 15 ＝ -8.2");
}

// The longest lines of the sum (every x at 100, h at ±0.33 and ±0.67) end
// before the logo that lies over the lines' right end; a short sum keeps the
// window's 13-pixel font.
TEST_F(JestrovalTest, TheLinesOfTheSumEndBeforeTheLogo)
{
    start();
    set(Input{100, 100, 100, 100, 100, 100, 100, 100, 100}, Response{-33, 67, 33, -67, -33, 67, 33, -67, -33});
    Form2->Button1->Click();
    EXPECT_EQ(Form1->Label1->font().pixelSize(), 13);
    goTo(8);
    const int logo = Form1->Image1->x();
    for (vcl::TLabel* line : {Form1->Label1, Form1->Label2}) {
        SCOPED_TRACE(line->Caption().toStdString());
        const QRect ink = QFontMetrics(line->font()).tightBoundingRect(line->Caption());
        EXPECT_LT(line->x() + ink.right(), logo);
        EXPECT_LE(line->x() + ink.right(), line->geometry().right());  // within its own label too
        EXPECT_GE(line->font().pixelSize(), 8);
    }
    EXPECT_LT(Form1->Label1->font().pixelSize(), 13);
    EXPECT_TRUE(Form1->Label1->Caption().startsWith("y8 ＝ -0.33 × 100 ＋ 0.67 × 100"));
    goTo(0);
    EXPECT_EQ(Form1->Label1->font().pixelSize(), 13);
}

TEST_F(JestrovalTest, OutputsAreHeldAtFullScaleAndDrawnThere)
{
    start();
    set(Input{100, 100, 100, 100, 100, 100, 100, 100, 100}, Response{100, 100, 100, 100, 100, 100, 100, 100, 100});
    Form2->Button1->Click();
    goTo(8);
    EXPECT_TRUE(Form1->Label2->Caption().endsWith(" ＝ 900"));
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(Form2->y[i], std::min(100.0 * (i + 1), 150.0));

    // Exactly -150 is kept and drawn 55 pixels down from the output axis.
    set(Input{-100, -50, 0, 0, 0, 0, 0, 0, 0}, Response{100, 100, 0, 0, 0, 0, 0, 0, 0});
    goTo(1);
    EXPECT_EQ(Form2->y[1], -150);
    EXPECT_TRUE(Form1->Label1->Caption().endsWith(" ＝ -150"));
    const QImage shot = grabClient(Form1);
    const int column = 40 + 70 + 42.5;  // output 1 in PaintBox5 at (40, 385)
    const int axis = 385 + 80;
    EXPECT_GT(countColor(shot, QRect(column - 2, axis + 50, 5, 4), Qt::darkGreen), 0);
    EXPECT_EQ(countColor(shot, QRect(column - 2, axis + 57, 5, 10), Qt::darkGreen), 0);
    EXPECT_EQ(countColor(shot, QRect(column - 2, axis - 30, 5, 28), Qt::darkGreen), 0);
    // The time-reversed input under h: x(1) at column 0, x(0) at column 1.
    const int reversedAxis = 175 + 75;
    EXPECT_GT(countColor(shot, QRect(40 + 70 - 2, reversedAxis + 20, 5, 4), kMaroon), 0);  // -50: 27 px down
    EXPECT_EQ(countColor(shot, QRect(40 + 70 - 2, reversedAxis + 30, 5, 4), kMaroon), 0);
    EXPECT_GT(countColor(shot, QRect(column - 2, reversedAxis + 50, 5, 4), kMaroon), 0);  // -100: 55 px down
    EXPECT_EQ(countColor(shot, QRect(40 + 70 + 2 * 42.5 - 2, reversedAxis - 60, 5, 120), kMaroon), 0);
}

TEST_F(JestrovalTest, StepButtonsStayWithinTheNineOutputs)
{
    start();
    touchAll();
    EXPECT_FALSE(Form1->Button2->isEnabled());
    Form2->Button1->Click();
    Form1->Button3->Click();
    EXPECT_TRUE(Form1->Button2->isEnabled());
    Form1->Button2->Click();
    Form1->Button2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList{"これ以上，戻れません"});
    EXPECT_EQ(Form1->step, 0);
    goTo(8);
    EXPECT_TRUE(Form1->Button2->isEnabled());
    Form1->Button3->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList{"これ以上，進めません"});
    EXPECT_EQ(Form1->step, 8);
    // Start while the window is open goes back to step 0; Back stays enabled.
    Form2->Button1->Click();
    EXPECT_EQ(Form1->step, 0);
    EXPECT_TRUE(Form1->Button2->isEnabled());
    EXPECT_EQ(Form1->Label1->Caption(), "y0 ＝ 0 × 0 ＝ 0");
}

// The whole program in the real message loop: start-up shows the input
// window alone; the computation window opens from Start, hides when closed
// and comes back as it was; the main window's Exit, or the computation
// window's own exit button, ends the program with the computation window open.
class JestrovalLoopTest : public JestrovalTest {
protected:
    // Runs the program; `drive` runs once the loop is up. False when the
    // loop did not end by itself.
    bool run(const std::function<void()>& drive)
    {
        return runProgram([] { return ui::startApplication(Form2, Form1); }, drive) == 0;
    }
};

TEST_F(JestrovalLoopTest, TheComputationWindowHidesAndTheMainWindowEnds)
{
    bool hiddenAtStart = false, hiddenAfterClose = false, keptStep = false, secondOpenAtEnd = false;
    ASSERT_TRUE(run([&] {
        hiddenAtStart = Form2->isVisible() && !Form1->isVisible() && Form1->step == 0;
        touchAll();
        Form2->Button1->Click();
        goTo(3);
        Form1->close();  // the caption's close button
        hiddenAfterClose = !Form1->isVisible();
        Form1->Show();
        keptStep = Form1->isVisible() && Form1->step == 3 && Form1->Button2->isEnabled();
        secondOpenAtEnd = Form1->isVisible();
        Form2->N2->Click();
    }));
    EXPECT_TRUE(hiddenAtStart);
    EXPECT_TRUE(hiddenAfterClose);
    EXPECT_TRUE(keptStep);
    EXPECT_TRUE(secondOpenAtEnd);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form1->windowHandle()->transientParent(), Form2->windowHandle());
}

TEST_F(JestrovalLoopTest, TheExitButtonOfTheComputationWindowEndsTheProgram)
{
    ASSERT_TRUE(run([&] {
        touchAll();
        Form2->Button1->Click();
        Form1->Button1->Click();
    }));
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_FALSE(Form1->Button1->isEnabled());
}

}  // namespace
