// The exports of the plot programs before there is anything to export: each
// export command (and each switch that needs a design) answers with the
// program's own message asking for a design or a move first, and asks for no
// file name. One table over the programs, since the check is the same for
// each; the commands, the state before them and the message are each
// program's own.
#include "corvint/Unit1.h"
#include "corvint/Unit2.h"
#include "fenwara/Unit1.h"
#include "fenwara/Unit2.h"
#include "jovantis/Unit1.h"
#include "jovantis/Unit2.h"
#include "rostaval/Unit2.h"
#include "talvane/Unit2.h"
#include "yostrane/Unit2.h"
#include "zemvorin/Unit2.h"

#include "program_test.h"
#include "shown_windows.h"

#include <functional>
#include <vector>

using namespace testsupport;

namespace {

struct ExportGuard {
    const char* name;
    std::function<void()> open;  // the windows, as the program's start-up opens them
    // What the user does first that still leaves nothing to export (where it
    // could seem to), with what it must have done.
    std::function<void()> before;
    std::function<std::vector<vcl::TMenuItem*>()> commands;
    QString message;
    // What the refused commands must have left as it was.
    std::function<void()> after = {};
};

void PrintTo(const ExportGuard& g, std::ostream* os) { *os << g.name; }

std::vector<ExportGuard> exportGuards()
{
    using Items = std::vector<vcl::TMenuItem*>;
    std::vector<ExportGuard> g;
    // The pole-zero viewers: a bar moved to where it already stands.
    g.push_back({"Yostrane", [] { shown(yostrane::Form2); }, [] { yostrane::Form2->ScrollBar5->setPosition(100); },
                 [] { return Items{yostrane::Form2->N2, yostrane::Form2->N7, yostrane::Form2->N8}; },
                 "極・零点，ゲインを動かして，振幅特性を調整して下さい。"});
    g.push_back({"Zemvorin", [] { shown(zemvorin::Form2); }, [] { zemvorin::Form2->ScrollBar6->setPosition(100); },
                 [] { return Items{zemvorin::Form2->N2, zemvorin::Form2->N7, zemvorin::Form2->N8}; },
                 "フィルタ係数を動かして，振幅特性を調整して下さい。"});
    // Another scale and a typed frequency are no move of a bar.
    g.push_back({"Talvane", [] { shown(talvane::Form2); },
                 [] {
                     talvane::Form2->RadioGroup1->setItemIndex(1);
                     talvane::Form2->Edit1->setText("100");
                     talvane::Form2->Button1->Click();
                 },
                 [] { return Items{talvane::Form2->N2, talvane::Form2->N7, talvane::Form2->N8}; },
                 "極・零点，ゲインを動かして，周波数特性を調整して下さい。"});
    // Taps moved away and back to zero.
    g.push_back({"Rostaval", [] { shown(rostaval::Form2); },
                 [] {
                     rostaval::Form2->ScrollBar4->setPosition(40);
                     rostaval::Form2->ScrollBar4->setPosition(0);
                     EXPECT_EQ(rostaval::Form2->adjusted, 1);
                 },
                 [] { return Items{rostaval::Form2->N3, rostaval::Form2->N6}; },
                 "インパルス応答を動かして，周波数特性を調整して下さい。"});
    // The designers before their first design.
    g.push_back({"Jovantis", [] { shownWith(jovantis::Form1, jovantis::Form2); }, [] {},
                 [] { return Items{jovantis::Form1->N2, jovantis::Form1->N4, jovantis::Form1->N5, jovantis::Form1->N6}; },
                 jovantis::kNoDesignMessage});
    // Both windows' exports.
    g.push_back({"Corvint", [] { shownWith(corvint::Form2, corvint::Form1); }, [] {},
                 [] {
                     return Items{corvint::Form2->N2, corvint::Form2->N4, corvint::Form2->N5,
                                  corvint::Form1->N2, corvint::Form1->N5, corvint::Form1->N6};
                 },
                 "設計ボタンでフィルタを設計して下さい。"});
    // The exports and the switches of the markers and of the analog curve.
    g.push_back({"Fenwara", [] { shownWith(fenwara::Form2, fenwara::Form1); }, [] {},
                 [] {
                     auto* f = fenwara::Form2;
                     return Items{f->N1, f->N3, f->N4, f->N13, f->N11, f->N12, f->N6, f->N7, f->N3dB1, f->N3dB2};
                 },
                 "フィルタ設計メニューでフィルタを設計して下さい。",
                 [] {
                     EXPECT_EQ(fenwara::Form2->flags.showAnalog, 0);
                     EXPECT_EQ(fenwara::Form2->flags.showCutoffMarker, 0);
                 }});
    return g;
}

class ExportGuardTest : public ProgramTest, public ::testing::WithParamInterface<ExportGuard> {};

TEST_P(ExportGuardTest, EveryCommandAnswersWithTheMessageAndAsksNoFileName)
{
    const ExportGuard& g = GetParam();
    g.open();
    g.before();
    const auto commands = g.commands();
    for (vcl::TMenuItem* item : commands)
        item->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(qsizetype(commands.size()), g.message));
    EXPECT_EQ(harness.pendingFileNames(), 0);
    if (g.after)
        g.after();
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ExportGuardTest, ::testing::ValuesIn(exportGuards()),
                         [](const ::testing::TestParamInfo<ExportGuard>& info) { return std::string(info.param.name); });

}  // namespace
