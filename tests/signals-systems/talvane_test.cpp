// Talvane driven as a user would: place the pairs of the three sections and
// the gain with the scroll bars, type a gain and a sampling frequency, switch
// the amplitude view, read the list, the labels and the curves, save the
// cascade and the amplitude; the coefficient file filters a sound in Iskarel
// as scipy's sosfilt does.
#include "talvane/Unit2.h"
#include "iskarel/Unit2.h"

#include "csv_columns.h"
#include "drawn_text.h"
#include "platform/text.h"
#include "program_test.h"
#include "python_reference.h"
#include "response_export.h"
#include "signals.h"

#include <QMenu>
#include <QRadioButton>

#include <clocale>
#include <cmath>
#include <cstring>
#include <numbers>

using talvane::Form2;
using namespace testsupport;

namespace {

constexpr double pi = std::numbers::pi;

// Where the boxes lie in the client area.
const QPoint kPlane(223, 0);
const QPoint kAmpFrame(750, 0);
const QPoint kAmpPlot(780, 30);
const QPoint kGdFrame(750, 290);
const QPoint kGdPlot(780, 320);

// One section as the bars take it: radii in hundredths, angles in degrees.
struct Bars {
    int rz = 100, tz = 180, rp = 0, tp = 0;
};

// The reference of a cascade: scipy's amplitude and group delay of
// G·Π (1 - 2Rz cos θz z^-1 + Rz² z^-2)/(1 - 2Rp cos θp z^-1 + Rp² z^-2) on
// the 381 points, with the window's rules: a section's numerator that
// vanishes at a point counts with the magnitude 0.001 and adds no delay
// there; a delay beyond ±100 samples is the previous point's, 0 at the
// first point.
struct Reference {
    std::vector<double> amplitude, groupDelay;
};

Reference referenceOf(const Bars (&s)[3], double gain)
{
    std::vector<double> params{gain};
    for (const Bars& b : s)
        params.insert(params.end(), {b.rz / 100.0, b.tz * pi / 180, b.rp / 100.0, b.tp * pi / 180});
    auto py = runPython(
        "import warnings\n"
        "from scipy.signal import freqz, group_delay\n"
        "p = inputs[0]\n"
        "w = np.arange(381) * np.pi / 380\n"
        "amp = np.full(381, p[0])\n"
        "gd = np.zeros(381)\n"
        "for k in range(3):\n"
        "    rz, tz, rp, tp = p[1 + 4*k : 5 + 4*k]\n"
        "    b = [1, -2*rz*np.cos(tz), rz*rz]\n"
        "    a = [1, -2*rp*np.cos(tp), rp*rp]\n"
        "    n = np.abs(freqz(b, [1], worN=w)[1])\n"
        "    d = np.abs(freqz(a, [1], worN=w)[1])\n"
        "    vanishes = n < 1e-9\n"
        "    amp *= np.where(vanishes, 0.001, n) / d\n"
        "    with warnings.catch_warnings():\n"
        "        warnings.simplefilter('ignore')\n"
        "        whole = group_delay((b, a), w=w)[1]\n"
        "    gd += np.where(vanishes, group_delay(([1], a), w=w)[1], whole)\n"
        "for t in range(381):\n"
        "    if abs(gd[t]) > 100:\n"
        "        gd[t] = gd[t - 1] if t > 0 else 0.0\n"
        "outputs.append(amp)\n"
        "outputs.append(gd)\n",
        {params});
    EXPECT_TRUE(py.ok) << py.error;
    if (!py.ok)
        return {std::vector<double>(381), std::vector<double>(381)};
    return {py.outputs[0], py.outputs[1]};
}

class TalvaneTest : public testsupport::ProgramTest {
protected:
    talvane::TForm2* start() { return open(Form2); }

    vcl::TScrollBar* bar(int section, int which) const
    {
        vcl::TScrollBar* bars[3][4] = {
            {Form2->ScrollBar1, Form2->ScrollBar2, Form2->ScrollBar3, Form2->ScrollBar4},
            {Form2->ScrollBar5, Form2->ScrollBar6, Form2->ScrollBar7, Form2->ScrollBar8},
            {Form2->ScrollBar10, Form2->ScrollBar11, Form2->ScrollBar12, Form2->ScrollBar13},
        };
        return bars[section][which];
    }

    void place(const Bars (&s)[3], int gainPosition)
    {
        for (int k = 0; k < 3; ++k) {
            bar(k, 0)->setPosition(s[k].rz);
            bar(k, 1)->setPosition(s[k].tz);
            bar(k, 2)->setPosition(s[k].rp);
            bar(k, 3)->setPosition(s[k].tp);
        }
        Form2->ScrollBar9->setPosition(gainPosition);
    }

    static std::vector<double> values(const double* a) { return std::vector<double>(a, a + 381); }

    // The export through its menu item, the name typed as given; the file
    // written carries the export's extension.
    std::string exportTo(vcl::TMenuItem* item, const QString& name)
    {
        harness.nextFileName(tempPath(name));
        item->Click();
        const char* extension = item == Form2->N2 ? ".txt" : ".csv";
        return textOf(readBytes(vcl::ChangeFileExt(tempPath(name), extension)));
    }

    // Whether a curve of the colour passes through pixel y of column x of a
    // plot box, give or take a pixel.
    static bool curveAt(const QImage& img, QPoint box, int x, double y, QColor colour)
    {
        return countColor(img, QRect(box.x() + x, box.y() + int(y) - 1, 1, 3), colour) > 0;
    }

    // A text of the window's panels, drawn in size 9 at (fx·440, fy·290) of
    // the panel's outer box.
    static bool panelShows(const QImage& img, QPoint frame, double fx, double fy, const QString& text)
    {
        return showsText(img, frame + QPoint(int(fx * 440), int(fy * 290)), text,
                         {.points = 9, .visible = QRect(frame, QSize(440, 290))});
    }
};

TEST_F(TalvaneTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    vcl::Application->CreateForm(Form2);
    auto* f = Form2;
    // The fields and buttons are off until the first paint.
    for (QWidget* w : std::initializer_list<QWidget*>{f->Edit1, f->Edit2, f->Button1, f->Button2})
        EXPECT_FALSE(w->isEnabled());
    f->show();
    for (QWidget* w : std::initializer_list<QWidget*>{f->Edit1, f->Edit2, f->Button1, f->Button2})
        EXPECT_TRUE(w->isEnabled());

    EXPECT_EQ(f->Caption(), "Talvane");
    EXPECT_EQ(f->ClientWidth(), 1200);
    EXPECT_EQ(f->ClientHeight(), 630);
    EXPECT_EQ(f->PaintBox1->geometry(), QRect(223, 0, 420, 420));
    EXPECT_EQ(f->PaintBox3->geometry(), QRect(780, 30, 380, 240));
    EXPECT_EQ(f->PaintBox5->geometry(), QRect(780, 320, 380, 240));
    EXPECT_EQ(f->ScrollBar9->geometry(), QRect(40, 60, 17, 140));
    struct Bar { vcl::TScrollBar* bar; int max, position; vcl::TLabel* readout; const char* text; } bars[] = {
        {f->ScrollBar1, 150, 100, f->Label3, "Rz1=1"},    {f->ScrollBar5, 150, 100, f->Label30, "Rz2=1"},
        {f->ScrollBar10, 150, 100, f->Label5, "Rz3=1"},   {f->ScrollBar2, 180, 180, f->Label8, "θz1=180°"},
        {f->ScrollBar6, 180, 180, f->Label40, "θz2=180°"}, {f->ScrollBar11, 180, 180, f->Label11, "θz3=180°"},
        {f->ScrollBar3, 99, 0, f->Label15, "Rp1=0"},      {f->ScrollBar7, 99, 0, f->Label19, "Rp2=0"},
        {f->ScrollBar12, 99, 0, f->Label29, "Rp3=0"},     {f->ScrollBar4, 180, 0, f->Label17, "θp1=0°"},
        {f->ScrollBar8, 180, 0, f->Label22, "θp2=0°"},    {f->ScrollBar13, 180, 0, f->Label28, "θp3=0°"},
        {f->ScrollBar9, 999, 984, f->Label26, "G=0.016"},
    };
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.text);
        EXPECT_EQ(b.bar->Min(), 0);
        EXPECT_EQ(b.bar->Max(), b.max);
        EXPECT_EQ(b.bar->Position(), b.position);
        EXPECT_EQ(b.bar->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(b.bar->orientation(), b.bar == f->ScrollBar9 ? Qt::Vertical : Qt::Horizontal);
        EXPECT_EQ(b.readout->Caption(), QString::fromUtf8(b.text));
    }
    // Each row's read-out stands 35 pixels above its bar.
    EXPECT_EQ(f->ScrollBar6->geometry(), QRect(155, 130, 100, 17));
    EXPECT_EQ(f->ScrollBar10->geometry(), QRect(15, 190, 97, 17));
    EXPECT_EQ(f->Label30->geometry().topLeft(), QPoint(40, 95));
    EXPECT_EQ(f->RadioGroup1->Caption(), "振幅特性");
    EXPECT_EQ(f->RadioGroup1->ItemCount(), 2);
    EXPECT_EQ(f->RadioGroup1->button(1)->text(), "デシベル");
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(f->Edit1->Text(), "1");
    EXPECT_EQ(f->Edit2->Text(), "1");
    EXPECT_EQ(f->Button2->text(), "手動設定");
    EXPECT_EQ(f->Button1->text(), "更新");
    EXPECT_EQ(f->SaveDialog1->Filter, "テキストファイル|*.txt");
    EXPECT_EQ(f->SaveDialog2->Filter, "CSVファイル|*.csv");
    // The constructor sends no Tab key-up; the paint reads the box sizes.
    EXPECT_EQ(harness.tabKeyUps(), 0);
    EXPECT_EQ(f->W1, 420.0);
    EXPECT_EQ(f->W4, 440.0);
    EXPECT_EQ(f->H5, 240.0);
    expectMenuPaths({
        {f->N2, "フィルタ係数保存"}, {f->N7, "振幅特性保存/リニア"}, {f->N8, "振幅特性保存/デシベル"},
        {f->N1, "終了"}, {f->N5, "ヘルプ/使用方法"}, {f->N6, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(TalvaneTest, AtStartSixZerosAtMinusOneGiveTheListTheScalesAndThreeSamplesOfDelay)
{
    auto* f = start();
    EXPECT_EQ(itemsOf(f->ListBox1),
              QStringList({"フィルタ係数", "段数：3", "ゲイン：0.016", "a10=1", "a11=2", "a12=1", "b11=0", "b12=0",
                           "a20=1", "a21=2", "a22=1", "b21=0", "b22=0", "a30=1", "a31=2", "a32=1", "b31=0", "b32=0"}));
    EXPECT_NEAR(f->amp[0], 1.024, 1e-12);
    EXPECT_LT(f->amp[379], 1e-12);
    EXPECT_EQ(f->ampScale, 2);
    const Reference r = referenceOf({{}, {}, {}}, 0.016);
    for (int t = 0; t <= 380; ++t)
        ASSERT_NEAR(f->amp[t], r.amplitude[t], 1e-12) << t;
    for (int t = 0; t < 380; ++t)
        ASSERT_NEAR(f->gd[t], 3.0, 1e-6) << t;
    // At f = fs/2 the six zeros make the numerators vanish: they count with
    // 0.001 each and add no delay there.
    EXPECT_NEAR(f->amp[380], 0.016 * 1e-9, 1e-20);
    EXPECT_EQ(f->gd[380], 0.0);
    EXPECT_EQ(f->gdScale, 4);

    // The labels as the user reads them: frequency 0, 0.25, 0.5 under both
    // panels, amplitude 0, 1, 2, delay -S, 0, S. (The first paint draws the
    // frequency labels in the canvas's first font; the titles leave it at
    // size 9 for every later paint.)
    f->Refresh();
    const QImage img = grabClient(f);
    for (QPoint frame : {kAmpFrame, kGdFrame}) {
        EXPECT_TRUE(panelShows(img, frame, 0.06, 0.95, "0"));
        EXPECT_TRUE(panelShows(img, frame, 0.48, 0.95, "0.25"));
        EXPECT_TRUE(panelShows(img, frame, 0.91, 0.95, "0.5"));
    }
    EXPECT_TRUE(panelShows(img, kAmpFrame, 0.02, 0.9, "0"));
    EXPECT_TRUE(panelShows(img, kAmpFrame, 0.02, 0.49, "1"));
    EXPECT_TRUE(panelShows(img, kAmpFrame, 0.02, 0.08, "2"));
    EXPECT_TRUE(panelShows(img, kGdFrame, 0.01, 0.9, "-4"));
    EXPECT_TRUE(panelShows(img, kGdFrame, 0.02, 0.5, "0"));
    EXPECT_TRUE(panelShows(img, kGdFrame, 0.02, 0.08, "4"));
    EXPECT_TRUE(showsText(img, kAmpFrame + QPoint(int(0.44 * 440), int(0.03 * 290)), "振幅特性", {.points = 11}));
    EXPECT_TRUE(showsText(img, kGdFrame + QPoint(int(0.43 * 440), int(0.03 * 290)), "群遅延特性", {.points = 11}));

    // The purple amplitude from 1.024 at the left edge down to the bottom;
    // the teal delay level at 3 samples.
    EXPECT_TRUE(curveAt(img, kAmpPlot, 0, 240 - 240 * f->amp[0] / 2, kPurple));
    EXPECT_TRUE(curveAt(img, kAmpPlot, 190, 240 - 240 * f->amp[190] / 2, kPurple));
    for (int x : {0, 100, 300, 378})
        EXPECT_TRUE(curveAt(img, kGdPlot, x, 120 - 120 * 3.0 / 4, kTeal)) << x;
    // Point 380 is not drawn: nothing purple or teal in the last column.
    EXPECT_EQ(countColor(img, QRect(kAmpPlot.x() + 379, kAmpPlot.y() + 1, 1, 238), kPurple), 0);
    // The six zeros as blue squares on z = -1, drawn over the poles at the
    // centre in red; the legend's circle and square.
    const int unit = int(0.35 * 420);
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(210 - unit, 210 - 6)), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(210 + 3, 210 + 3)), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(int(0.025 * 420), int(0.065 * 420))), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(int(0.135 * 420), int(0.065 * 420))), QColor(Qt::blue));
    EXPECT_TRUE(showsText(img, kPlane + QPoint(int(0.06 * 420), int(0.05 * 420)), "極", {.points = 8}));
    EXPECT_TRUE(showsText(img, kPlane + QPoint(int(0.17 * 420), int(0.05 * 420)), "零点", {.points = 8}));
}

TEST_F(TalvaneTest, EachBarSetsItsSectionAndReadOutOnly)
{
    auto* f = start();
    struct Case {
        int section, which, position;
        vcl::TLabel* readout;
        const char* text;
        std::vector<int> changedLines;  // of the list
    } cases[] = {
        {1, 0, 50, f->Label30, "Rz2=0.5", {10, 11}},
        {1, 1, 90, f->Label40, "θz2=90°", {10}},  // Rz2 = 0.5 at 90°: a21 goes to 0, a22 stays 0.25
        {1, 2, 80, f->Label19, "Rp2=0.8", {12, 13}},  // angle 0: b21 = -1.6, b22 = 0.64
        {1, 3, 180, f->Label22, "θp2=180°", {12}},
        {0, 0, 7, f->Label3, "Rz1=0.07", {5, 6}},
        {2, 1, 0, f->Label11, "θz3=0°", {15}},
        {2, 2, 99, f->Label29, "Rp3=0.99", {17, 18}},
        {0, 3, 45, f->Label17, "θp1=45°", {}},    // Rp1 = 0: the pole pair stays at the origin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QStringList before = itemsOf(f->ListBox1);
        bar(c.section, c.which)->setPosition(c.position);
        EXPECT_EQ(c.readout->Caption(), QString::fromUtf8(c.text));
        const QStringList after = itemsOf(f->ListBox1);
        ASSERT_EQ(after.size(), 18);
        std::vector<int> changed;
        for (int i = 0; i < 18; ++i) {
            if (after[i] != before[i])
                changed.push_back(i + 1);
        }
        EXPECT_EQ(changed, c.changedLines);
    }
    EXPECT_EQ(f->adjusted, 1);
    EXPECT_EQ(itemsOf(f->ListBox1).mid(8, 5), QStringList({"a20=1", "a21=0", "a22=0.25", "b21=1.6", "b22=0.64"}));
    EXPECT_EQ(f->sections[1], (dsp::SecondOrderSection{1, -2 * 0.5 * std::cos(90 * pi / 180), 0.25,
                                                       -2 * 0.8 * std::cos(180 * pi / 180), 0.8 * 0.8}));
    EXPECT_EQ(itemsOf(f->ListBox1).mid(13, 5), QStringList({"a30=1", "a31=-2", "a32=1", "b31=-1.98", "b32=0.9801"}));

    // The gain bar: 1 at the top, 0.001 at the bottom.
    struct Gain { int position; double G; const char* text; } gains[] = {
        {0, 1.0, "G=1"}, {999, 0.001, "G=0.001"}, {984, 0.016, "G=0.016"}, {500, 0.5, "G=0.5"}};
    for (const Gain& g : gains) {
        f->ScrollBar9->setPosition(g.position);
        EXPECT_DOUBLE_EQ(f->G, g.G);
        EXPECT_EQ(f->Label26->Caption(), QString::fromUtf8(g.text));
        EXPECT_EQ(itemsOf(f->ListBox1)[2], "ゲイン：" + vcl::FormatFloat("0.######", g.G));
    }
}

TEST_F(TalvaneTest, TheResponsesAreFreqzAndGroupDelayOfTheCascade)
{
    auto* f = start();
    struct Case { Bars s[3]; int gain; } cases[] = {
        {{{150, 40, 90, 60}, {50, 120, 70, 100}, {120, 170, 30, 10}}, 500},
        {{{100, 180, 95, 30}, {80, 45, 95, 150}, {130, 100, 60, 80}}, 0},
        {{{0, 0, 99, 0}, {100, 91, 0, 0}, {100, 180, 90, 170}}, 990},  // delays beyond the limit at 0 and 1
    };
    for (const Case& c : cases) {
        place(c.s, c.gain);
        const Reference r = referenceOf(c.s, f->G);
        for (int t = 0; t <= 380; ++t) {
            ASSERT_NEAR(f->amp[t], r.amplitude[t], 1e-9 * std::max(1.0, r.amplitude[t])) << t;
            ASSERT_NEAR(f->gd[t], r.groupDelay[t], 1e-7 * std::max(1.0, std::fabs(r.groupDelay[t]))) << t;
            ASSERT_NEAR(f->dB[t], 20 * std::log10(r.amplitude[t]), 1e-8) << t;
        }
        const double maxAmp = *std::max_element(r.amplitude.begin(), r.amplitude.end());
        double maxGd = 0;
        for (double v : r.groupDelay)
            maxGd = std::max(maxGd, std::fabs(v));
        EXPECT_EQ(f->ampScale, int(maxAmp) + 1);
        EXPECT_EQ(f->gdScale, int(maxGd) + 1);
    }
    // The last case: the double pole next to z = 1 delays more than 100
    // samples at the first two points, which so take 0.
    EXPECT_EQ(f->gd[0], 0.0);
    EXPECT_EQ(f->gd[1], 0.0);
    EXPECT_GT(f->gd[2], 50.0);
}

TEST_F(TalvaneTest, ThePolePairNextToTheCircleGivesTheWorkedPeakDelayAndScales)
{
    auto* f = start();
    f->ScrollBar3->setPosition(99);
    f->ScrollBar4->setPosition(90);
    EXPECT_NEAR(f->amp[190], 6.432160804020092, 1e-9);
    const Reference r = referenceOf({{100, 180, 99, 90}, {}, {}}, 0.016);
    // Point 190 (about 101.5 samples) repeats point 189 (about 61.35).
    EXPECT_NEAR(f->gd[189], 61.35, 0.005);
    EXPECT_NEAR(f->gd[189], r.groupDelay[189], 1e-8);
    EXPECT_EQ(f->gd[190], f->gd[189]);
    EXPECT_EQ(f->ampScale, 7);
    EXPECT_EQ(f->gdScale, 62);

    // The middle amplitude label is half the scale as a real number.
    const QImage img = grabClient(f);
    EXPECT_TRUE(panelShows(img, kAmpFrame, 0.02, 0.49, "3.5"));
    EXPECT_TRUE(panelShows(img, kAmpFrame, 0.02, 0.08, "7"));
    EXPECT_TRUE(panelShows(img, kGdFrame, 0.01, 0.9, "-62"));
    EXPECT_TRUE(panelShows(img, kGdFrame, 0.02, 0.08, "62"));
    EXPECT_TRUE(curveAt(img, kAmpPlot, 190, 240 - 240 * f->amp[190] / 7, kPurple));
    // The flat top of the delay: points 189 and 190 at the same height.
    const double top = 120 - 120 * f->gd[189] / 62;
    EXPECT_TRUE(curveAt(img, kGdPlot, 189, top, kTeal));
    EXPECT_TRUE(curveAt(img, kGdPlot, 190, top, kTeal));
    // The pole pair's marks on the imaginary axis at radius 0.99.
    const int y = int(210 - 0.35 * 420 * 0.99 * std::sin(pi / 2));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(210, y)), QColor(Qt::red));
}

TEST_F(TalvaneTest, TheDecibelViewDrawsTheSameResponseOnItsOwnScaleAtOnce)
{
    auto* f = start();
    f->RadioGroup1->setItemIndex(1);
    const QImage img = grabClient(f);
    for (int t : {0, 50, 150, 250})
        EXPECT_TRUE(curveAt(img, kAmpPlot, t, 240 - 0.8 * 240 - 0.8 * 240 * f->dB[t] / 100, kPurple)) << t;
    // Near f = fs/2 the curve falls below -100 dB and leaves the box.
    int last = 0;
    for (int t = 0; t < 380; ++t) {
        if (f->dB[t] >= -100)
            last = t;
    }
    EXPECT_LT(last, 370);
    EXPECT_EQ(countColor(img, QRect(kAmpPlot.x() + last + 2, kAmpPlot.y(), 379 - last - 2, 240), kPurple), 0);
    EXPECT_TRUE(panelShows(img, kAmpFrame, 0.005, 0.9, "-100"));
    EXPECT_TRUE(panelShows(img, kAmpFrame, 0.015, 0.58, "-50"));
    EXPECT_TRUE(panelShows(img, kAmpFrame, 0.04, 0.25, "0"));
    // The ticks at 0 dB and -50 dB in from the left edge.
    EXPECT_EQ(img.pixelColor(kAmpPlot + QPoint(5, 48)), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(kAmpPlot + QPoint(5, 144)), QColor(Qt::black));
    // Back to the linear view.
    f->RadioGroup1->setItemIndex(0);
    const QImage linear = grabClient(f);
    EXPECT_TRUE(curveAt(linear, kAmpPlot, 0, 240 - 240 * f->amp[0] / 2, kPurple));
    EXPECT_TRUE(panelShows(linear, kAmpFrame, 0.02, 0.49, "1"));
}

TEST_F(TalvaneTest, TheSamplingFrequencyRelabelsTheAxesAndTheCsvColumn)
{
    auto* f = start();
    const std::vector<double> amp = values(f->amp);
    f->Edit1->setText("8000");
    f->Button1->Click();
    EXPECT_EQ(f->fs, 8000);
    EXPECT_EQ(values(f->amp), amp);  // the response does not depend on it
    const QImage img = grabClient(f);
    for (QPoint frame : {kAmpFrame, kGdFrame}) {
        EXPECT_TRUE(panelShows(img, frame, 0.48, 0.95, "2000"));
        EXPECT_TRUE(panelShows(img, frame, 0.91, 0.95, "4000"));
    }
    f->ScrollBar1->setPosition(99);
    const CsvColumns c = csvColumns(exportTo(f->N7, "fs8000"));
    ASSERT_EQ(c.rows.size(), 381u);
    EXPECT_EQ(c.rows[1].substr(0, 11), "10.526316, ");
    EXPECT_EQ(c.rows[380].substr(0, 13), "4000.000000, ");

    // A text that is not an integer ends the handler with the conversion
    // error; fs keeps its value. 0 is accepted.
    f->Edit1->setText("8k");
    f->Button1->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"'8k' は有効な整数ではありません。"}));
    EXPECT_EQ(f->fs, 8000);
    f->Edit1->setText("0");
    f->Button1->Click();
    EXPECT_EQ(f->fs, 0);
    EXPECT_TRUE(panelShows(grabClient(f), kGdFrame, 0.91, 0.95, "0"));
}

TEST_F(TalvaneTest, ATypedGainReplacesTheSlidersAndOnlyAPositiveNumberIsTaken)
{
    auto* f = start();
    const std::vector<double> amp = values(f->amp);
    f->Edit2->setText("0.5");
    f->Button2->Click();
    EXPECT_EQ(f->G, 0.5);
    EXPECT_EQ(f->Label26->Caption(), "G=0.016");  // the read-out and the bar stay
    EXPECT_EQ(f->ScrollBar9->Position(), 984);
    EXPECT_EQ(itemsOf(f->ListBox1)[2], "ゲイン：0.5");
    for (int t = 0; t <= 380; ++t)
        ASSERT_NEAR(f->amp[t], amp[t] * 0.5 / 0.016, 1e-12 * std::max(1.0, amp[t])) << t;
    // A typed gain does not lift the export guard.
    EXPECT_EQ(f->adjusted, 0);
    f->N7->Click();
    EXPECT_EQ(harness.takeMessages().size(), 1);

    // Zero, negative and non-numbers are refused, and so are gains that the
    // coefficient file, with eight decimals, would write as 0.00000000; the
    // gain stays 0.5.
    const QString refused = "ゲインには0より大きい数値を入力して下さい。";
    struct Case { const char* text; QString message; } cases[] = {
        {"0", refused}, {"-0", refused}, {"-2", refused},
        {"4.9e-9", refused}, {"1e-300", refused}, {"4.9e-324", refused},
        {"abc", "'abc' は有効な浮動小数点数ではありません。"}, {"", "'' は有効な浮動小数点数ではありません。"},
    };
    for (const Case& c : cases) {
        f->Edit2->setText(c.text);
        f->Button2->Click();
        EXPECT_EQ(harness.takeMessages(), QStringList({c.message})) << c.text;
        EXPECT_EQ(f->G, 0.5) << c.text;
    }
    // The gain goes into the coefficient file, the smallest one that it
    // can hold too.
    f->ScrollBar3->setPosition(10);
    EXPECT_EQ(exportTo(f->N2, "typed").substr(0, 15), "3\r\n0.50000000\r\n");
    f->Edit2->setText("5e-9");
    f->Button2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->G, 5e-9);
    EXPECT_EQ(exportTo(f->N2, "smallest").substr(0, 15), "3\r\n0.00000001\r\n");
}

TEST_F(TalvaneTest, TheCoefficientFileHoldsTheThreeSectionsInSeventeenLines)
{
    auto* f = start();
    f->ScrollBar3->setPosition(50);
    const std::string text = exportTo(f->N2, "cascade");
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(text,
              "3\r\n0.01600000\r\n"
              "1.00000000\r\n2.00000000\r\n1.00000000\r\n-1.00000000\r\n0.25000000\r\n"
              "1.00000000\r\n2.00000000\r\n1.00000000\r\n0.00000000\r\n0.00000000\r\n"
              "1.00000000\r\n2.00000000\r\n1.00000000\r\n0.00000000\r\n0.00000000\r\n");
}

TEST_F(TalvaneTest, TheAmplitudeExportsAreTheLastPaintsValuesAsFreqzGivesThem)
{
    auto* f = start();
    const Bars s[3] = {{137, 61, 88, 150}, {90, 20, 50, 70}, {110, 135, 75, 30}};
    place(s, 700);
    const Reference r = referenceOf(s, f->G);
    const std::string linear = exportTo(f->N7, "amp.txt");  // the extension is replaced
    const std::string decibel = exportTo(f->N8, "db");
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_EQ(r.amplitude.size(), 381u);
    // x with six decimals.
    expectAmplitudeExports(csvColumns(linear), csvColumns(decibel), r.amplitude, {.xTolerance = 5e-7});
    // The rows as printf writes them, x with six decimals; the last row
    // with its CR LF too.
    char row[64];
    std::snprintf(row, sizeof row, "%f, %10.8f\r\n", 0.0, f->amp[0]);
    EXPECT_EQ(linear.substr(0, std::strlen(row)), row);
    std::snprintf(row, sizeof row, "%f, %10.8f\r\n", 0.5, 20 * std::log10(f->amp[380]));
    EXPECT_EQ(decibel.substr(decibel.size() - std::strlen(row)), row);
}

// An amplitude of exactly 0 needed a typed gain that underflows, which is
// refused now (the coefficient file would hold a gain of 0). The smallest
// amplitude a user can reach, the smallest gain the file holds with all six
// zeros at z = -1 (each counted as 0.001), exports a finite level.
TEST_F(TalvaneTest, TheSmallestAmplitudeExportsAFiniteLevelNeverMinusInfinity)
{
    auto* f = start();
    f->ScrollBar9->setPosition(999);  // lifts the export guard
    f->Edit2->setText("5e-9");
    f->Button2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_NEAR(f->amp[380], 5e-9 * 1e-9, 1e-30);
    const std::string decibel = exportTo(f->N8, "smallest.csv");
    EXPECT_EQ(decibel.find("inf"), std::string::npos);
    EXPECT_EQ(decibel.find("nan"), std::string::npos);
    const std::string lastRow = "0.500000, -346.02059991\r\n";
    EXPECT_EQ(decibel.substr(decibel.size() - lastRow.size()), lastRow);
}

TEST_F(TalvaneTest, ExportsKeepTheirPointUnderADecimalCommaLocale)
{
    auto* f = start();
    const Bars s[3] = {{100, 180, 50, 0}, {120, 30, 40, 60}, {}};
    place(s, 300);
    f->Edit1->setText("44100");
    f->Button1->Click();
    const std::string coefficients = exportTo(f->N2, "c.txt");
    const std::string linear = exportTo(f->N7, "c.csv");
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no de_DE locale (tools/test.sh generates it)";
    const std::string coefficientsDe = exportTo(f->N2, "d.txt");
    const std::string linearDe = exportTo(f->N7, "d.csv");
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(coefficientsDe, coefficients);
    EXPECT_EQ(linearDe, linear);
    EXPECT_EQ(linear.substr(0, 10), "0.000000, ");
}

TEST_F(TalvaneTest, ACancelOrAFailedWriteSavesNothing)
{
    auto* f = start();
    f->ScrollBar12->setPosition(40);
    const std::string first = exportTo(f->N8, "keep.csv");
    harness.nextFileName("");
    f->N8->Click();
    harness.nextFileName("");
    f->N2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"CSVファイルを選択またはファイル名を入力して下さい。",
                                                   "テキストファイルを選択またはファイル名を入力して下さい。"}));
    EXPECT_EQ(textOf(readBytes(tempPath("keep.csv"))), first);
    // A folder that does not exist: the failure is told, nothing is written.
    harness.nextFileName(tempPath("missing/cascade.txt"));
    f->N2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタ係数のファイルを保存できませんでした。"}));
    EXPECT_FALSE(QFile::exists(tempPath("missing/cascade.txt")));
    // Saving again to the same name replaces it whole.
    f->ScrollBar12->setPosition(80);
    const std::string second = exportTo(f->N8, "keep.csv");
    EXPECT_EQ(csvColumns(second).rows.size(), 381u);
    EXPECT_NE(second, first);
}

TEST_F(TalvaneTest, TheCoefficientFileFiltersASoundInIskarelAsSosfilt)
{
    auto* f = start();
    // A band-pass near f = 0.1 with zeros at both ends of the band.
    const Bars s[3] = {{100, 0, 95, 36}, {100, 180, 90, 40}, {80, 150, 85, 32}};
    place(s, 950);
    exportTo(f->N2, "cascade.txt");
    ASSERT_TRUE(harness.takeMessages().isEmpty());

    auto* iskarel = open(iskarel::Form2);
    const auto x = richSound(6000);
    openWav(iskarel->WAV3, x, 8000);
    harness.nextFileName(tempPath("cascade.txt"));
    iskarel->N2->Click();
    iskarel->Button1->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_TRUE(iskarel->cascade);
    ASSERT_EQ(iskarel->cascade->sectionCount, 3);

    // The sections from the pairs, rounded to the eight decimals of the file.
    std::vector<double> params{std::round(f->G * 1e8) / 1e8};
    for (const Bars& b : s) {
        for (double v : {-2 * (b.rz / 100.0) * std::cos(b.tz * pi / 180), (b.rz / 100.0) * (b.rz / 100.0),
                         -2 * (b.rp / 100.0) * std::cos(b.tp * pi / 180), (b.rp / 100.0) * (b.rp / 100.0)})
            params.push_back(std::round(v * 1e8) / 1e8);
    }
    auto py = runPython(
        "from scipy.signal import sosfilt\n"
        "p = inputs[1]\n"
        "sos = np.array([[1.0, p[1+4*k], p[2+4*k], 1.0, p[3+4*k], p[4+4*k]] for k in range(3)])\n"
        "y = np.trunc(p[0] * sosfilt(sos, inputs[0]))\n"
        "outputs.append(((y.astype(np.int64) + 32768) % 65536) - 32768)\n",
        {std::vector<double>(x.begin(), x.end()), params});
    ASSERT_TRUE(py.ok) << py.error;
    expectWithinOneStepWrapped(py.outputs[0], samplesOf(iskarel->outputSamples));
}

TEST_F(TalvaneTest, PicturesOfBothScalesForAPersonToLookAt)
{
    auto* f = start();
    if (const char* dir = std::getenv("DSP_SCREENSHOTS")) {
        const Bars s[3] = {{100, 0, 95, 36}, {100, 180, 90, 40}, {80, 150, 85, 32}};
        place(s, 950);
        grabClient(f).save(QString::fromLocal8Bit(dir) + "/talvane.png");
        f->RadioGroup1->setItemIndex(1);
        grabClient(f).save(QString::fromLocal8Bit(dir) + "/talvane_db.png");
    }
}


}  // namespace
