// What the screen really shows. The other tests read windows as their widgets
// render themselves offscreen; here every program runs on an X display (the
// Xvfb that tools/test.sh starts), does its first paint and one typical
// action, and each of its windows, grabbed from the screen, must agree with
// what its widgets render. Where no display answers, the tests say why and
// are skipped.
#include "abrostel/Unit1.h"
#include "belvarin/Unit2.h"
#include "brisquel/Unit2.h"
#include "cindravel/Unit1.h"
#include "corvint/Unit1.h"
#include "corvint/Unit2.h"
#include "dellomar/Unit2.h"
#include "dorvelin/Unit2.h"
#include "elsmarth/Unit2.h"
#include "estrabel/Unit2.h"
#include "fardolin/Unit1.h"
#include "fenwara/Unit1.h"
#include "fenwara/Unit2.h"
#include "gostrel/Unit2.h"
#include "grevalin/Unit2.h"
#include "halvenor/Unit2.h"
#include "hostavel/Unit2.h"
#include "ilvanter/Unit2.h"
#include "iskarel/Unit2.h"
#include "jestroval/Unit1.h"
#include "jestroval/Unit2.h"
#include "jovantis/Unit1.h"
#include "jovantis/Unit2.h"
#include "kestrova/Unit2.h"
#include "korvandel/Unit2.h"
#include "lestravin/Unit1.h"
#include "lumbrecht/Unit2.h"
#include "mirvastel/Unit1.h"
#include "morvadel/Unit2.h"
#include "nestavir/Unit2.h"
#include "norvelak/Unit1.h"
#include "ombrevin/Unit2.h"
#include "orlavent/Unit1.h"
#include "orlavent/Unit2.h"
#include "pastrovel/Unit1.h"
#include "pelmarick/Unit2.h"
#include "quenvary/Unit2.h"
#include "quillomar/Unit1.h"
#include "rendavik/Unit2.h"
#include "rostaval/Unit2.h"
#include "salverin/Unit1.h"
#include "selvodan/Unit1.h"
#include "selvodan/Unit2.h"
#include "talvane/Unit2.h"
#include "tarnevik/Unit2.h"
#include "tovarelle/Unit1.h"
#include "ulvestra/Unit1.h"
#include "varnholt/Unit2.h"
#include "wendaril/Unit2.h"
#include "xelbrun/Unit2.h"
#include "yostrane/Unit2.h"
#include "zemvorin/Unit2.h"

#include "program_test.h"
#include "real_display.h"
#include "signals.h"
#include "ui/frame.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

using namespace testsupport;
using vcl::TForm;

namespace {

class ScreenTest : public ProgramTest {
protected:
    // Large smoothed glyphs (Abrostel's circled step numbers) were seen to
    // blend up to 20 levels apart; a missing or stale drawing differs by
    // far more.
    static constexpr int kBlend = 32;

    void SetUp() override
    {
        const QString missing = realDisplayMissing();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        // The pointer stays in the screen's far corner, off every window.
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    }

    // The client area of a window as the X server holds it, once the
    // program has handled what the server sent (exposures, repaints) and two
    // grabs in a row agree.
    static QImage onScreen(TForm* form)
    {
        form->raise();
        QImage last;
        for (int i = 0; i < 150; ++i) {
            QApplication::processEvents();
            QThread::msleep(15);
            QApplication::processEvents();
            if (!form->windowHandle() || !form->windowHandle()->isExposed())
                continue;
            const QImage now = grabFromScreen(form);
            if (now == last)
                return now;
            last = now;
        }
        ADD_FAILURE() << form->objectName().toStdString() << ": the screen did not settle";
        return last;
    }

    // The same at this very moment, with no event handled first.
    static QImage grabFromScreen(TForm* form)
    {
        QWidget* client = form->clientArea();
        const QPoint at = client->mapTo(form, QPoint(0, 0));
        return form->screen()
            ->grabWindow(form->winId(), at.x(), at.y(), client->width(), client->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The window on the screen against what its widgets render. The
    // pointer's picture and a text caret may differ; nothing else.
    void expectScreenAgrees(TForm* form, const char* when)
    {
        SCOPED_TRACE(form->objectName().toStdString() + " " + when);
        const QImage screen = onScreen(form);
        const QImage widgets = grabNow(form);
        ASSERT_EQ(screen.size(), widgets.size());
        QWidget* client = form->clientArea();
        QRegion allowed(QRect(client->mapFromGlobal(QCursor::pos()) - QPoint(4, 4), QSize(40, 40)));
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()); edit && edit->window() == form) {
            const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(-2, -2, 2, 2);
            allowed += QRect(edit->mapTo(client, caret.topLeft()), caret.size());
        }
        int differing = 0;
        QRect bounds;
        for (int y = 0; y < screen.height(); ++y) {
            const auto* s = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
            const auto* w = reinterpret_cast<const QRgb*>(widgets.constScanLine(y));
            for (int x = 0; x < screen.width(); ++x) {
                // Smoothed text blends a few levels differently into the
                // screen's opaque buffer than into a grab; a drawing that is
                // missing or stale differs by far more.
                if (std::abs(qRed(s[x]) - qRed(w[x])) <= kBlend && std::abs(qGreen(s[x]) - qGreen(w[x])) <= kBlend
                    && std::abs(qBlue(s[x]) - qBlue(w[x])) <= kBlend)
                    continue;
                if (allowed.contains(QPoint(x, y)))
                    continue;
                ++differing;
                bounds |= QRect(x, y, 1, 1);
            }
        }
        if (differing > 0) {
            QTemporaryDir keep(QDir::tempPath() + "/screen-test-XXXXXX");
            keep.setAutoRemove(false);
            screen.save(keep.filePath("screen.png"));
            widgets.save(keep.filePath("widgets.png"));
            ADD_FAILURE() << differing << " pixels differ from what the widgets render, within (" << bounds.x()
                          << ", " << bounds.y() << ") " << bounds.width() << " x " << bounds.height()
                          << "; both pictures are in " << keep.path().toStdString();
        }
    }

    // Every window of the program that is on the screen.
    void expectEveryWindowAgrees(const char* when)
    {
        for (TForm* form : vcl::Application->Forms()) {
            if (form->isVisible())
                expectScreenAgrees(form, when);
        }
    }

public:
    // The typical actions of the table below, as a user does them.
    void openSound(vcl::TMenuItem* command) { openWav(command, richSound(16000), 8000); }
    // A new problem of an exercise: drawn from a clock that has moved on.
    void newProblem(vcl::TMenuItem* command)
    {
        harness.setClock(424242);
        command->Click();
    }
    // The IIR designers' dialog: the values typed, then "設計".
    template <class Dialog>
    static void typeAndDesign(Dialog* d)
    {
        d->Edit5->setText("1");
        d->Edit1->setText("0.1");
        d->Edit2->setText("1");
        d->Edit3->setText("1.414214");
        d->Edit4->setText("1");
        d->Button1->Click();
    }
    static void troughClick(TForm* form)
    {
        auto bars = form->findChildren<vcl::TScrollBar*>();
        ASSERT_FALSE(bars.isEmpty()) << form->objectName().toStdString() << " has no scroll bar";
        std::sort(bars.begin(), bars.end(), [](auto* a, auto* b) {
            return a->objectName().size() != b->objectName().size() ? a->objectName().size() < b->objectName().size()
                                                                     : a->objectName() < b->objectName();
        });
        vcl::TScrollBar* bar = bars.front();
        bar->triggerAction(bar->Position() < bar->Max() ? QAbstractSlider::SliderPageStepAdd
                                                        : QAbstractSlider::SliderPageStepSub);
    }
};

// One program: how it starts and what a user does first.
struct Program {
    const char* name;
    std::function<int()> start;
    std::function<void(ScreenTest&)> act;
};

std::ostream& operator<<(std::ostream& out, const Program& p) { return out << p.name; }

// Starts the program with its real message loop; once its main window is up,
// checks every window of it after the first paint and after the action, then
// closes the main window.
class ProgramScreenTest : public ScreenTest, public ::testing::WithParamInterface<Program> {
protected:
    void run(const Program& p, const std::function<void()>& afterAction = {})
    {
        const auto ended = runProgram(p.start, [&] {
            TForm* main = vcl::Application->MainForm();
            ASSERT_NE(main, nullptr);
            const QImage before = onScreen(main);
            expectEveryWindowAgrees("after the first paint");
            p.act(*this);
            expectEveryWindowAgrees("after the action");
            EXPECT_NE(onScreen(main), before) << "the action changed nothing on the main window";
            if (afterAction)
                afterAction();
            for (const QString& m : harness.takeMessages())
                std::cout << p.name << " showed: " << m.toStdString() << "\n";
            vcl::Application->MainForm()->Close();
        });
        EXPECT_TRUE(ended.has_value()) << "the program did not end when its main window closed";
    }
};

// A sound program's first action: a WAV file opened from its menu.
#define SOUND(ns, form, command)                                                                  \
    Program                                                                                       \
    {                                                                                             \
        #ns, [] { return ui::startApplication(ns::form); }, [](ScreenTest& t) { t.openSound(ns::form->command); } \
    }
// A plot program's: a click in the trough of its first scroll bar.
#define BAR(ns, ...)                                                                               \
    Program                                                                                        \
    {                                                                                              \
        #ns, [] { return ui::startApplication(__VA_ARGS__); },                                    \
            [](ScreenTest&) { ScreenTest::troughClick(vcl::Application->MainForm()); }              \
    }

std::vector<Program> everyProgram()
{
    return {
        // The first design of Jovantis draws the four plot panels.
        {"jovantis", [] { return ui::startApplication(jovantis::Form1, jovantis::Form2); },
         [](ScreenTest&) { jovantis::Form1->Button1->Click(); }},
        SOUND(varnholt, Form2, WAV2),
        SOUND(brisquel, Form2, WAV2),
        SOUND(dellomar, Form2, WAV2),
        SOUND(dorvelin, Form2, WAV1),
        SOUND(halvenor, Form2, WAV3),
        SOUND(iskarel, Form2, WAV3),
        SOUND(kestrova, Form2, WAV1),
        SOUND(tarnevik, Form2, WAV2),
        SOUND(xelbrun, Form2, WAV2),
        SOUND(estrabel, Form2, WAV2),
        SOUND(fardolin, Form1, WAV1),
        SOUND(gostrel, Form2, WAV2),
        SOUND(lumbrecht, Form2, WAV2),
        SOUND(morvadel, Form2, WAV2),
        SOUND(nestavir, Form2, N6),
        SOUND(pelmarick, Form2, WAV2),
        BAR(belvarin, belvarin::Form2),
        BAR(elsmarth, elsmarth::Form2),
        BAR(grevalin, grevalin::Form2),
        BAR(ilvanter, ilvanter::Form2),
        BAR(jestroval, jestroval::Form2, jestroval::Form1),
        BAR(lestravin, lestravin::Form1),
        BAR(ombrevin, ombrevin::Form2),
        BAR(pastrovel, pastrovel::Form1),
        BAR(rendavik, rendavik::Form2),
        BAR(rostaval, rostaval::Form2),
        BAR(salverin, salverin::Form1),
        BAR(talvane, talvane::Form2),
        BAR(yostrane, yostrane::Form2),
        BAR(zemvorin, zemvorin::Form2),
        {"tovarelle", [] { return ui::startApplication(tovarelle::Form1); },
         [](ScreenTest& t) { t.newProblem(tovarelle::Form1->N2); }},  // a new problem
        {"abrostel", [] { return ui::startApplication(abrostel::Form1); },
         [](ScreenTest& t) { t.newProblem(abrostel::Form1->N2); }},
        {"mirvastel", [] { return ui::startApplication(mirvastel::Form1); },
         [](ScreenTest& t) { t.newProblem(mirvastel::Form1->N2); }},
        {"quenvary", [] { return ui::startApplication(quenvary::Form2); },
         [](ScreenTest& t) { t.newProblem(quenvary::Form2->N7); }},
        // The IIR designers: the design dialog opened from the viewer, and a design.
        {"fenwara", [] { return ui::startApplication(fenwara::Form2, fenwara::Form1); },
         [](ScreenTest&) {
             fenwara::Form2->N8->Click();
             ScreenTest::typeAndDesign(fenwara::Form1);
         }},
        {"orlavent", [] { return ui::startApplication(orlavent::Form2, orlavent::Form1); },
         [](ScreenTest&) {
             orlavent::Form2->N8->Click();
             ScreenTest::typeAndDesign(orlavent::Form1);
         }},
        {"selvodan", [] { return ui::startApplication(selvodan::Form1, selvodan::Form2); },
         [](ScreenTest&) {
             ScreenTest::troughClick(selvodan::Form1);
             selvodan::Form1->Button1->Click();  // the list window
         }},
        BAR(cindravel, cindravel::Form1),
        BAR(corvint, corvint::Form2, corvint::Form1),
        BAR(hostavel, hostavel::Form2),
        BAR(korvandel, korvandel::Form2),
        BAR(norvelak, norvelak::Form1),
        BAR(quillomar, quillomar::Form1),
        BAR(ulvestra, ulvestra::Form1),
        BAR(wendaril, wendaril::Form2),
    };
}

// Jovantis's first design: before the design the panels show the window's
// face alone; after it the screen shows all four plots, as the widgets do.
TEST_F(ProgramScreenTest, JovantisFirstDesignReachesTheScreen)
{
    run(everyProgram().front(), [this] {
        const QImage screen = onScreen(jovantis::Form1);
        for (vcl::TPaintBox* plot : {jovantis::Form1->PaintBox2, jovantis::Form1->PaintBox6,
                                     jovantis::Form1->PaintBox4, jovantis::Form1->PaintBox8}) {
            const QRect area(plot->mapTo(jovantis::Form1->clientArea(), QPoint(0, 0)), plot->size());
            EXPECT_GT(inkedPixels(screen, area), 100) << plot->objectName().toStdString() << " is blank on the screen";
        }
    });
}

// Varnholt's analysis never sleeps: while it runs, the screen shows the
// columns done so far and the progress mark, not only when it ends.
struct AnalysisOnScreen {
    struct Grab {
        int columnsDone;
        bool mark;
    };
    std::vector<Grab> grabs;  // those showing part of the columns done
    int flushes = 0;
    double seconds = 0;
};

class VarnholtScreenTest : public ScreenTest {
protected:
    AnalysisOnScreen watchAnalysis(varnholt::TForm2* f, int sampleCount)
    {
        openWav(f->WAV2, richSound(sampleCount), 44100);
        onScreen(f);
        QWidget* client = f->clientArea();
        const auto areaOf = [&](QWidget* w) { return QRect(w->mapTo(client, QPoint(0, 0)), w->size()); };
        const QRect strip = areaOf(f->PaintBox6);
        const QRect cells = areaOf(f->PaintBox5);

        // Each time drawing is brought to the screen during the analysis, the
        // screen holds what the previous time brought.
        struct Watch : QObject {
            std::function<void()> onFlush;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint && onFlush)
                    onFlush();
                return false;
            }
        } watch;
        AnalysisOnScreen seen;
        const int row = cells.top() + cells.height() / 2;
        // A grab is slow next to a flush: one every few milliseconds at most.
        auto lastGrab = std::chrono::steady_clock::time_point{};
        watch.onFlush = [&] {
            ++seen.flushes;
            if (std::chrono::steady_clock::now() - lastGrab < std::chrono::milliseconds(3))
                return;
            const QImage now = grabFromScreen(f);
            lastGrab = std::chrono::steady_clock::now();
            int columnsDone = 0;
            for (int x = cells.left() + 1; x < cells.right(); ++x)
                columnsDone += now.pixelColor(x, row) != QColor(Qt::white) ? 1 : 0;
            if (columnsDone > 0 && columnsDone < cells.width() - 20)
                seen.grabs.push_back({columnsDone, countColor(now, strip, QColor(Qt::blue)) > 0});
        };
        f->liveOverlay()->installEventFilter(&watch);
        const auto start = std::chrono::steady_clock::now();
        f->Button1->Click();
        seen.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        f->liveOverlay()->removeEventFilter(&watch);
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        return seen;
    }
};

// A minute of sound at the usual rate: the columns advance on the screen, at a
// bounded rate of screen updates, tens of milliseconds apart.
TEST_F(VarnholtScreenTest, ShowsItsProgressWhileTheAnalysisRuns)
{
    auto* f = open(varnholt::Form2);
    const AnalysisOnScreen seen = watchAnalysis(f, 60 * 44100);
    std::cout << "analysis of 60 s: " << seen.seconds << " s, " << seen.flushes << " screen updates while it ran\n";
    ASSERT_GE(seen.grabs.size(), 2u) << "the screen did not show the columns advance during the analysis";
    // A pixel column holds about ten analysis columns: on a loaded machine
    // two updates can fall within one.
    for (std::size_t i = 1; i < seen.grabs.size(); ++i)
        EXPECT_GE(seen.grabs[i].columnsDone, seen.grabs[i - 1].columnsDone) << "update " << i;
    EXPECT_GT(seen.grabs.back().columnsDone, seen.grabs.front().columnsDone);
    EXPECT_LE(seen.flushes, 2 * int(seen.seconds / 0.04) + 4);
    expectScreenAgrees(f, "after the analysis");
}

// The progress mark spans two columns; on a sound short enough for it to be
// at least a pixel wide, the screen shows it with the columns done (not at
// every update: it is cleared and drawn again for each column). The
// screen is brought up to date more often here, for this shorter work.
TEST_F(VarnholtScreenTest, TheProgressMarkReachesTheScreen)
{
    auto* f = open(varnholt::Form2);
    vcl::testing::setLiveFlushInterval(std::chrono::milliseconds(2));
    const AnalysisOnScreen seen = watchAnalysis(f, 3 * 44100);
    vcl::testing::setLiveFlushInterval(std::chrono::milliseconds(0));
    ASSERT_GE(seen.grabs.size(), 2u) << "the screen did not show the columns advance during the analysis";
    const auto marked = std::count_if(seen.grabs.begin(), seen.grabs.end(), [](const auto& g) { return g.mark; });
    std::cout << "analysis of 3 s: " << seen.flushes << " screen updates, " << seen.grabs.size()
              << " grabs with part of the columns, " << marked << " with the mark\n";
    EXPECT_GT(marked, 0) << "no update showed the progress mark";
    expectScreenAgrees(f, "after the analysis");
}

TEST_P(ProgramScreenTest, TheScreenShowsWhatTheWidgetsDraw) { run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgramScreenTest, ::testing::ValuesIn(everyProgram()),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

}  // namespace
