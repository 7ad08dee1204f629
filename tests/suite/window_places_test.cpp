// Where the two-window programs put their windows on the screen, and which
// stay on top, read from the windows of the running programs: each program is
// started as its entry point starts it, its second window opened with the
// main window's own button.
#include "corvint/Unit1.h"
#include "corvint/Unit2.h"
#include "jestroval/Unit1.h"
#include "jestroval/Unit2.h"
#include "orlavent/Unit1.h"
#include "orlavent/Unit2.h"
#include "selvodan/Unit1.h"
#include "selvodan/Unit2.h"
#include "ui/frame.h"

#include "program_test.h"

#include <QWindow>

#include <optional>

using namespace testsupport;

namespace {

// What a window shows of its place once it is on the screen.
struct Seen {
    QPoint place;      // the frame's top-left corner on the screen
    bool placed;       // the program chose the place (not the desktop)
    bool stayOnTop;    // asked of the desktop for the window
};

struct Expected {
    std::optional<QPoint> place;  // none: the desktop places the window
    bool stayOnTop;
};

Seen seen(vcl::TForm* form)
{
    const QWindow* window = form->windowHandle();
    return {form->frameGeometry().topLeft(), form->testAttribute(Qt::WA_Moved),
            window && window->flags().testFlag(Qt::WindowStaysOnTopHint)};
}

void expectSeen(const char* window, const Seen& got, const Expected& want)
{
    SCOPED_TRACE(window);
    EXPECT_EQ(got.placed, want.place.has_value());
    if (want.place) {
        EXPECT_EQ(got.place, *want.place);
    }
    EXPECT_EQ(got.stayOnTop, want.stayOnTop);
}

struct Program {
    const char* name;
    std::function<int()> startUp;
    std::function<vcl::TForm*()> main;
    std::function<vcl::TForm*()> second;
    std::function<void()> openSecond;  // the main window's button that shows it
    Expected mainWindow, secondWindow;
};

class WindowPlaceTest : public ProgramTest {};

TEST_F(WindowPlaceTest, TwoWindowProgramsOpenWhereTheirFormsPlaceThem)
{
    const Program programs[] = {
        {"Jestroval", [] { return ui::startApplication(jestroval::Form2, jestroval::Form1); },
         [] { return jestroval::Form2; }, [] { return jestroval::Form1; },
         [] {
             // Start asks for an input and a response first.
             jestroval::Form2->ScrollBar1->setPosition(10);
             jestroval::Form2->ScrollBar10->setPosition(10);
             jestroval::Form2->Button1->Click();
         },
         {QPoint(0, 25), false}, {std::nullopt, false}},
        {"Corvint", [] { return ui::startApplication(corvint::Form2, corvint::Form1); },
         [] { return corvint::Form2; }, [] { return corvint::Form1; },
         [] { corvint::Form2->Button3->Click(); },
         {QPoint(0, 0), true}, {QPoint(0, 0), true}},
        {"Selvodan", [] { return ui::startApplication(selvodan::Form1, selvodan::Form2); },
         [] { return selvodan::Form1; }, [] { return selvodan::Form2; },
         [] { selvodan::Form1->Button1->Click(); },
         {QPoint(0, 0), false}, {QPoint(0, 0), false}},
        // A program whose windows the desktop places.
        {"Orlavent", [] { return ui::startApplication(orlavent::Form2, orlavent::Form1); },
         [] { return orlavent::Form2; }, [] { return orlavent::Form1; },
         [] { orlavent::Form2->N8->Click(); },
         {std::nullopt, false}, {std::nullopt, false}},
    };
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        Seen main{}, second{};
        bool secondShown = false;
        const auto result = runProgram(program.startUp, [&] {
            vcl::TForm* first = program.main();
            main = seen(first);
            program.openSecond();
            settle();
            secondShown = program.second()->isVisible();
            second = seen(program.second());
            first->Close();
        });
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(secondShown);
        expectSeen("main window", main, program.mainWindow);
        expectSeen("second window", second, program.secondWindow);
        harness.takeMessages();
        vcl::Application->DestroyForms();
    }
}

}  // namespace
