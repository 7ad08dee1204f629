// Wendaril driven as a user would: the radius and fundamental bars, the
// section count, the typed sampling and notch frequencies, the cursor; then
// the list, the read-outs and the picture, and the two exports. The cascade is
// checked against scipy's sosfreqz, and its coefficient file filters a sound
// in Iskarel as sosfilt does.
#include "wendaril/Unit2.h"
#include "iskarel/Unit2.h"

#include "csv_columns.h"
#include "drawn_text.h"
#include "program_test.h"
#include "python_reference.h"
#include "response_export.h"
#include "signals.h"

#include <QMenu>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using wendaril::Form2;
using namespace testsupport;

namespace {

// Where the boxes lie in the client area.
const QPoint kPlane(10, 10);       // PaintBox7, 310 × 310
const QPoint kAmplitude(350, 310); // PaintBox2, 460 × 220

struct Reference {
    std::vector<double> H, C, D;
    double G = 0;
};

class WendarilTest : public ProgramTest {
protected:
    wendaril::TForm2* start() { return open(Form2); }

    // r as 1 - p/100, f0 as 0.5 - p/200, then the combo box's entry.
    void set(int rPosition, int f0Position, int entry)
    {
        Form2->ScrollBar1->setPosition(rPosition);
        Form2->ScrollBar2->setPosition(f0Position);
        Form2->ComboBox1->setItemIndex(entry);
    }

    // The cascades (r, f0, K) built from their definition and evaluated by
    // sosfreqz: the amplitude G·|H|, the numerator G·Π|C_k| and the
    // denominator Π|D_k| on ω = iπ/500, and the gain that makes H(1) = 1.
    std::vector<Reference> sosfreqz(const std::vector<std::vector<double>>& cascades)
    {
        auto py = runPython(
            "from scipy.signal import sosfreqz\n"
            "for r, f0, K in inputs:\n"
            "    K = int(K)\n"
            "    w = np.arange(501) * np.pi / 500\n"
            "    th = 2 * np.pi * np.arange(1, K + 1) * f0\n"
            "    num = np.column_stack([np.ones(K), -2 * np.cos(th), np.ones(K)])\n"
            "    den = np.column_stack([np.ones(K), -2 * r * np.cos(th), np.full(K, r * r)])\n"
            "    one = np.tile([1.0, 0.0, 0.0], (K, 1))\n"
            "    G = np.prod(den.sum(axis=1) / num.sum(axis=1))\n"
            "    resp = lambda sos: np.abs(sosfreqz(sos, worN=w)[1]) if K else np.ones(501)\n"
            "    outputs += [G * resp(np.hstack([num, den])), G * resp(np.hstack([num, one])),\n"
            "                resp(np.hstack([den, one])), [G]]\n",
            cascades);
        EXPECT_TRUE(py.ok) << py.error;
        std::vector<Reference> out;
        for (std::size_t n = 0; n < cascades.size(); ++n) {
            if (!py.ok)
                out.push_back({std::vector<double>(501), std::vector<double>(501), std::vector<double>(501), 0});
            else
                out.push_back({py.outputs[4 * n], py.outputs[4 * n + 1], py.outputs[4 * n + 2], py.outputs[4 * n + 3][0]});
        }
        return out;
    }

    static void expectClose(const std::array<double, wendaril::kPoints + 1>& got, const std::vector<double>& want, const char* what)
    {
        ASSERT_EQ(want.size(), got.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_NEAR(got[i], want[i], 1e-9 * std::max(1.0, std::fabs(want[i]))) << what << " at " << i;
    }

    std::string exportTo(vcl::TMenuItem* item, const QString& name)
    {
        harness.nextFileName(tempPath(name));
        item->Click();
        const char* extension = item == Form2->N3 ? ".txt" : ".csv";
        return textOf(readBytes(vcl::ChangeFileExt(tempPath(name), extension)));
    }

    static QStringList readOuts()
    {
        return {Form2->Label7->Caption(), Form2->Label8->Caption(), Form2->Label9->Caption()};
    }
};

TEST_F(WendarilTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Wendaril");
    EXPECT_EQ(f->ClientWidth(), 850);
    EXPECT_EQ(f->ClientHeight(), 640);
    EXPECT_EQ(f->PaintBox7->geometry(), QRect(10, 10, 310, 310));
    EXPECT_EQ(f->PaintBox4->geometry(), QRect(350, 20, 460, 100));
    EXPECT_EQ(f->PaintBox1->geometry(), QRect(330, 310, 500, 250));
    // The constructor records the seven boxes and sends one Tab key-up.
    EXPECT_EQ(harness.tabKeyUps(), 1);
    EXPECT_EQ(f->W7, 310.0);
    EXPECT_EQ(f->H2, 220.0);
    EXPECT_EQ(f->W6, 460.0);
    struct Bar { vcl::TScrollBar* bar; int min, max, position; } bars[] = {
        {f->ScrollBar1, 1, 30, 10}, {f->ScrollBar2, 0, 99, 50}, {f->ScrollBar3, 0, 500, 0}};
    for (const Bar& b : bars) {
        EXPECT_EQ(b.bar->Min(), b.min);
        EXPECT_EQ(b.bar->Max(), b.max);
        EXPECT_EQ(b.bar->Position(), b.position);
    }
    EXPECT_EQ(f->ScrollBar1->orientation(), Qt::Vertical);
    EXPECT_EQ(f->ScrollBar1->cursor().shape(), Qt::PointingHandCursor);
    // A drop-down list of an empty entry and 1 .. 20, "1" chosen.
    ASSERT_EQ(f->ComboBox1->count(), 21);
    EXPECT_EQ(f->ComboBox1->itemText(0), "");
    EXPECT_EQ(f->ComboBox1->itemText(20), "20");
    EXPECT_EQ(f->ComboBox1->ItemIndex(), 1);
    EXPECT_FALSE(f->ComboBox1->isEditable());
    EXPECT_EQ(f->Label1->Caption(), "r=0.90");
    EXPECT_EQ(f->Label2->Caption(), "f0=0.25");
    EXPECT_EQ(f->Edit1->Text(), "1");
    EXPECT_EQ(f->Edit2->Text(), "");
    EXPECT_EQ(f->SaveDialog1->Filter, "テキストファイル|*.txt");
    EXPECT_EQ(f->SaveDialog2->Filter, "CSVファイル|*.csv");
    expectMenuPaths({
        {f->N1, "振幅特性保存"}, {f->N3, "フィルタ係数保存"}, {f->N4, "終了"},
        {f->N5, "ヘルプ/使用方法"}, {f->N6, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(WendarilTest, AtStartOneNotchAtAQuarterWithItsListReadOutsAndPicture)
{
    auto* f = start();
    EXPECT_EQ(f->K, 1);
    EXPECT_EQ(itemsOf(f->ListBox1), QStringList({"G=0.905", "a10=1", "a11=0", "a12=1", "b11=0", "b12=0.81"}));
    EXPECT_EQ(readOuts(), QStringList({"f=0,  分子多項式の大きさ  |C(f)|=1.81", "f=0,  分母多項式の大きさ  |D(f)|=1.81",
                                       "f=0,  振幅特性  |H(f)|=1"}));
    const QImage img = grabClient(f);
    // Centre (155, 155), unit radius 124: the zeros at ±j as blue squares,
    // the poles at ±0.9j as red circles, the cursor's point at z = 1 black.
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(150, 28)), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(150, 283)), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(150, 48)), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(150, 262)), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(279, 159)), QColor(Qt::black));
    // The amplitude is 1 at f = 0, at 0.8 of the box: y = 220 - 176.
    EXPECT_GT(countColor(img, QRect(kAmplitude + QPoint(1, 42), QSize(3, 5)), kMaroon), 0);
    // The frequency labels of the amplitude in the outer box (330, 310):
    // v/10 at 0.02·500 + v·460/5, 0.9·250.
    EXPECT_TRUE(showsText(img, QPoint(330 + 10 + 460, 310 + 225), "0.5", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, QPoint(330 + 10 + 92, 310 + 225), "0.1", {.inkOnly = true}));
}

TEST_F(WendarilTest, TheMagnitudesAreSosfreqzOfTheCascade)
{
    auto* f = start();
    struct Case { int rPosition, f0Position, entry, K; } cases[] = {
        {10, 50, 1, 1},   // the start
        {10, 50, 3, 2},   // reduced: the second notch at f = 0.5
        {1, 0, 5, 1},     // f0 = 0.5: one notch whatever the entry
        {30, 70, 3, 3},   // f0 = 0.15, r = 0.7
        {20, 95, 20, 20}, // f0 = 0.025, twenty notches
        {5, 60, 0, 0},    // the empty entry: no section
    };
    std::vector<std::vector<double>> cascades;
    for (const Case& c : cases)
        cascades.push_back({1 - c.rPosition / 100.0, 0.5 - c.f0Position / 200.0, double(c.K)});
    const std::vector<Reference> refs = sosfreqz(cascades);
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        set(c.rPosition, c.f0Position, c.entry);
        SCOPED_TRACE(testing::Message() << "r=" << cascades[n][0] << " f0=" << cascades[n][1] << " entry=" << c.entry);
        EXPECT_EQ(f->K, c.K);
        const Reference& ref = refs[n];
        EXPECT_NEAR(f->cascade.G, ref.G, 1e-12 * ref.G);
        expectClose(f->response.H, ref.H, "H");
        expectClose(f->response.C, ref.C, "C");
        expectClose(f->response.D, ref.D, "D");
        EXPECT_NEAR(f->response.maxC, *std::max_element(ref.C.begin(), ref.C.end()), 1e-9 * f->response.maxC);
        EXPECT_NEAR(f->response.maxD, *std::max_element(ref.D.begin(), ref.D.end()), 1e-9 * f->response.maxD);
    }
}

TEST_F(WendarilTest, TheReducedCountStaysUntilTheComboOrTheFundamentalChanges)
{
    auto* f = start();
    set(10, 50, 3);  // f0 = 0.25: three notches reduce to two
    EXPECT_EQ(f->K, 2);
    const QStringList list = itemsOf(f->ListBox1);
    ASSERT_EQ(list.size(), 11);
    // The second notch at f = 0.5: a double zero at -1, a double pole at -r.
    EXPECT_EQ(list.mid(6), QStringList({"a20=1", "a21=2", "a22=1", "b21=1.8", "b22=0.81"}));
    EXPECT_EQ(f->ComboBox1->ItemIndex(), 3);

    f->ScrollBar2->setPosition(0);  // f0 = 0.5
    EXPECT_EQ(f->K, 1);
    f->ScrollBar1->setPosition(20);  // r keeps the reduced count
    EXPECT_EQ(f->K, 1);
    f->ScrollBar2->setPosition(70);  // f0 = 0.15 re-reads the entry
    EXPECT_EQ(f->K, 3);
    // Section 10 puts its number in the middle of each line.
    set(10, 98, 10);  // f0 = 0.01
    EXPECT_EQ(itemsOf(f->ListBox1).mid(46, 5).first(), "a100=1");
    EXPECT_EQ(f->Label1->Caption(), "r=0.9");  // FloatToStr drops the trailing zero
}

TEST_F(WendarilTest, TheEmptyEntryLeavesTheGainAloneAndFlatCurves)
{
    auto* f = start();
    f->ComboBox1->setItemIndex(0);
    EXPECT_EQ(f->K, 0);
    EXPECT_EQ(itemsOf(f->ListBox1), QStringList({"G=1"}));
    EXPECT_EQ(readOuts(), QStringList({"f=0,  分子多項式の大きさ  |C(f)|=1", "f=0,  分母多項式の大きさ  |D(f)|=1",
                                       "f=0,  振幅特性  |H(f)|=1"}));
    const QImage img = grabClient(f);
    // No roots and no vectors; the legend and the cursor's point remain.
    const QRect plane(kPlane + QPoint(20, 40), QSize(280, 260));
    EXPECT_EQ(countColor(img, plane, Qt::red), 0);
    EXPECT_EQ(countColor(img, plane, Qt::blue), 0);
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(int(0.035 * 310), int(0.045 * 310))), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(279, 159)), QColor(Qt::black));
    // Both polynomial panels read 2 at their top; all curves at 0.8 of the box.
    EXPECT_TRUE(showsText(img, QPoint(335, 26), "2", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, QPoint(335, 166), "2", {.inkOnly = true}));
    EXPECT_GT(countColor(img, QRect(350 + 200, 20 + 19, 1, 3), QColor(Qt::blue)), 0);
    EXPECT_GT(countColor(img, QRect(350 + 200, 160 + 19, 1, 3), QColor(Qt::red)), 0);
    EXPECT_GT(countColor(img, QRect(kAmplitude + QPoint(200, 42), QSize(1, 5)), kMaroon), 0);

    // The file holds the identity: one section that passes the sound through.
    EXPECT_EQ(exportTo(f->N3, "none.txt"), "1\r\n1.000000e+00\r\n1.000000e+00\r\n0.000000e+00\r\n0.000000e+00\r\n"
                                           "0.000000e+00\r\n0.000000e+00\r\n");
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(WendarilTest, TheCursorMovesItsLinesItsPointAndItsReadOuts)
{
    auto* f = start();
    f->Edit1->setText("8000");
    f->Button1->Click();
    EXPECT_EQ(f->fs, 8000);
    EXPECT_EQ(f->Label2->Caption(), "f0=2000");

    f->ScrollBar3->setPosition(250);  // on the notch
    EXPECT_EQ(readOuts(), QStringList({"f=2000,  分子多項式の大きさ  |C(f)|=0", "f=2000,  分母多項式の大きさ  |D(f)|=0.19",
                                       "f=2000,  振幅特性  |H(f)|=0"}));
    QImage img = grabClient(f);
    // The point at +j, over the upper zero; dashed lines at the middle of the
    // three inner boxes.
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(159, 31)), QColor(Qt::black));
    for (int top : {20, 160, 310})
        EXPECT_GT(countColor(img, QRect(350 + 230, top, 1, 100), Qt::black), 30) << top;
    EXPECT_TRUE(showsText(img, QPoint(330 + 10 + 460, 310 + 225), "4000", {.inkOnly = true}));

    f->ScrollBar3->setPosition(500);
    EXPECT_TRUE(f->Label9->Caption().startsWith("f=4000,  振幅特性  |H(f)|=")) << f->Label9->Caption().toStdString();
    img = grabClient(f);
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(31, 159)), QColor(Qt::black));
    // Red vectors from the poles, blue from the zeros, meet at the point:
    // half-way from the upper pole (155, 43.4) to (31, 155).
    EXPECT_GT(countColor(img, QRect(kPlane + QPoint(91, 97), QSize(5, 5)), Qt::red), 0);
}

TEST_F(WendarilTest, TypedFrequenciesAreTakenOrRefusedWithAMessage)
{
    auto* f = start();
    f->Edit1->setText("1000");
    f->Button1->Click();
    f->Edit2->setText("125");  // f0 = 0.125, without touching its label or the count
    f->Button2->Click();
    EXPECT_EQ(f->f0, 0.125);
    EXPECT_EQ(f->Label2->Caption(), "f0=250");
    EXPECT_EQ(f->K, 1);
    EXPECT_TRUE(harness.takeMessages().isEmpty());

    // Only what cannot be computed is refused: fs = 0 (it divides a typed
    // notch frequency), f0 = 0, and fundamentals so close to a whole multiple
    // of fs that the section's gain divides by zero (1e-6/1000 is the
    // normalised 1e-9; 1000 is fs itself).
    const QString fsMessage = "サンプリング周波数には0以外の整数を入力して下さい。";
    const QString f0Message = "ノッチ周波数には0以外の数値を入力して下さい。";
    const QString gainMessage =
        "ノッチ周波数がサンプリング周波数の整数倍（0を含む）に近すぎるため、ノッチの利得を計算できません。";
    struct Case { vcl::TEdit* edit; vcl::TButton* button; const char* text; QString message; } cases[] = {
        {f->Edit1, f->Button1, "0", fsMessage},
        {f->Edit1, f->Button1, "1.5", {}},  // {}: the report of the conversion error
        {f->Edit2, f->Button2, "", {}},
        {f->Edit2, f->Button2, "0", f0Message},
        {f->Edit2, f->Button2, "-0", f0Message},
        {f->Edit2, f->Button2, "1e-6", gainMessage},
        {f->Edit2, f->Button2, "-1e-6", gainMessage},
        {f->Edit2, f->Button2, "1e-300", gainMessage},
        {f->Edit2, f->Button2, "-1000", gainMessage},
        {f->Edit2, f->Button2, "2000", gainMessage},
    };
    const QStringList list = itemsOf(f->ListBox1);
    // The plots: the pole-zero plot and the three panels.
    const QRect planeAndPolynomials(0, 0, 850, 300), amplitudePanel(330, 300, 520, 260);
    const QImage image = grabClient(f);
    const QImage before[] = {image.copy(planeAndPolynomials), image.copy(amplitudePanel)};
    for (const Case& c : cases) {
        c.edit->setText(c.text);
        c.button->Click();
        const QStringList messages = harness.takeMessages();
        ASSERT_EQ(messages.size(), 1) << c.text;
        if (!c.message.isEmpty())
            EXPECT_EQ(messages[0], c.message) << c.text;
        else
            EXPECT_TRUE(messages[0].contains(c.text)) << messages[0].toStdString();
        EXPECT_EQ(f->fs, 1000) << c.text;
        EXPECT_EQ(f->f0, 0.125) << c.text;
    }
    f->Refresh();
    EXPECT_EQ(itemsOf(f->ListBox1), list);
    const QImage after = grabClient(f);
    EXPECT_EQ(after.copy(planeAndPolynomials), before[0]);
    EXPECT_EQ(after.copy(amplitudePanel), before[1]);
    // A fundamental above 0.5 leaves no notch.
    f->Edit2->setText("600");
    f->Button2->Click();
    EXPECT_EQ(f->K, 0);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

// Negative frequencies have no range test: a negative fs mirrors the
// labels and read-outs, a negative f0 places the notches at negative angles.
// Its harmonics are not reduced at f = 0.5; one that falls on a whole
// multiple of fs, where its section's gain divides by zero, ends the count
// before it.
TEST_F(WendarilTest, NegativeFrequenciesAreTakenAndPlaceTheNotchesAtNegativeAngles)
{
    auto* f = start();
    f->Edit1->setText("-8000");
    f->Button1->Click();
    f->Edit2->setText("800");  // f0 = -0.1
    f->Button2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->fs, -8000);
    EXPECT_EQ(f->f0, -0.1);
    EXPECT_EQ(f->Label2->Caption(), "f0=-2000");  // as the f0 at hand stood: 0.25
    f->ScrollBar3->setPosition(100);
    EXPECT_TRUE(f->Label9->Caption().startsWith("f=-800,  振幅特性  |H(f)|=")) << f->Label9->Caption().toStdString();

    // Twelve notches where +0.1 would keep five; the tenth harmonic lies at
    // -fs.
    struct Case { int entry, K; } cases[] = {{3, 3}, {12, 9}};
    std::vector<std::vector<double>> cascades;
    for (const Case& c : cases)
        cascades.push_back({0.9, -0.1, double(c.K)});
    const std::vector<Reference> refs = sosfreqz(cascades);
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        f->ComboBox1->setItemIndex(cases[n].entry);
        SCOPED_TRACE(testing::Message() << "entry " << cases[n].entry);
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        EXPECT_EQ(f->K, cases[n].K);
        EXPECT_NEAR(f->cascade.G, refs[n].G, 1e-12 * refs[n].G);
        expectClose(f->response.H, refs[n].H, "H");
        expectClose(f->response.C, refs[n].C, "C");
        expectClose(f->response.D, refs[n].D, "D");
        // The file holds the sections shown, every number written.
        const std::string text = exportTo(f->N3, "negative.txt");
        EXPECT_EQ(text.substr(0, text.find('\r')), std::to_string(cases[n].K));
        EXPECT_EQ(text.find("inf"), std::string::npos);
        EXPECT_EQ(text.find("nan"), std::string::npos);
        EXPECT_TRUE(harness.takeMessages().isEmpty());
    }
}

TEST_F(WendarilTest, TheAmplitudeExportIsTheLastPaintsResponse)
{
    auto* f = start();
    set(30, 70, 3);
    f->Edit1->setText("44100");  // fs does not reach the file
    f->Button1->Click();
    const Reference ref = sosfreqz({{0.7, 0.15, 3}})[0];
    const std::string text = exportTo(f->N1, "amp");
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    const CsvColumns c = csvColumns(text);
    ASSERT_EQ(ref.H.size(), 501u);
    expectLinearExport(c, ref.H);
    char row[64];
    std::snprintf(row, sizeof row, "%10.8f, %10.8f\r\n", 0.5, f->response.H[500]);
    EXPECT_EQ(text.substr(text.size() - std::strlen(row)), row);

    harness.nextFileName("");
    f->N1->Click();
    harness.nextFileName("");
    f->N3->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"CSVファイルを選択またはファイル名を入力して下さい。",
                                                   "テキストファイルを選択またはファイル名を入力して下さい。"}));
}

TEST_F(WendarilTest, TheCoefficientFileHoldsTheGainAndTheUnscaledSections)
{
    auto* f = start();
    EXPECT_EQ(exportTo(f->N3, "one"), "1\r\n9.050000e-01\r\n1.000000e+00\r\n-1.224647e-16\r\n1.000000e+00\r\n"
                                      "-1.102182e-16\r\n8.100000e-01\r\n");
    set(10, 50, 3);  // the reduced count: two sections
    const std::string two = exportTo(f->N3, "two.txt");
    EXPECT_EQ(two.substr(0, 3), "2\r\n");
    EXPECT_NE(two.find("\r\n1.000000e+00\r\n2.000000e+00\r\n1.000000e+00\r\n1.800000e+00\r\n8.100000e-01\r\n"), std::string::npos);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(WendarilTest, TheCoefficientFileFiltersASoundInIskarelAsSosfilt)
{
    auto* f = start();
    set(15, 70, 3);  // r = 0.85, notches at 0.15, 0.3 and 0.45
    exportTo(f->N3, "notches.txt");
    ASSERT_TRUE(harness.takeMessages().isEmpty());

    auto* iskarel = open(iskarel::Form2);
    const auto x = richSound(6000);
    openWav(iskarel->WAV3, x, 8000);
    harness.nextFileName(tempPath("notches.txt"));
    iskarel->N2->Click();
    iskarel->Button1->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_TRUE(iskarel->cascade);
    ASSERT_EQ(iskarel->cascade->sectionCount, 3);

    // The sections and the gain as the file carries them, read by Python.
    auto py = runPython(
        "from scipy.signal import sosfilt\n"
        "v = [float(t) for t in open(" + ("'" + tempPath("notches.txt").toStdString() + "'") + ").read().split()]\n"
        "K, g = int(v[0]), v[1]\n"
        "sos = np.array([[a0, a1, a2, 1.0, b1, b2] for a0, a1, a2, b1, b2 in np.reshape(v[2:], (K, 5))])\n"
        "y = np.trunc(g * sosfilt(sos, inputs[0]))\n"
        "outputs.append(((y.astype(np.int64) + 32768) % 65536) - 32768)\n",
        {std::vector<double>(x.begin(), x.end())});
    ASSERT_TRUE(py.ok) << py.error;
    expectWithinOneStepWrapped(py.outputs[0], samplesOf(iskarel->outputSamples));
}

}  // namespace
