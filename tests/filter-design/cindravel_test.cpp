// Cindravel driven as a user would: set the pole radius, the pole frequency
// and the cursor with the scroll bars, read the labels, the legend, the marks
// and curves of the picture, and save the group delay and the impulse
// response; the responses are checked against scipy's freqz, group_delay and
// lfilter, and the peak of the group delay against its closed form.
#include "cindravel/Unit1.h"

#include "csv_columns.h"
#include "drawn_text.h"
#include "platform/text.h"
#include "program_test.h"
#include "python_reference.h"
#include "response_export.h"

#include <QFile>
#include <QMenu>

#include <cmath>
#include <cstdio>
#include <numbers>

using cindravel::Form1;
using namespace testsupport;

namespace {

constexpr double pi = std::numbers::pi;

// Where the boxes lie in the client area.
const QPoint kLegend(0, 10), kPlane(10, 50);
// Each plot has an outer box and an inner one 30 pixels right and down. Axis labels and titles are
// looked up from the outer corner, curves and cursor lines from the inner one.
const QPoint kDelayOuter(250, 0), kDelay(280, 30);
const QPoint kMagnitudeOuter(700, 0), kMagnitude(730, 30);
const QPoint kImpulse(280, 355);
constexpr double W3 = 450, H3 = 310, W4 = 390, H4 = 260, H8 = 260, W6 = 840, H6 = 180;
// Pixels per unit of the z-plane: 57.5. The plane is 4R = 230 pixels wide with the origin at 2R,
// so it reaches from -2 to 2 and holds even the farthest zero, 1/0.72 = 1.39.
constexpr double R = 230 / 4.0;

// Qt::green is (0, 255, 0), so the stems need a colour of their own for the pixel counts.
const QColor kGreen(0, 128, 0);

class CindravelTest : public ProgramTest {
protected:
    cindravel::TForm1* start() { return open(Form1); }

    // r = (100 - p1)/100, f0 = (50 - p2)/100.
    void set(int p1, int p2)
    {
        // Both bars run against their values: position 1 gives the largest radius, 0.99, and
        // position 28 the smallest, 0.72.
        Form1->ScrollBar1->setPosition(p1);
        Form1->ScrollBar2->setPosition(p2);
    }

    struct Reference {
        // The fields stand in the order in which the script appends its outputs. The first two
        // hold 501 points each, the impulse response 51 samples.
        std::vector<double> magnitude, groupDelay, impulse;
    };
    // The all-pass section of radius r at f0 by scipy, on ω = i·π/500.
    std::vector<Reference> scipy(const std::vector<std::pair<double, double>>& settings)
    {
        // The pairs go over as one flat list, which the script folds back into rows of two, so a
        // single Python run serves all settings.
        std::vector<double> flat;
        for (const auto& [r, f0] : settings)
            flat.insert(flat.end(), {r, f0});
        // The numerator is the denominator reversed, which makes the section all-pass. For r = 0.9
        // and f0 = 0.25, a is about [1, 0, 0.81] and b about [0.81, 0, 1]: the magnitude is 1
        // everywhere and the first impulse sample is r².
        auto py = runPython(
            "from scipy.signal import freqz, group_delay, lfilter\n"
            "w = np.arange(501) * np.pi / 500\n"
            "for r, f0 in inputs[0].reshape(-1, 2):\n"
            "    a = [1.0, -2 * r * np.cos(2 * np.pi * f0), r * r]\n"
            "    b = a[::-1]\n"
            "    outputs.append(np.abs(freqz(b, a, worN=w)[1]))\n"
            "    outputs.append(group_delay((b, a), w=w)[1])\n"
            "    x = np.zeros(51); x[0] = 1\n"
            "    outputs.append(lfilter(b, a, x))\n",
            {flat});
        // An ASSERT would not compile here, as it returns without a value. When Python fails, the
        // loop below is skipped and the entries stay empty.
        EXPECT_TRUE(py.ok) << py.error;
        std::vector<Reference> out(settings.size());
        // Three outputs belong to each setting, so setting 2 takes outputs 6, 7 and 8.
        for (std::size_t i = 0; py.ok && i < out.size(); ++i)
            out[i] = {py.outputs[3 * i], py.outputs[3 * i + 1], py.outputs[3 * i + 2]};
        return out;
    }

    std::string exportTo(vcl::TMenuItem* item, const QString& name)
    {
        // The name must be queued before the click, because the export asks for it while the click
        // is handled. Reading back under .csv also checks that a typed extension such as .txt is
        // replaced.
        harness.nextFileName(tempPath(name));
        item->Click();
        return textOf(readBytes(vcl::ChangeFileExt(tempPath(name), ".csv")));
    }

    // Pixels of a colour in a small square about a point of the client area.
    int around(const QImage& img, QPointF p, QColor colour, int half = 2)
    {
        // With half = 2 the square is 5 by 5, so a count of 25 means it is completely filled with
        // the colour.
        return countColor(img, QRect(int(p.x()) - half, int(p.y()) - half, 2 * half + 1, 2 * half + 1), colour);
    }
};

TEST_F(CindravelTest, StartsAtRadiusPointNineAndAQuarterAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Cindravel");
    EXPECT_EQ(f->ClientWidth(), 1150);
    EXPECT_EQ(f->ClientHeight(), 570);
    EXPECT_EQ(harness.tabKeyUps(), 1);
    EXPECT_EQ(f->R, R);
    EXPECT_EQ(f->W6, W6);
    EXPECT_EQ(f->PaintBox6->geometry(), QRect(280, 355, 840, 180));
    EXPECT_EQ(f->ScrollBar3->geometry(), QRect(10, 300, 230, 17));
    // These ranges keep r within 0.72 to 0.99 and f0 within 0.01 to 0.49, so the poles stay inside
    // the unit circle and off the real axis.
    struct Bar { vcl::TScrollBar* bar; int min, max, position; } bars[] = {
        {f->ScrollBar1, 1, 28, 10}, {f->ScrollBar2, 1, 49, 25}, {f->ScrollBar3, 0, 180, 0}};
    for (const Bar& b : bars) {
        EXPECT_EQ(b.bar->Min(), b.min);
        EXPECT_EQ(b.bar->Max(), b.max);
        EXPECT_EQ(b.bar->Position(), b.position);
    }
    EXPECT_EQ(f->ScrollBar1->orientation(), Qt::Vertical);
    EXPECT_EQ(f->ScrollBar2->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f->Label1->Caption(), "r=0.9");
    EXPECT_EQ(f->Label2->Caption(), "f0=0.25");
    // Taken in this order, the labels give the values at the two ends of the radius bar, then at
    // those of the frequency bar.
    EXPECT_EQ(QStringList({f->Label3->Caption(), f->Label5->Caption(), f->Label4->Caption(), f->Label6->Caption()}),
              QStringList({"0.99", "0.72", "0.49", "0.01"}));
    EXPECT_EQ(f->SaveDialog1->Filter, "CSVファイル|*.csv");
    expectMenuPaths({
        {f->N3, "群遅延特性保存"}, {f->N4, "インパルス応答保存"}, {f->N2, "終了"},
        {f->N5, "ヘルプ/使用方法"}, {f->N6, "ヘルプ/このソフトウェアについて"}});

    // The legends of the start: radius 0.9 and 1/0.9, angle 90°.
    const QImage img = grabClient(f);
    EXPECT_TRUE(showsText(img, kLegend + QPoint(27, 1), "極　0.9∠±90°", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, kLegend + QPoint(27, 17), "零点　1.11∠±90°", {.inkOnly = true}));
    // The delay peak at r = 0.9 is 19 + 0.053 = 19.05, and the axis is labelled with the scale
    // above it, 20.
    EXPECT_TRUE(showsText(img, kDelayOuter + QPoint(4, 24), "20", {.points = 10, .inkOnly = true}));
    EXPECT_TRUE(showsText(img, kDelayOuter + QPoint(189, 6), "群遅延特性", {.points = 12, .inkOnly = true}));
    EXPECT_TRUE(showsText(img, kMagnitudeOuter + QPoint(9, 74), "1", {.points = 10, .inkOnly = true}));
}

TEST_F(CindravelTest, ScrollBarsSetRadiusFrequencyAndTheirReadOuts)
{
    auto* f = start();
    // The first two cases are opposite corners of the bar ranges; the third lies between them.
    struct Case { int p1, p2; const char* r; const char* f0; } cases[] = {
        {1, 1, "r=0.99", "f0=0.49"}, {28, 49, "r=0.72", "f0=0.01"}, {17, 3, "r=0.83", "f0=0.47"}};
    for (const Case& c : cases) {
        set(c.p1, c.p2);
        EXPECT_EQ(f->Label1->Caption(), c.r);
        EXPECT_EQ(f->Label2->Caption(), c.f0);
        EXPECT_DOUBLE_EQ(f->b1, -2 * f->r * std::cos(2 * pi * (50 - c.p2) / 100.0));
        EXPECT_DOUBLE_EQ(f->b2, f->r * f->r);
    }
    f->ScrollBar3->setPosition(45);
    EXPECT_EQ(f->psi, 45);
}

TEST_F(CindravelTest, ResponsesAreFreqzGroupDelayAndLfilterOfTheSection)
{
    auto* f = start();
    const std::vector<std::pair<int, int>> positions = {{10, 25}, {1, 25}, {28, 49}, {1, 1}, {17, 37}, {5, 12}};
    std::vector<std::pair<double, double>> settings;
    for (const auto& [p1, p2] : positions)
        settings.push_back({(100 - p1) / 100.0, (50 - p2) / 100.0});
    const auto reference = scipy(settings);
    for (std::size_t c = 0; c < positions.size(); ++c) {
        SCOPED_TRACE(c);
        set(positions[c].first, positions[c].second);
        const Reference& ref = reference[c];
        for (int i = 0; i <= 500; ++i) {
            ASSERT_NEAR(f->mag[i], 1.0, 1e-12) << i;
            ASSERT_NEAR(f->mag[i], ref.magnitude[i], 1e-12) << i;
            // The tolerance grows with the delay: near the peak of about 199 at r = 0.99 it is
            // 2e-7, while below 1 it stays at 1e-9.
            ASSERT_NEAR(f->gd[i], ref.groupDelay[i], 1e-9 * std::max(1.0, ref.groupDelay[i])) << i;
        }
        for (int n = 0; n < 51; ++n)
            ASSERT_NEAR(f->h[n], ref.impulse[n], 1e-12) << n;
        EXPECT_EQ(f->h[0], f->r * f->r);
        // An all-pass section keeps the energy of the unit impulse, so the squares of its samples
        // add up to 1 and none can exceed 1 in size.
        for (double v : f->h)
            ASSERT_LE(std::fabs(v), 1.0);
    }
}

TEST_F(CindravelTest, TheGroupDelayPeaksAtThePoleFrequencyAsTheClosedFormSays)
{
    auto* f = start();
    // The peaks are about 6.31, 9.11, 19.05, 39.03 and 199.005, each just below the scale expected
    // for it.
    struct Case { int p1; const char* scale; } cases[] = {{28, "7"}, {20, "10"}, {10, "20"}, {5, "40"}, {1, "200"}};
    for (const Case& c : cases) {
        set(c.p1, 25);
        const double r = f->r;
        // At its own angle a pole contributes (1 + r)/(1 - r). Its conjugate adds (1 - r)/(1 + r)
        // only because at f0 = 0.25 it lies exactly 180° away, so this form does not hold for
        // other frequencies. Index 250 of the 500 steps up to π is that angle, π/2.
        const double peak = (1 + r) / (1 - r) + (1 - r) / (1 + r);
        EXPECT_NEAR(f->gd[250], peak, 1e-9 * peak) << r;
        for (double v : f->gd)
            ASSERT_LE(v, f->gd[250] + 1e-9);
        // The scale above the peak labels the axis.
        EXPECT_TRUE(showsText(grabClient(f), kDelayOuter + QPoint(4, 24), c.scale,
                              {.points = 10, .inkOnly = true})) << c.scale;
    }
    // Relies on the last case above having left r at 0.99: 1.99/0.01 + 0.01/1.99 = 199.005.
    EXPECT_NEAR(f->gd[250], 199.005, 0.001);
}

TEST_F(CindravelTest, PolesZerosAndCursorStandOnTheirRays)
{
    auto* f = start();
    set(20, 40);  // r = 0.8, f0 = 0.1: the rays at ±36°
    const QImage img = grabClient(f);
    EXPECT_TRUE(showsText(img, kLegend + QPoint(27, 1), "極　0.8∠±36°", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, kLegend + QPoint(27, 17), "零点　1.25∠±36°", {.inkOnly = true}));
    const QPointF centre = QPointF(kPlane) + QPointF(2 * R, 2 * R);
    const double t = 36 * pi / 180;
    for (int sign : {1, -1}) {
        // Window y grows downwards, hence the minus: sign = 1 is the upper mark. From the centre
        // (125, 165) the upper pole, 46 pixels out at 36°, falls near (162.2, 138.0).
        const QPointF pole = centre + QPointF(0.8 * R * std::cos(t), -sign * 0.8 * R * std::sin(t));
        const QPointF zero = centre + QPointF(R / 0.8 * std::cos(t), -sign * R / 0.8 * std::sin(t));
        // the dotted lines from the cursor end on the upper marks
        EXPECT_GE(around(img, pole, Qt::red), sign > 0 ? 20 : 25) << sign;
        EXPECT_GE(around(img, zero, Qt::blue), sign > 0 ? 20 : 25) << sign;
    }
    // The cursor at 0° and at 180°: a black square on the real axis, at the
    // right and at the left end of the unit circle.
    EXPECT_EQ(around(img, centre + QPointF(R, 0), Qt::black), 25);
    f->ScrollBar3->setPosition(180);
    const QImage left = grabClient(f);
    EXPECT_EQ(around(left, centre + QPointF(-R, 0), Qt::black), 25);
    // Only a completely filled square counts as the cursor, so other black pixels at this place
    // are allowed.
    EXPECT_LT(around(left, centre + QPointF(R, 0), Qt::black), 25);
}

TEST_F(CindravelTest, TheCursorDrawsDottedVerticalsOnBothResponses)
{
    auto* f = start();
    // Counts black pixels in one column of a plot, leaving out the top and bottom rows where the
    // frame runs; 258 rows remain.
    auto dots = [&](const QImage& img, QPoint box, int x) {
        return countColor(img, QRect(box.x() + x, box.y() + 1, 1, int(H4) - 2), Qt::black);
    };
    const QImage before = grabClient(f);
    // Column 195 is the middle of the 390 pixels and so belongs to 90°. With the cursor still at
    // 0° it must be empty, which shows that the dots counted later come from the cursor.
    EXPECT_EQ(dots(before, kDelay, 195), 0);
    f->ScrollBar3->setPosition(90);
    const QImage img = grabClient(f);
    for (QPoint box : {kDelay, kMagnitude}) {
        EXPECT_GT(dots(img, box, 195), 40);
        EXPECT_LT(dots(img, box, 195), 200);  // dotted, not solid
    }
    // At 0° and at 180° they stand on the left and right edges, on the
    // frames: nothing black inside the boxes.
    for (int psi : {0, 180}) {
        f->ScrollBar3->setPosition(psi);
        const QImage edge = grabClient(f);
        for (QPoint box : {kDelay, kMagnitude})
            EXPECT_EQ(countColor(edge, QRect(box + QPoint(1, 1), QSize(int(W4) - 2, int(H4) - 2)), Qt::black), 0)
                << psi;
    }
}

TEST_F(CindravelTest, TheMagnitudeIsAFlatLineAndTheStemsFollowTheImpulseResponse)
{
    auto* f = start();
    for (int p2 : {25, 3, 44}) {
        set(1, p2);
        const QImage img = grabClient(f);
        // Two pixels wide at y = 0.2·H8 = 52: rows 51..52 or 52..53, never
        // a step between.
        int rows[4] = {};
        // Counts the blue pixels of each of the four rows over 386 columns, keeping two columns
        // clear of the frame on either side.
        for (int x = 2; x < 388; ++x)
            for (int y = 50; y < 54; ++y)
                rows[y - 50] += img.pixelColor(kMagnitude + QPoint(x, y)) == QColor(Qt::blue);
        EXPECT_EQ(rows[0], 0) << p2;
        // Row 52 is covered in every column. The second row of the line may lie above or below it,
        // but blue in both would mean a step somewhere along the line.
        EXPECT_EQ(rows[3] == 0 || rows[1] == 0, true) << p2;
        EXPECT_EQ(rows[2], 386) << p2;
        // Each of the first 26 samples as a green stem from the axis.
        const double dx = (W6 - 60) / 25, a = 0.8 * H6 / 2;
        // The spacing is 780/25 = 31.2 pixels, so the stems run from x = 40 to x = 820. A sample
        // of 1 is 72 pixels high.
        for (int n = 0; n < 26; ++n) {
            const int x = int(40 + n * dx);
            // For n = 0 at r = 0.99 the sample is 0.9801, so the tip is int(90 - 70.57) = 19 and
            // the stem is 71 pixels long. A negative sample puts the tip below the axis at 90.
            const int tip = int(H6 / 2 - a * f->h[n]);
            // Stems shorter than 3 pixels are passed over, since the strip checked below is 2
            // pixels shorter and would be empty.
            const int length = std::abs(tip - int(H6 / 2));
            if (length < 3)
                continue;
            const int top = std::min(tip, int(H6 / 2));
            // Both ends of the strip are left out, so that rounding of the tip or the axis by a
            // pixel does not matter.
            EXPECT_GE(countColor(img, QRect(kImpulse.x() + x, kImpulse.y() + top + 1, 1, length - 2), kGreen),
                      length - 2)
                << n;
            // Two rows a little above the upper end must hold no green, so a stem drawn too high
            // fails as well.
            EXPECT_EQ(countColor(img, QRect(kImpulse.x() + x, kImpulse.y() + top - 4, 1, 2), kGreen), 0) << n;
        }
    }
}

TEST_F(CindravelTest, ExportsWriteTheLastPaintsGroupDelayAndImpulseResponse)
{
    auto* f = start();
    set(3, 38);
    const auto ref = scipy({{0.97, 0.12}})[0];
    const std::string delay = exportTo(f->N3, "delay");
    const std::string impulse = exportTo(f->N4, "impulse.txt");
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    const CsvColumns d = csvColumns(delay), h = csvColumns(impulse);
    ASSERT_EQ(d.rows.size(), 501u);
    ASSERT_EQ(h.rows.size(), 51u);
    // Stops here if scipy delivered nothing, before its values are compared row by row.
    ASSERT_EQ(ref.groupDelay.size(), 501u);
    // Eight decimals round by up to 5e-9; the part that grows with the delay covers the difference
    // between the two computations.
    expectLinearExport(d, ref.groupDelay, {.linear = [](double r) { return 5e-9 + 1e-10 * r; }});
    for (int n = 0; n < 51; ++n) {
        ASSERT_EQ(h.x[n], n);
        ASSERT_NEAR(h.y[n], ref.impulse[n], 5e-9);
    }
    char row[64];
    std::snprintf(row, sizeof row, "%10.8f, %10.8f\r\n", 0.5, f->gd[500]);
    EXPECT_EQ(delay.substr(delay.size() - std::strlen(row)), row);
    std::snprintf(row, sizeof row, "%d, %10.8f\r\n", 0, f->h[0]);
    EXPECT_EQ(impulse.substr(0, std::strlen(row)), row);
    // A literal independent of the program's own arrays: 0.97² = 0.9409. The 14 characters end
    // with the carriage return.
    EXPECT_EQ(impulse.substr(0, 14), "0, 0.94090000\r");

    // A cancel: the message, nothing written, the earlier file kept.
    harness.nextFileName("");
    // An empty file name stands for a cancelled dialog.
    f->N3->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"CSVファイルを選択またはファイル名を入力して下さい。"}));
    EXPECT_EQ(textOf(readBytes(tempPath("delay.csv"))), delay);
    // A file that cannot be created is reported, not claimed as saved.
    harness.nextFileName(tempPath("missing/impulse.csv"));
    f->N4->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"CSVファイルを保存できませんでした。"}));
    EXPECT_FALSE(QFile::exists(tempPath("missing/impulse.csv")));
}

}  // namespace
