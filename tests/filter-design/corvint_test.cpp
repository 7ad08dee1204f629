// Corvint driven as a user would: choose the type and the window, move the
// order and edge bars, type a sampling frequency, press Design, then read the
// result window and save from both windows. The taps against scipy's firwin
// with the same window, the amplitude against freqz, and the coefficient file
// filtering a sound in Halvenor as numpy's convolution does.
#include "corvint/Unit1.h"
#include "corvint/Unit2.h"
#include "halvenor/Unit2.h"

#include "caption_fit.h"
#include "csv_columns.h"
#include "drawn_text.h"
#include "fir_file_check.h"
#include "python_reference.h"
#include "response_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using corvint::Form1;
using corvint::Form2;
using namespace testsupport;

namespace {

const QString kUseBandPanel = "BPF・BEFのパネルを使用して下さい";
const QString kUseLowHighPanel = "LPF・HPFのパネルを使用して下さい";

// Where the inner boxes of the result window lie in its client area.
const QPoint kLinearPlot(40, 25);
const QPoint kDbPlot(440, 25);
const QPoint kImpulsePlot(40, 315);

// One design as the user sets it: the radio positions, the order and the
// edges as bar positions (fc for LPF/HPF; fc1 and fc2 for BPF/BEF).
struct Setting {
    int type;    // 0 LPF, 1 HPF, 2 BPF, 3 BEF
    int window;  // 0 rectangular, 1 Hanning, 2 Hamming, 3 Blackman
    int order;
    int edge1;  // position of ScrollBar2 or ScrollBar4
    int edge2;  // position of ScrollBar5
};

class CorvintTest : public FirFileTest {
protected:
    // The two windows as start-up makes them: the design window shown, the
    // result window created hidden after it.
    void start()
    {
        open(Form2);
        vcl::Application->CreateForm(Form1);
    }

    void set(const Setting& s)
    {
        Form2->RadioGroup2->setItemIndex(s.type);
        Form2->RadioGroup1->setItemIndex(s.window);
        if (s.type < 2) {
            Form2->ScrollBar1->setPosition((400 - s.order) / 2);
            Form2->ScrollBar2->setPosition(s.edge1);
        } else {
            Form2->ScrollBar3->setPosition((400 - s.order) / 2);
            // The band opened to its widest first, so that neither edge
            // passes the other on its way.
            Form2->ScrollBar4->setPosition(49);
            Form2->ScrollBar5->setPosition(1);
            Form2->ScrollBar4->setPosition(s.edge1);
            Form2->ScrollBar5->setPosition(s.edge2);
        }
    }

    void design(const Setting& s)
    {
        set(s);
        Form2->Button3->Click();
    }

    // The export through its menu item, the name typed as given; the file
    // written carries the export's extension.
    std::string exportTo(vcl::TMenuItem* item, const QString& name, const char* extension)
    {
        harness.nextFileName(tempPath(name));
        item->Click();
        return textOf(readBytes(vcl::ChangeFileExt(tempPath(name), extension)));
    }

    static std::vector<double> taps() { return Form2->design.taps; }
};

// firwin's arguments for a setting: the normalised edges as the bars give
// them and pass_zero for the type.
std::vector<double> firwinArguments(const std::vector<Setting>& settings)
{
    std::vector<double> a;
    for (const Setting& s : settings)
        a.insert(a.end(), {double(s.type), double(s.window), double(s.order), 0.5 - s.edge1 / 100.0,
                           0.5 - s.edge2 / 100.0});
    return a;
}

const char* const kFirwinScript =
    "from scipy.signal import firwin, freqz\n"
    "names = ['boxcar', 'hann', 'hamming', 'blackman']\n"
    "for t, win, N, e1, e2 in inputs[0].reshape(-1, 5):\n"
    "    t = int(t)\n"
    "    cutoff = e1 if t < 2 else [e1, e2]\n"
    "    h = firwin(int(N) + 1, cutoff, window=names[int(win)], pass_zero=t in (0, 3), scale=False, fs=1.0)\n"
    "    outputs.append(h)\n"
    "    _, H = freqz(h, worN=np.arange(1001) * np.pi / 1000)\n"
    "    outputs.append(np.abs(H))\n";

TEST_F(CorvintTest, StartsWithTheDesignWindowAloneAsLaidOut)
{
    start();
    auto* f = Form2;
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_EQ(f->Caption(), "Corvint");
    EXPECT_EQ(f->ClientWidth(), 490);
    EXPECT_EQ(f->ClientHeight(), 380);
    EXPECT_EQ(Form1->Caption(), "窓関数法によるFIRフィルタの設計");
    EXPECT_EQ(Form1->ClientWidth(), 1000);
    EXPECT_EQ(Form1->ClientHeight(), 550);
    struct Bar { vcl::TScrollBar* bar; int min, max, position; } bars[] = {
        {f->ScrollBar1, 0, 199, 175}, {f->ScrollBar2, 1, 49, 25}, {f->ScrollBar3, 0, 199, 175},
        {f->ScrollBar4, 1, 49, 35}, {f->ScrollBar5, 1, 49, 15},
    };
    for (const Bar& b : bars) {
        EXPECT_EQ(b.bar->Min(), b.min);
        EXPECT_EQ(b.bar->Max(), b.max);
        EXPECT_EQ(b.bar->Position(), b.position);
    }
    const struct { vcl::TLabel* label; const char* text; } labels[] = {
        {f->Label1, "N=50"}, {f->Label2, "fc=0.25"}, {f->Label9, "N=50"}, {f->Label10, "fc1=0.15"},
        {f->Label19, "fc2=0.35"}, {f->Label5, "0.49"}, {f->Label6, "0.01"}, {f->Label3, "400"}, {f->Label4, "2"},
        {f->Label7, "サンプリング周波数"}, {f->Label8, "LPF・HPF"}, {f->Label15, "BPF・BEF"},
    };
    for (const auto& l : labels)
        EXPECT_EQ(l.label->Caption(), QString::fromUtf8(l.text));
    EXPECT_EQ(f->Edit1->Text(), "1");
    EXPECT_EQ(f->Button3->Caption(), "設計");
    EXPECT_EQ(f->Button2->Caption(), "更新");
    EXPECT_EQ(f->RadioGroup2->ItemIndex(), 0);
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 0);
    EXPECT_FALSE(f->designed);
    // Only the result window records its boxes and sends a Tab key-up.
    EXPECT_EQ(harness.tabKeyUps(), 1);
    EXPECT_EQ(Form1->W3, 740.0);
    EXPECT_EQ(Form1->H7, 490.0);
    for (vcl::TForm* form : {static_cast<vcl::TForm*>(Form2), static_cast<vcl::TForm*>(Form1)}) {
        EXPECT_EQ(form->find<vcl::TSaveDialog>("SaveDialog1")->Filter, "テキストファイル|*.txt");
        EXPECT_EQ(form->find<vcl::TSaveDialog>("SaveDialog2")->Filter, "CSVファイル|*.csv");
    }
    expectMenuPaths({
        {f->N4, "振幅特性保存/リニア"}, {f->N5, "振幅特性保存/デシベル"}, {f->N2, "フィルタ係数保存"},
        {f->N1, "終了"}, {f->N7, "ヘルプ/使用方法"}, {f->N8, "ヘルプ/このソフトウェアについて"},
        {Form1->N5, "振幅特性保存/リニア"}, {Form1->N6, "振幅特性保存/デシベル"}, {Form1->N2, "フィルタ係数保存"},
        {Form1->N3, "終了"}, {Form1->N7, "ヘルプ/使用方法"}, {Form1->N8, "ヘルプ/このソフトウェアについて"},
    });
    // The first paint of the design window designed the defaults.
    ASSERT_EQ(f->design.taps.size(), 51u);
    EXPECT_EQ(f->design.half[0], 0.5);
}

TEST_F(CorvintTest, TapsAreFirwinWithTheSameWindowAndAmplitudesAreFreqz)
{
    // Each type with each window, through the radio groups and the bars, at
    // orders from the smallest to the largest.
    std::vector<Setting> settings;
    const Setting types[] = {
        {0, 0, 50, 25, 0}, {1, 0, 2, 1, 0}, {2, 0, 400, 40, 20}, {3, 0, 30, 30, 5},
        {0, 0, 120, 49, 0}, {1, 0, 64, 30, 0}, {2, 0, 8, 45, 40}, {3, 0, 200, 20, 10},
    };
    for (int window = 0; window < 4; ++window) {
        for (Setting s : types) {
            s.window = window;
            settings.push_back(s);
        }
    }
    const auto ref = runPython(kFirwinScript, {firwinArguments(settings)});
    ASSERT_TRUE(ref.ok) << ref.error;
    ASSERT_EQ(ref.outputs.size(), 2 * settings.size());

    start();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const Setting& s = settings[i];
        SCOPED_TRACE("type " + std::to_string(s.type) + " window " + std::to_string(s.window) + " N " +
                     std::to_string(s.order));
        design(s);
        ASSERT_TRUE(harness.takeMessages().isEmpty());
        const auto& h = ref.outputs[2 * i];
        const auto& a = ref.outputs[2 * i + 1];
        ASSERT_EQ(Form2->design.order, s.order);
        ASSERT_EQ(taps().size(), h.size());
        for (std::size_t n = 0; n < h.size(); ++n)
            ASSERT_NEAR(taps()[n], h[n], 1e-15) << n;
        ASSERT_EQ(Form2->design.amplitude.size(), 1001u);
        for (std::size_t k = 0; k <= 1000; ++k) {
            ASSERT_NEAR(Form2->design.amplitude[k], a[k], 1e-12) << k;
            if (a[k] > 1e-12) {
                ASSERT_NEAR(Form2->design.decibels[k], 20 * std::log10(a[k]), 1e-6 + 1e-12 / a[k]) << k;
            }
        }
        // The list shows the same taps, one line each.
        const QStringList lines = itemsOf(Form1->ListBox1);
        ASSERT_EQ(lines.size(), s.order + 1);
        EXPECT_EQ(lines[s.order / 2], "h(" + QString::number(s.order / 2) + ")=" +
                                          vcl::FormatFloat("0.##########", h[std::size_t(s.order / 2)]));
        // Hanning and Blackman windows make the outermost taps 0.
        if (s.window == 1 || s.window == 3) {
            EXPECT_NEAR(taps().front(), 0.0, 1e-17);
            EXPECT_NEAR(taps().back(), 0.0, 1e-17);
        }
    }
}

TEST_F(CorvintTest, TheResultWindowDrawsTheDefaultDesignAndListsItsTaps)
{
    start();
    Form2->Button3->Click();
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(Form2->designed);
    EXPECT_TRUE(Form2->Button3->isEnabled());
    const QStringList lines = itemsOf(Form1->ListBox1);
    ASSERT_EQ(lines.size(), 51);
    EXPECT_EQ(lines[25], "h(25)=0.5");
    EXPECT_EQ(lines[0].section('=', 1), lines[50].section('=', 1));
    EXPECT_EQ(lines[24], "h(24)=" + vcl::FormatFloat("0.##########", 1 / std::numbers::pi));
    double sum = 0;
    for (double h : taps())
        sum += h;
    EXPECT_NEAR(Form2->design.amplitude[0], std::fabs(sum), 1e-15);

    const QImage img = grabClient(Form1);
    // The ideal low-pass outline: level at amplitude 1 (y = 250 - 200) up to
    // x(fc) = 0.25/0.5·340, then down to the bottom, in both plots (the
    // amplitude crosses it at 0.5, y = 150).
    for (QPoint plot : {kLinearPlot, kDbPlot}) {
        EXPECT_EQ(img.pixelColor(plot + QPoint(100, 50)), QColor(Qt::black));
        EXPECT_EQ(img.pixelColor(plot + QPoint(170, 100)), QColor(Qt::black));
        EXPECT_EQ(img.pixelColor(plot + QPoint(170, 220)), QColor(Qt::black));
        EXPECT_NE(img.pixelColor(plot + QPoint(250, 50)), QColor(Qt::black));
    }
    // The amplitude in blue: near 1 in the pass band, near 0 in the stop band.
    EXPECT_GT(countColor(img, QRect(kLinearPlot + QPoint(20, 40), QSize(100, 20)), Qt::blue), 50);
    EXPECT_GT(countColor(img, QRect(kLinearPlot + QPoint(220, 235), QSize(100, 15)), Qt::blue), 50);
    // The centre stem, red and three pixels wide, reaches 0.7·200·0.5 above
    // the zero line at 0.7·200.
    const int centre = int(25 * 740.0 / 50);
    EXPECT_EQ(img.pixelColor(kImpulsePlot + QPoint(centre, 72)), QColor(Qt::red));
    EXPECT_NE(img.pixelColor(kImpulsePlot + QPoint(centre, 66)), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(kImpulsePlot + QPoint(centre + 1, 100)), QColor(Qt::red));
    // The edge name and the half sampling frequency under the plots.
    EXPECT_TRUE(showsText(img, QPoint(10 + int(0.07 * 400 + 170), 10 + int(0.95 * 280)), "fc", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, QPoint(10 + int(0.9 * 400), 10 + int(0.95 * 280)), "0.5", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, QPoint(410 + int(0.9 * 400), 10 + int(0.95 * 280)), "0.5", {.inkOnly = true}));
    // The tap indices stand at the bottom edge of their box, moved up just
    // enough to show whole between the plot and the box's edge.
    EXPECT_EQ(textShownWhole(img.copy(QRect(770, 515, 40, 15)), kFace, "50", 8), "");
    EXPECT_EQ(textShownWhole(img.copy(QRect(395, 515, 30, 15)), kFace, "25", 8), "");
    // The tap indices, whose usual place at 0.95 of their box's height
    // would cut off their bottom rows, stand whole just above its edge, in
    // their columns.
    const QRect impulseBox(10, 300, 800, 230);
    for (auto [fx, index] : {std::pair{0.96, "50"}, std::pair{0.49, "25"}, std::pair{0.03, "0"}}) {
        const QPoint usual(10 + int(fx * 800), 300 + int(0.95 * 230));
        const QImage drawn = drawnText(index, {.points = 8, .inkOnly = true});
        bool whole = false;
        for (int up = 0; up <= drawn.height() && !whole; ++up)
            whole = showsText(img, usual - QPoint(0, up), index, {.points = 8, .inkOnly = true});
        EXPECT_TRUE(whole) << index;
    }
}

TEST_F(CorvintTest, BandDesignsDrawBothEdgesAndTakeTheOrderFromTheirOwnPanel)
{
    start();
    // The LPF/HPF order bar at 100 first; the band-pass takes N from the
    // BPF/BEF panel's bar, still at 50.
    Form2->ScrollBar1->setPosition(150);
    Form2->RadioGroup2->setItemIndex(2);
    Form2->Button3->Click();
    EXPECT_EQ(Form2->design.order, 50);
    EXPECT_EQ(Form2->design.weights.size(), 26u);
    const QImage img = grabClient(Form1);
    // Edges at 0.15 and 0.35: x = 102 and 238 of 340, give or take the
    // rounding of the edge.
    for (int x : {102, 238})
        EXPECT_EQ(countColor(img, QRect(kLinearPlot + QPoint(x - 1, 200), QSize(2, 1)), Qt::black), 1) << x;
    EXPECT_TRUE(showsText(img, QPoint(10 + int(0.07 * 400 + 0.15 / 0.5 * 340), 10 + int(0.95 * 280)), "fc1",
                          {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, QPoint(10 + int(0.07 * 400 + 0.35 / 0.5 * 340), 10 + int(0.95 * 280)), "fc2",
                          {.inkOnly = true}));
    // The band-stop's outline runs level from both ends to the edges.
    Form2->RadioGroup2->setItemIndex(3);
    Form2->Button3->Click();
    const QImage stop = grabClient(Form1);
    EXPECT_EQ(stop.pixelColor(kLinearPlot + QPoint(300, 50)), QColor(Qt::black));
    EXPECT_EQ(stop.pixelColor(kLinearPlot + QPoint(50, 50)), QColor(Qt::black));
    EXPECT_NE(stop.pixelColor(kLinearPlot + QPoint(170, 50)), QColor(Qt::black));
}

TEST_F(CorvintTest, BarsOfTheOtherPanelOnlyShowWhichPanelToUse)
{
    start();
    auto* f = Form2;
    f->ScrollBar1->setPosition(100);
    f->ScrollBar2->setPosition(10);
    EXPECT_EQ(f->Label1->Caption(), "N=200");
    EXPECT_EQ(f->Label2->Caption(), "fp=0.4");
    EXPECT_EQ(f->fc, 0.5 - 0.1);
    f->ScrollBar3->setPosition(150);
    EXPECT_EQ(harness.takeMessages(), QStringList({kUseLowHighPanel}));
    EXPECT_EQ(f->Label9->Caption(), "N=50");

    f->RadioGroup2->setItemIndex(3);
    f->ScrollBar1->setPosition(10);
    f->ScrollBar2->setPosition(30);
    EXPECT_EQ(harness.takeMessages(), QStringList({kUseBandPanel, kUseBandPanel}));
    EXPECT_EQ(f->N, 200);
    EXPECT_EQ(f->Label1->Caption(), "N=200");
    EXPECT_EQ(f->Label2->Caption(), "fp=0.4");
    EXPECT_EQ(f->ScrollBar1->Position(), 10);  // the bar keeps its new place
    f->ScrollBar3->setPosition(190);
    EXPECT_EQ(f->Label9->Caption(), "N=20");

    // An edge of the band panel moved while LPF is shown: the message, and
    // the edge changes all the same.
    f->RadioGroup2->setItemIndex(0);
    f->ScrollBar4->setPosition(45);
    EXPECT_EQ(harness.takeMessages(), QStringList({kUseLowHighPanel}));
    EXPECT_EQ(f->Label10->Caption(), "fc1=0.05");
    f->ScrollBar5->setPosition(2);
    EXPECT_EQ(harness.takeMessages(), QStringList({kUseLowHighPanel}));
    EXPECT_EQ(f->Label19->Caption(), "fc2=0.48");
}

TEST_F(CorvintTest, AnEdgeThatReachesTheOtherSnapsToTheNearestValidPlaceWithOneMessage)
{
    start();
    auto* f = Form2;
    f->RadioGroup2->setItemIndex(2);
    const QString lower = "fc1はfc2より小さい値に設定して下さい";
    const QString upper = "fc2はfc1より大きい値に設定して下さい";
    struct Case {
        int fc1Position, fc2Position;  // where the edges stand first
        bool moveLower;                // which bar the user then moves
        int to;                        // and where
        int snapped;                   // where it comes to rest
        const char* label;
    } cases[] = {
        {35, 15, true, 10, 16, "fc1=0.34"},   // fc1 up past fc2 = 0.35
        {35, 15, true, 15, 16, "fc1=0.34"},   // fc1 onto fc2
        {35, 15, false, 40, 34, "fc2=0.16"},  // fc2 down past fc1 = 0.15
        {40, 38, true, 20, 39, "fc1=0.11"},   // fc2 = 0.12: the lower edge stays below it
        {12, 10, false, 30, 11, "fc2=0.39"},  // fc1 = 0.38: the upper edge stays above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Widest first, so that both places can be reached.
        f->ScrollBar4->setPosition(49);
        f->ScrollBar5->setPosition(1);
        f->ScrollBar4->setPosition(c.fc1Position);
        f->ScrollBar5->setPosition(c.fc2Position);
        ASSERT_TRUE(harness.takeMessages().isEmpty());
        (c.moveLower ? f->ScrollBar4 : f->ScrollBar5)->setPosition(c.to);
        EXPECT_EQ(harness.takeMessages(), QStringList({c.moveLower ? lower : upper}));
        EXPECT_EQ((c.moveLower ? f->ScrollBar4 : f->ScrollBar5)->Position(), c.snapped);
        EXPECT_EQ((c.moveLower ? f->Label10 : f->Label19)->Caption(), QString::fromUtf8(c.label));
        EXPECT_LT(f->fc1, f->fc2);
    }
}

TEST_F(CorvintTest, UpdateRescalesTheEdgesAndKeepsTheDesign)
{
    start();
    auto* f = Form2;
    f->Button3->Click();
    const auto before = taps();

    f->Edit1->setText("8000");
    f->Button2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_TRUE(f->Button2->isEnabled());
    EXPECT_EQ(f->fs, 8000.0);
    EXPECT_EQ(f->fc, 2000.0);
    EXPECT_EQ(f->Label2->Caption(), "fp=2000");
    for (vcl::TLabel* l : {f->Label5, f->Label13, f->Label20})
        EXPECT_EQ(l->Caption(), "3920");
    for (vcl::TLabel* l : {f->Label6, f->Label14, f->Label21})
        EXPECT_EQ(l->Caption(), "80");
    EXPECT_EQ(f->Label10->Caption(), "fp1=1200");
    EXPECT_EQ(f->Label19->Caption(), "fp2=2800");
    // The bars keep their places; moving one gives the edge in Hz.
    EXPECT_EQ(f->ScrollBar2->Position(), 25);
    f->ScrollBar2->setPosition(30);
    EXPECT_EQ(f->Label2->Caption(), "fp=1600");
    f->ScrollBar2->setPosition(25);

    f->Button3->Click();
    EXPECT_EQ(taps(), before);
    // The right-hand frequency label reads fs/2; the CSV still runs to 0.5.
    const QImage img = grabClient(Form1);
    EXPECT_TRUE(showsText(img, QPoint(10 + int(0.9 * 400), 10 + int(0.95 * 280)), "4000", {.inkOnly = true}));
    const CsvColumns csv = csvColumns(exportTo(Form1->N5, "hz", ".csv"));
    ASSERT_EQ(csv.x.size(), 1001u);
    EXPECT_EQ(csv.x.back(), 0.5);

    // Back to 1: the read-outs truncate to 0.
    f->Edit1->setText("1");
    f->Button2->Click();
    EXPECT_EQ(f->Label2->Caption(), "fp=0");
    EXPECT_EQ(f->Label5->Caption(), "0");
    EXPECT_EQ(f->Label6->Caption(), "0");
    EXPECT_DOUBLE_EQ(f->fc, 0.25);
}

TEST_F(CorvintTest, UpdateRefusesATextThatIsNotAPositiveNumberAndStaysUsable)
{
    start();
    auto* f = Form2;
    for (const char* text : {"abc", "", "0", "-8000", "1e-320"}) {
        SCOPED_TRACE(text);
        f->Edit1->setText(text);
        f->Button2->Click();
        const QStringList m = harness.takeMessages();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(f->Button2->isEnabled());
        EXPECT_EQ(f->fs, 1.0);
        EXPECT_EQ(f->fc, 0.25);
        EXPECT_EQ(f->fc1, 0.15);
        EXPECT_EQ(f->fc2, 0.35);
        EXPECT_EQ(f->Label2->Caption(), "fc=0.25");
    }
    // Read-outs keep all their digits while seven fit their column, and
    // take a short exponent form beyond, so that they never run across the
    // next read-out.
    f->Edit1->setText("39999996");
    f->Button2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->Label2->Caption(), "fp=9999999");
    f->Edit1->setText("1e20");
    f->Button2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->Label2->Caption(), "fp=2.5E19");
    EXPECT_EQ(f->Label5->Caption(), "4.9E19");
    f->Edit1->setText("1e300");
    f->Button2->Click();
    EXPECT_EQ(f->Label2->Caption(), "fp=2.5E299");
    EXPECT_EQ(f->Label10->Caption(), "fp1=1.5E299");
    f->Button3->Click();
    EXPECT_EQ(f->design.half[0], 0.5);
}

TEST_F(CorvintTest, TheCoefficientFileHoldsTheOrderAndTheSymmetricTaps)
{
    start();
    design({2, 2, 40, 40, 20});
    const std::string file = exportTo(Form2->N2, "taps", ".txt");
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    std::string expected = "40\r\n";
    for (double h : taps()) {
        char line[40];
        std::snprintf(line, sizeof line, "%e\r\n", h);
        expected += line;
    }
    EXPECT_EQ(file, expected);
    // 42 lines; line 2 (h[0]) equals line 42 (h[40]); line 22 holds c[0].
    QStringList lines = QString::fromStdString(file).split("\r\n");
    lines.removeLast();
    ASSERT_EQ(lines.size(), 42);
    EXPECT_EQ(lines[1], lines[41]);
    EXPECT_EQ(lines[21], QString::asprintf("%e", 2 * 0.3 - 2 * 0.1));
    // The result window writes the same file.
    EXPECT_EQ(exportTo(Form1->N2, "again.txt", ".txt"), file);
}

TEST_F(CorvintTest, TheAmplitudeExportsOfBothWindowsWriteTheDesignsRows)
{
    // A Blackman low-pass of order 400 falls far below -100 dB: the exported
    // decibels keep their values, the plot clips them at its bottom.
    const std::vector<Setting> s = {{0, 3, 400, 30, 0}};
    const auto ref = runPython(kFirwinScript, {firwinArguments(s)});
    ASSERT_TRUE(ref.ok) << ref.error;
    start();
    design(s[0]);
    const std::string linear = exportTo(Form2->N4, "lin.txt", ".csv");  // the extension is replaced
    const std::string decibel = exportTo(Form2->N5, "db", ".csv");
    EXPECT_EQ(exportTo(Form1->N5, "lin2", ".csv"), linear);
    EXPECT_EQ(exportTo(Form1->N6, "db2", ".csv"), decibel);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    const CsvColumns d = csvColumns(decibel);
    ASSERT_EQ(ref.outputs[1].size(), 1001u);
    // Deep in the stop band the two sums differ by their rounding.
    expectAmplitudeExports(csvColumns(linear), d, ref.outputs[1],
                           {.decibels = [](double r) { return 1e-6 + 1e-13 / r; }});
    EXPECT_LT(*std::min_element(d.y.begin(), d.y.end()), -120);
    char row[64];
    std::snprintf(row, sizeof row, "%10.8f, %10.8f\r\n", 0.5, Form2->design.amplitude[1000]);
    EXPECT_EQ(linear.substr(linear.size() - std::strlen(row)), row);
    // The stop band stays within the bottom row of the dB plot.
    const QImage img = grabClient(Form1);
    EXPECT_EQ(countColor(img, QRect(kDbPlot + QPoint(250, 0), QSize(90, 249)), Qt::blue), 0);
}

TEST_F(CorvintTest, ExportsAlwaysWriteTheLastDesignNotTheCurrentBars)
{
    start();
    Form2->Button3->Click();
    const std::string shown = exportTo(Form1->N2, "first", ".txt");
    const std::string shownCsv = exportTo(Form1->N5, "first", ".csv");
    // The order and the window change, but no design runs: the files, the
    // list and the drawing stay with the design of order 50.
    Form2->ScrollBar1->setPosition(100);
    Form2->RadioGroup1->setItemIndex(3);
    EXPECT_EQ(exportTo(Form2->N2, "second", ".txt"), shown);
    EXPECT_EQ(exportTo(Form2->N4, "second", ".csv"), shownCsv);
    EXPECT_EQ(itemsOf(Form1->ListBox1).size(), 51);
    // The next design replaces all of it at once.
    Form2->Button3->Click();
    const std::string next = exportTo(Form1->N2, "third", ".txt");
    EXPECT_EQ(next.substr(0, 5), "200\r\n");
    EXPECT_EQ(itemsOf(Form1->ListBox1).size(), 201);
    EXPECT_EQ(Form2->design.window, dsp::WindowKind::blackman);
}

TEST_F(CorvintTest, TheCoefficientFileFiltersASoundInHalvenorAsNumpyConvolve)
{
    start();
    design({3, 2, 60, 30, 10});  // band-stop 0.2 .. 0.4, Hamming
    exportTo(Form2->N2, "bef.txt", ".txt");
    ASSERT_TRUE(harness.takeMessages().isEmpty());

    // The taps as the file carries them, seven significant digits.
    std::vector<double> written;
    for (double h : taps())
        written.push_back(std::strtod(QString::asprintf("%e", h).toLatin1().constData(), nullptr));
    expectHalvenorFiltersAsConvolve(tempPath("bef.txt"), 60, written);
}

TEST_F(CorvintTest, TheResultWindowHidesAndComesBackWithTheNextDesign)
{
    start();
    Form2->Button3->Click();
    Form1->N3->Click();
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_TRUE(Form2->isVisible());
    Form2->ScrollBar1->setPosition(195);
    Form2->Button3->Click();
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(itemsOf(Form1->ListBox1).size(), 11);
    Form2->N1->Click();
    EXPECT_FALSE(Form2->isVisible());
}

}  // namespace
