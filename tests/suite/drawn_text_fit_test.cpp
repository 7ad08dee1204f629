// Every text that the plot programs write on their pictures shows whole: at
// the start, with every bar at its minimum and at its maximum, and at typed
// extremes, each text lies inside its box, clear of the inner plot box it
// labels (and of any other control over the box), and clear of every other
// text.
#include "belvarin/Unit2.h"
#include "elsmarth/Unit2.h"
#include "grevalin/Unit2.h"
#include "ilvanter/Unit2.h"
#include "jestroval/Unit1.h"
#include "jestroval/Unit2.h"
#include "lestravin/Unit1.h"
#include "ombrevin/Unit2.h"
#include "pastrovel/Unit1.h"
#include "rendavik/Unit2.h"
#include "rostaval/Unit2.h"
#include "salverin/Unit1.h"
#include "talvane/Unit2.h"
#include "tovarelle/Unit1.h"
#include "yostrane/Unit2.h"
#include "zemvorin/Unit2.h"
#include "abrostel/Unit1.h"
#include "cindravel/Unit1.h"
#include "corvint/Unit1.h"
#include "corvint/Unit2.h"
#include "fenwara/Unit1.h"
#include "fenwara/Unit2.h"
#include "hostavel/Unit2.h"
#include "jovantis/Unit1.h"
#include "jovantis/Unit2.h"
#include "korvandel/Unit2.h"
#include "mirvastel/Unit1.h"
#include "norvelak/Unit1.h"
#include "orlavent/Unit1.h"
#include "orlavent/Unit2.h"
#include "quenvary/Unit2.h"
#include "quillomar/Unit1.h"
#include "selvodan/Unit1.h"
#include "selvodan/Unit2.h"
#include "ulvestra/Unit1.h"
#include "wendaril/Unit2.h"
#include "drawn_text_fit.h"
#include "program_test.h"

#include "platform/controls.h"

#include <QSet>

#include <functional>
#include <vector>

using namespace testsupport;

namespace {

using Forms = std::vector<vcl::TForm*>;

template <class F>
vcl::TForm* shown(F*& global)
{
    vcl::Application->CreateForm(global);
    global->show();
    return global;
}

// A setting of a program's window reached as a user would (bars, typed
// values, buttons).
struct Setting {
    const char* name;
    std::function<void()> apply;
};

struct PlotProgram {
    const char* name;
    std::function<Forms()> open;  // its windows, the main one first
    std::vector<Setting> typed;   // typed extremes and settings of its own
};

void allBars(const Forms& forms, bool maximum)
{
    for (vcl::TForm* form : forms)
        for (auto* bar : form->findChildren<vcl::TScrollBar*>())
            bar->setPosition(maximum ? bar->Max() : bar->Min());
}

// A value typed into a field and confirmed with its button.
void typeInto(vcl::TEdit* edit, vcl::TButton* button, const char* text)
{
    edit->setText(QString::fromUtf8(text));
    button->Click();
}

// Wendaril's notches: their count, then r and f0 through their bars.
void notches(int count, int rBar, int f0Bar)
{
    auto* f = wendaril::Form2;
    f->ComboBox1->setItemIndex(count);
    f->ScrollBar1->setPosition(rBar);
    f->ScrollBar2->setPosition(f0Bar);
}

std::vector<PlotProgram> plotPrograms()
{
    return {
        {"Belvarin", [] { return Forms{shown(belvarin::Form2)}; }, {}},
        {"Elsmarth", [] { return Forms{shown(elsmarth::Form2)}; }, {}},
        {"Grevalin", [] { return Forms{shown(grevalin::Form2)}; }, {}},
        {"Ilvanter", [] { return Forms{shown(ilvanter::Form2)}; }, {}},
        {"Jestroval", [] { return Forms{shown(jestroval::Form2), shown(jestroval::Form1)}; },
         {{"y8 of x all 100 and h at ±0.33/0.67", [] {
              auto* f = jestroval::Form2;
              const int hs[] = {-33, 67, 33, -67, -33, 67, 33, -67, -33};
              for (int k = 0; k < 9; ++k) {
                  f->findChild<vcl::TScrollBar*>(QStringLiteral("ScrollBar%1").arg(k + 1))->setPosition(-100);
                  f->findChild<vcl::TScrollBar*>(QStringLiteral("ScrollBar%1").arg(k + 10))->setPosition(hs[k]);
              }
              f->Button1->Click();
              for (int k = 0; k < 8; ++k)
                  jestroval::Form1->Button3->Click();
          }}}},
        {"Lestravin", [] { return Forms{shown(lestravin::Form1)}; }, {}},
        {"Ombrevin", [] { return Forms{shown(ombrevin::Form2)}; },
         {{"fs 1e-320", [] { typeInto(ombrevin::Form2->Edit1, ombrevin::Form2->Button2, "1e-320"); }}}},
        {"Pastrovel", [] { return Forms{shown(pastrovel::Form1)}; }, {}},
        {"Rendavik", [] { return Forms{shown(rendavik::Form2)}; }, {}},
        {"Rostaval", [] { return Forms{shown(rostaval::Form2)}; },
         {{"fs 1e-320", [] { typeInto(rostaval::Form2->Edit1, rostaval::Form2->Button1, "1e-320"); }}}},
        {"Salverin", [] { return Forms{shown(salverin::Form1)}; },
         {{"fs 1.9", [] { salverin::Form1->ScrollBar1->setPosition(81); }},
          {"fs 1.1", [] { salverin::Form1->ScrollBar1->setPosition(89); }}}},
        {"Talvane", [] { return Forms{shown(talvane::Form2)}; }, {}},
        {"Tovarelle", [] { return Forms{shown(tovarelle::Form1)}; }, {}},
        {"Yostrane", [] { return Forms{shown(yostrane::Form2)}; },
         {{"G 2, Rz 2, Rp 0.99, θp 180°", [] {
              auto* f = yostrane::Form2;
              f->ScrollBar6->setPosition(200);
              f->ScrollBar1->setPosition(200);
              f->ScrollBar3->setPosition(99);
              f->ScrollBar4->setPosition(180);
          }}}},
        {"Zemvorin", [] { return Forms{shown(zemvorin::Form2)}; }, {}},
        {"Abrostel", [] { return Forms{shown(abrostel::Form1)}; }, {}},
        {"Cindravel", [] { return Forms{shown(cindravel::Form1)}; }, {}},
        {"Corvint", [] { return Forms{shown(corvint::Form2), shown(corvint::Form1)}; },
         {{"designed", [] { corvint::Form2->Button3->Click(); }},
          {"fs 1e300", [] { typeInto(corvint::Form2->Edit1, corvint::Form2->Button2, "1e300"); }}}},
        {"Fenwara", [] { return Forms{shown(fenwara::Form2), shown(fenwara::Form1)}; },
         {{"fs 1e-320", [] {
              auto* f = fenwara::Form1;
              f->Edit1->setText("0.1");
              f->Edit2->setText("1");
              f->Edit3->setText("1.4142");
              f->Edit4->setText("1");
              typeInto(f->Edit5, f->Button1, "1e-320");
          }}}},
        {"Hostavel", [] { return Forms{shown(hostavel::Form2)}; }, {}},
        {"Jovantis", [] { return Forms{shown(jovantis::Form1), shown(jovantis::Form2)}; }, {}},
        {"Korvandel", [] { return Forms{shown(korvandel::Form2)}; }, {}},
        {"Mirvastel", [] { return Forms{shown(mirvastel::Form1)}; }, {}},
        {"Norvelak", [] { return Forms{shown(norvelak::Form1)}; }, {}},
        {"Orlavent", [] { return Forms{shown(orlavent::Form2), shown(orlavent::Form1)}; }, {}},
        {"Quenvary", [] { return Forms{shown(quenvary::Form2)}; },
         {{"fs 1e-320", [] { typeInto(quenvary::Form2->Edit1, quenvary::Form2->Button1, "1e-320"); }}}},
        {"Quillomar", [] { return Forms{shown(quillomar::Form1)}; }, {}},
        {"Selvodan", [] { return Forms{shown(selvodan::Form1), shown(selvodan::Form2)}; }, {}},
        {"Ulvestra", [] { return Forms{shown(ulvestra::Form1)}; }, {}},
        {"Wendaril", [] { return Forms{shown(wendaril::Form2)}; },
         {{"K 20, f0 0.01, r 0.7", [] { notches(20, 30, 98); }},
          {"K 20, f0 0.02, r 0.92", [] { notches(20, 8, 96); }}}},
    };
}

// Programs whose texts are still placed by hand at fixed fractions of their
// boxes, and so still run under their plots or off their boxes at some
// setting. Each leaves this list once its texts go through the shared
// placement; the test fails for a listed program that now shows every text
// whole, so that the list only shrinks.
const QSet<QString> kNotYetWhole = {};

// The numbers written on one line of a box (a frequency axis), out of their
// order from left to right: a label moved past its neighbour to show whole
// would make the scale read wrong.
QStringList numbersOutOfOrder(const std::vector<vcl::testing::WrittenText>& texts)
{
    QStringList faults;
    for (const auto& t : texts)
        for (const auto& u : texts) {
            bool tNumber = false, uNumber = false;
            const double tv = t.text.toDouble(&tNumber), uv = u.text.toDouble(&uNumber);
            if (t.control && t.control == u.control && tNumber && uNumber && t.ink.top() == u.ink.top() &&
                t.ink.left() < u.ink.left() && tv > uv)
                faults << QStringLiteral("%1 '%2' left of '%3'").arg(t.control->objectName(), t.text, u.text);
        }
    return faults;
}

class DrawnTextFit : public ProgramTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DrawnTextFit, EveryTextShowsWholeAtEverySetting)
{
    PlotProgram program;
    for (const PlotProgram& p : plotPrograms())
        if (GetParam() == p.name)
            program = p;
    ASSERT_TRUE(program.open);
    vcl::testing::TextRecorder recorder;
    const Forms forms = program.open();
    std::vector<Setting> settings{{"at the start", [] {}},
                                  {"all bars at their minimum", [&] { allBars(forms, false); }},
                                  {"all bars at their maximum", [&] { allBars(forms, true); }}};
    settings.insert(settings.end(), program.typed.begin(), program.typed.end());
    QStringList faults;
    for (const Setting& setting : settings) {
        setting.apply();
        harness.takeMessages();
        recorder.clear();
        for (vcl::TForm* form : forms)
            form->Refresh();
        for (const QString& fault : textsNotWhole(recorder.texts()))
            faults << QString::fromUtf8(setting.name) + ": " + fault;
        for (const QString& fault : numbersOutOfOrder(recorder.texts()))
            faults << QString::fromUtf8(setting.name) + ": " + fault;
    }
    if (kNotYetWhole.contains(QString::fromUtf8(program.name)))
        EXPECT_FALSE(faults.isEmpty()) << program.name << " now shows every text whole: take it off kNotYetWhole";
    else
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

std::vector<std::string> programNames()
{
    std::vector<std::string> names;
    for (const PlotProgram& p : plotPrograms())
        names.push_back(p.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(PlotPrograms, DrawnTextFit, ::testing::ValuesIn(programNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
