// Every program's Help menu and exit command, as the user meets them: the
// first Help command names the teaching text and where in it the program is
// explained, the second says which program this is and under what notice, and
// the exit command closes the window. One table over the programs, since the
// check is the same for each; the texts are each program's own.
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
#include "mirvastel/Unit1.h"
#include "lestravin/Unit1.h"
#include "lumbrecht/Unit2.h"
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
#include "ui/frame.h"

#include "program_test.h"
#include "shown_windows.h"

#include <QAction>

#include <ctime>
#include <functional>
#include <set>
#include <utility>
#include <vector>

using namespace testsupport;

namespace {

// What one message must say; an empty part asks nothing.
struct Said {
    // Compared for equality, so one blank or line break too many fails. The helpers and rows fill
    // this struct by position: howTo sets only this part, version skips it with {} and sets the
    // second. A member added or moved here shifts the meaning of every brace list in the table.
    QString whole = {};      // the text in full
    // Includes trailing blanks where a row gives them: "Tarnevik Ver 1.0  " demands both blanks
    // after the version.
    QString starts = {};     // how it begins
    // Leaves the beginning open, as in endsWithReference, where only the place to read is checked
    // and whatever comes before it is free.
    QString ends = {};       // how it ends
    // Narrows a beginning that would match too much. A text that starts with one blank after the
    // version and a text that starts with two both pass a one-blank "starts"; this part rules out
    // the second.
    QString notStarts = {};  // a beginning it must not have
    // Searched for anywhere in the text, not just at its start.
    QString lacks = {};      // a text it must not hold
};

// The How-to text: the book line, then where to read.
Said howTo(const char* reference) { return {ui::bookLine() + "\n" + QString::fromUtf8(reference)}; }
// Only where to read, at the end.
Said endsWithReference(const char* reference) { return {{}, {}, QString::fromUtf8(reference)}; }
// The whole About text of the program, in the usual pattern.
Said about(const char* name) { return {ui::aboutText(name)}; }
// The whole About text, and how it begins besides.
Said about(const char* name, const char* starts) { return {ui::aboutText(name), starts}; }
// The About text by its beginning: the name and the version.
Said version(const char* name) { return {{}, QString::fromUtf8(name) + " Ver 1.0"}; }
// The name, the version and two blanks, and the disclaimer at the end.
Said withDisclaimer(const char* name)
{
    // Checks both ends and leaves the middle free. For Fardolin the text must start with "Fardolin
    // Ver 1.0  " and close with an empty line, the disclaimer heading, the book line on a line of
    // its own and the pointer to the appendix.
    return {{}, QString::fromUtf8(name) + " Ver 1.0  ", "\n\n免責事項：\n" + ui::bookLine() + "\n付録Bを参照して下さい。"};
}

// One program's row. Windows and menu items are given as functions, not pointers, because
// googletest builds the table while it registers the tests, before a test body has opened a
// window. Each function reads its form's global at the moment it is called, so help and exit may
// be called only after open.
struct HelpMenu {
    const char* name;
    // What it returns is the window that the exit test expects to be visible first and gone after
    // the command. Rows with two windows name the one with the tested menu first.
    std::function<vcl::TForm*()> open;  // the window, as the program's start-up opens it
    // Because 0 means "leave alone", a row cannot ask for the epoch itself; the nearest value is
    // 1, which some rows use.
    std::time_t clock;                  // the clock at start-up; 0 leaves it as it stands
    // Every command listed here is clicked before a single message is looked at, so the order of
    // this list decides which text is compared with which entry of messages.
    std::function<std::vector<vcl::TMenuItem*>()> help;  // the Help commands, clicked in order
    // Must have as many entries as there are messages shown, one for each command in help. A
    // command whose text does not matter would still need an entry, which can be an empty Said.
    std::vector<Said> messages;                          // what they say, in order
    // Left empty, the row still takes part in the Help test but exitCommands drops it, so the
    // empty function is never called.
    std::function<vcl::TMenuItem*()> exit = {};  // the command that closes the window; none: not here
};

// googletest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// HelpMenu. With it, a failing test reports the program's name as its parameter and not a dump of
// the struct's bytes.
void PrintTo(const HelpMenu& m, std::ostream* os) { *os << m.name; }

// Builds a fresh table on every call; the Help suite, the exit suite and the coverage test each
// use their own copy. The name of a row serves twice: as the suffix of the test's name, where
// googletest wants it unique and made of letters, digits or underscores, and in lower case as the
// folder name that the coverage test finds in the form's resource path.
std::vector<HelpMenu> helpMenus()
{
    using Items = std::vector<vcl::TMenuItem*>;
    std::vector<HelpMenu> m;
    // The sound workbench.
    m.push_back({"Brisquel", [] { return shown(brisquel::Form2); }, 0,
                 [] { return Items{brisquel::Form2->N5, brisquel::Form2->N14}; },
                 {howTo("第3章3.5.3項を参照して下さい。"), about("Brisquel")}, [] { return brisquel::Form2->N1; }});
    // Item names are each form's own and follow no common scheme: the exit command is N2 here, N1
    // in Brisquel and N4 in Wendaril. A row copied for a new program needs all its items looked up
    // again.
    m.push_back({"Dellomar", [] { return shown(dellomar::Form2); }, 0,
                 [] { return Items{dellomar::Form2->N12, dellomar::Form2->N13}; },
                 {howTo("第2章2.7.6項を参照して下さい。"), about("Dellomar")}, [] { return dellomar::Form2->N2; }});
    m.push_back({"Dorvelin", [] { return shown(dorvelin::Form2); }, 0,
                 [] { return Items{dorvelin::Form2->N7, dorvelin::Form2->N8}; },
                 {howTo("第3章3.5.2項を参照して下さい。"), withDisclaimer("Dorvelin")},
                 [] { return dorvelin::Form2->N1; }});
    // Pins the single blank after the version in three ways: the whole text in the OneBlank style,
    // a beginning with one blank, and a forbidden beginning with two. The {} in third place skips
    // the ending, so that the last string lands in notStarts.
    m.push_back({"Halvenor", [] { return shown(halvenor::Form2); }, 0,
                 [] { return Items{halvenor::Form2->N10, halvenor::Form2->N11}; },
                 {howTo("第4章4.1節を参照して下さい。"),
                  {ui::aboutText("Halvenor", ui::AboutStyle::OneBlank), "Halvenor Ver 1.0 ", {}, "Halvenor Ver 1.0  "}},
                 [] { return halvenor::Form2->N1; }});
    m.push_back({"Iskarel", [] { return shown(iskarel::Form2); }, 0,
                 [] { return Items{iskarel::Form2->N10, iskarel::Form2->N11}; },
                 {howTo("第3章3.1節を参照して下さい。"), about("Iskarel")}, [] { return iskarel::Form2->N1; }});
    m.push_back({"Kestrova", [] { return shown(kestrova::Form2); }, 0,
                 [] { return Items{kestrova::Form2->N10, kestrova::Form2->N12}; },
                 {howTo("第3章3.5.3項を参照して下さい。"), about("Kestrova")}, [] { return kestrova::Form2->N1; }});
    // The second argument states the two blanks after the version literally. The whole text comes
    // from ui::aboutText, so a change of blanks there that the program shared would pass the
    // equality check but fail this one.
    m.push_back({"Tarnevik", [] { return shown(tarnevik::Form2); }, 0,
                 [] { return Items{tarnevik::Form2->N11, tarnevik::Form2->N12}; },
                 {howTo("第1章1.8節を参照して下さい。"), about("Tarnevik", "Tarnevik Ver 1.0  ")},
                 [] { return tarnevik::Form2->N1; }});
    m.push_back({"Xelbrun", [] { return shown(xelbrun::Form2); }, 0,
                 [] { return Items{xelbrun::Form2->N10, xelbrun::Form2->N11}; },
                 {howTo("第4章4.3.3項を参照して下さい。"), about("Xelbrun", "Xelbrun Ver 1.0  ")},
                 [] { return xelbrun::Form2->N1; }});
    // The sound experiments.
    m.push_back({"Estrabel", [] { return shown(estrabel::Form2); }, 0,
                 [] { return Items{estrabel::Form2->N15, estrabel::Form2->N16}; },
                 {howTo("第1章1.2節を参照して下さい。"), about("Estrabel")}, [] { return estrabel::Form2->N2; }});
    // This program's menu sits on Form1, not Form2 as in the rows above, so open, help and exit
    // all have to name Form1.
    m.push_back({"Fardolin", [] { return shown(fardolin::Form1); }, 0,
                 [] { return Items{fardolin::Form1->N6, fardolin::Form1->N7}; },
                 {howTo("付録Aを参照して下さい。"), withDisclaimer("Fardolin")}, [] { return fardolin::Form1->N1; }});
    m.push_back({"Gostrel", [] { return shown(gostrel::Form2); }, 0,
                 [] { return Items{gostrel::Form2->N15, gostrel::Form2->N16}; },
                 {howTo("第1章1.9節を参照して下さい。"), about("Gostrel")}, [] { return gostrel::Form2->N1; }});
    m.push_back({"Lumbrecht", [] { return shown(lumbrecht::Form2); }, 0,
                 [] { return Items{lumbrecht::Form2->N6, lumbrecht::Form2->N14}; },
                 {howTo("第1章1.10節を参照して下さい。"), about("Lumbrecht", "Lumbrecht Ver 1.0  ")},
                 [] { return lumbrecht::Form2->N1; }});
    m.push_back({"Morvadel", [] { return shown(morvadel::Form2); }, 0,
                 [] { return Items{morvadel::Form2->N6, morvadel::Form2->N7}; },
                 {howTo("第2章2.2.1項を参照して下さい。"), withDisclaimer("Morvadel")},
                 [] { return morvadel::Form2->N2; }});
    m.push_back({"Nestavir", [] { return shown(nestavir::Form2); }, 0,
                 [] { return Items{nestavir::Form2->N16, nestavir::Form2->N17}; },
                 {howTo("第1章1.4節を参照して下さい。"), about("Nestavir")}, [] { return nestavir::Form2->N2; }});
    m.push_back({"Pelmarick", [] { return shown(pelmarick::Form2); }, 0,
                 [] { return Items{pelmarick::Form2->N13, pelmarick::Form2->N14}; },
                 {howTo("第1章1.5節を参照して下さい。"), about("Pelmarick")}, [] { return pelmarick::Form2->N1; }});
    m.push_back({"Varnholt", [] { return shown(varnholt::Form2); }, 0,
                 [] { return Items{varnholt::Form2->N6, varnholt::Form2->N7}; },
                 {howTo("第2章2.2.2項を参照して下さい。"), withDisclaimer("Varnholt")},
                 [] { return varnholt::Form2->N2; }});
    // Signals and systems.
    m.push_back({"Belvarin", [] { return shown(belvarin::Form2); }, 1002,
                 [] { return Items{belvarin::Form2->N3, belvarin::Form2->N5}; },
                 {howTo("第1章1.7節を参照して下さい。"), version("Belvarin")}, [] { return belvarin::Form2->N1; }});
    m.push_back({"Elsmarth", [] { return shown(elsmarth::Form2); }, 0,
                 [] { return Items{elsmarth::Form2->N5, elsmarth::Form2->N6}; },
                 {howTo("第2章2.4節を参照して下さい。"), version("Elsmarth")}, [] { return elsmarth::Form2->N1; }});
    // The clock is set to 1, the smallest value above zero that start() passes on to the harness.
    m.push_back({"Grevalin", [] { return shown(grevalin::Form2); }, 1,
                 [] { return Items{grevalin::Form2->N4, grevalin::Form2->N5}; },
                 {howTo("第1章1.1節を参照して下さい。"), about("Grevalin")}, [] { return grevalin::Form2->N2; }});
    m.push_back({"Ilvanter", [] { return shown(ilvanter::Form2); }, 1,
                 [] { return Items{ilvanter::Form2->N4, ilvanter::Form2->N5}; },
                 {howTo("第1章1.3節を参照して下さい。"), about("Ilvanter")}, [] { return ilvanter::Form2->N2; }});
    // Its computation window ends the program with a button of its own
    // (tests/signals-systems/jestroval_test.cpp).
    m.push_back({"Jestroval", [] { return shownWith(jestroval::Form2, jestroval::Form1); }, 0,
                 [] { return Items{jestroval::Form2->N3, jestroval::Form2->N4}; },
                 {endsWithReference("第2章2.5.1項を参照して下さい。"), version("Jestroval")}, {}});
    // The disclaimer's heading without its colon, the book line and the
    // appendix on one line.
    m.push_back({"Lestravin", [] { return shown(lestravin::Form1); }, 0,
                 [] { return Items{lestravin::Form1->N3, lestravin::Form1->N4}; },
                 {howTo("第2章2.1.1項を参照して下さい。"),
                  {{}, "Lestravin Ver 1.0  ", "\n\n免責事項\n" + ui::bookLine() + "付録Bを参照して下さい。"}},
                 [] { return lestravin::Form1->N1; }});
    m.push_back({"Ombrevin", [] { return shown(ombrevin::Form2); }, 0,
                 [] { return Items{ombrevin::Form2->N3, ombrevin::Form2->N4}; },
                 {howTo("第2章2.9.1項を参照して下さい。"), withDisclaimer("Ombrevin")},
                 [] { return ombrevin::Form2->N1; }});
    m.push_back({"Pastrovel", [] { return shown(pastrovel::Form1); }, 0,
                 [] { return Items{pastrovel::Form1->N4, pastrovel::Form1->N5}; },
                 {howTo("第2章2.2.1項を参照して下さい。"), version("Pastrovel")}, [] { return pastrovel::Form1->N1; }});
    m.push_back({"Rendavik", [] { return shown(rendavik::Form2); }, 1,
                 [] { return Items{rendavik::Form2->N4, rendavik::Form2->N5}; },
                 {howTo("第1章1.6節を参照して下さい。"), version("Rendavik")}, [] { return rendavik::Form2->N2; }});
    m.push_back({"Rostaval", [] { return shown(rostaval::Form2); }, 0,
                 [] { return Items{rostaval::Form2->N7, rostaval::Form2->N8}; },
                 {howTo("第2章2.6節を参照して下さい。"), about("Rostaval")}, [] { return rostaval::Form2->N1; }});
    m.push_back({"Salverin", [] { return shown(salverin::Form1); }, 0,
                 [] { return Items{salverin::Form1->N3, salverin::Form1->N4}; },
                 {howTo("第2章2.1.3項を参照して下さい。"), version("Salverin")}, [] { return salverin::Form1->N1; }});
    m.push_back({"Talvane", [] { return shown(talvane::Form2); }, 0,
                 [] { return Items{talvane::Form2->N5, talvane::Form2->N6}; },
                 {howTo("第2章2.7.7項を参照して下さい。"), version("Talvane")}, [] { return talvane::Form2->N1; }});
    m.push_back({"Tovarelle", [] { return shown(tovarelle::Form1); }, 1000,
                 [] { return Items{tovarelle::Form1->N4, tovarelle::Form1->N5}; },
                 {howTo("第2章コラム1を参照して下さい。"), version("Tovarelle")}, [] { return tovarelle::Form1->N1; }});
    m.push_back({"Yostrane", [] { return shown(yostrane::Form2); }, 0,
                 [] { return Items{yostrane::Form2->N5, yostrane::Form2->N6}; },
                 {howTo("第2章2.7.4項を参照して下さい。"), version("Yostrane")}, [] { return yostrane::Form2->N1; }});
    m.push_back({"Zemvorin", [] { return shown(zemvorin::Form2); }, 0,
                 [] { return Items{zemvorin::Form2->N5, zemvorin::Form2->N6}; },
                 {howTo("第2章2.7.6項を参照して下さい。"), version("Zemvorin")}, [] { return zemvorin::Form2->N1; }});
    // Filter design.
    m.push_back({"Abrostel", [] { return shown(abrostel::Form1); }, 1000,
                 [] { return Items{abrostel::Form1->N4, abrostel::Form1->N5}; },
                 {howTo("第3章コラム2を参照して下さい。"), withDisclaimer("Abrostel")}, [] { return abrostel::Form1->N1; }});
    m.push_back({"Cindravel", [] { return shown(cindravel::Form1); }, 0,
                 [] { return Items{cindravel::Form1->N5, cindravel::Form1->N6}; },
                 {howTo("第3章3.6.2項を参照して下さい。"), version("Cindravel")}, [] { return cindravel::Form1->N2; }});
    // Both windows have a Help menu; the design window's About text has no
    // version.
    m.push_back({"Corvint", [] { return shownWith(corvint::Form2, corvint::Form1); }, 0,
                 [] { return Items{corvint::Form2->N7, corvint::Form2->N8, corvint::Form1->N7, corvint::Form1->N8}; },
                 {howTo("第4章4.4.6項を参照して下さい。"), version("Corvint"), howTo("第4章4.4.6項を参照して下さい。"),
                  {{}, "Corvint  ", {}, {}, "Ver 1.0"}},
                 {}});
    // Two windows are opened, but only the menu of Form2 is exercised, and Form2 is also the
    // window that the exit command must close.
    m.push_back({"Fenwara", [] { return shownWith(fenwara::Form2, fenwara::Form1); }, 0,
                 [] { return Items{fenwara::Form2->N14, fenwara::Form2->N15}; },
                 {howTo("第3章3.4.2項を参照して下さい。"), version("Fenwara")}, [] { return fenwara::Form2->N2; }});
    m.push_back({"Hostavel", [] { return shown(hostavel::Form2); }, 1700000000,
                 [] { return Items{hostavel::Form2->N3, hostavel::Form2->N4}; },
                 {howTo("第4章4.3.1項を参照して下さい。"), version("Hostavel")}, [] { return hostavel::Form2->N1; }});
    // The windows come in the opposite order to Fenwara's: Form1 carries the menu and is the one
    // returned to the test, Form2 goes along as the second.
    m.push_back({"Jovantis", [] { return shownWith(jovantis::Form1, jovantis::Form2); }, 0,
                 [] { return Items{jovantis::Form1->N8, jovantis::Form1->N9}; },
                 {howTo("第4章4.5.3項を参照して下さい。"), version("Jovantis")}, [] { return jovantis::Form1->N1; }});
    m.push_back({"Korvandel", [] { return shown(korvandel::Form2); }, 0,
                 [] { return Items{korvandel::Form2->N3, korvandel::Form2->N4}; },
                 {howTo("第4章4.3.2項を参照して下さい。"), version("Korvandel")}, [] { return korvandel::Form2->N1; }});
    m.push_back({"Mirvastel", [] { return shown(mirvastel::Form1); }, 2000,
                 [] { return Items{mirvastel::Form1->N4, mirvastel::Form1->N5}; },
                 {howTo("第4章コラム3を参照して下さい。"), withDisclaimer("Mirvastel")},
                 [] { return mirvastel::Form1->N1; }});
    m.push_back({"Norvelak", [] { return shown(norvelak::Form1); }, 0,
                 [] { return Items{norvelak::Form1->N3, norvelak::Form1->N4}; },
                 {howTo("第4章4.4節を参照して下さい。"), version("Norvelak")}, [] { return norvelak::Form1->N2; }});
    m.push_back({"Orlavent", [] { return shownWith(orlavent::Form2, orlavent::Form1); }, 0,
                 [] { return Items{orlavent::Form2->N14, orlavent::Form2->N15}; },
                 {howTo("第3章3.3.2項を参照して下さい。"), version("Orlavent")}, [] { return orlavent::Form2->N2; }});
    m.push_back({"Quenvary", [] { return shown(quenvary::Form2); }, 5000,
                 [] { return Items{quenvary::Form2->N3, quenvary::Form2->N4}; },
                 {howTo("第4章4.2節を参照して下さい。"), withDisclaimer("Quenvary")}, [] { return quenvary::Form2->N1; }});
    m.push_back({"Quillomar", [] { return shown(quillomar::Form1); }, 0,
                 [] { return Items{quillomar::Form1->N3, quillomar::Form1->N4}; },
                 {howTo("第4章4.2節を参照して下さい。"), version("Quillomar")}, [] { return quillomar::Form1->N2; }});
    m.push_back({"Selvodan", [] { return shownWith(selvodan::Form1, selvodan::Form2); }, 0,
                 [] { return Items{selvodan::Form1->N5, selvodan::Form1->N6}; },
                 {howTo("第4章4.6節を参照して下さい。"), version("Selvodan")}, [] { return selvodan::Form1->N1; }});
    m.push_back({"Ulvestra", [] { return shown(ulvestra::Form1); }, 0,
                 [] { return Items{ulvestra::Form1->N7, ulvestra::Form1->N8}; },
                 {howTo("第4章4.4.7項を参照して下さい。"), version("Ulvestra")}, [] { return ulvestra::Form1->N2; }});
    m.push_back({"Wendaril", [] { return shown(wendaril::Form2); }, 0,
                 [] { return Items{wendaril::Form2->N5, wendaril::Form2->N6}; },
                 {howTo("第3章3.5.1項を参照して下さい。"), version("Wendaril")}, [] { return wendaril::Form2->N4; }});
    return m;
}

// Opens the window of the row, at its clock.
class HelpMenuTest : public ProgramTest, public ::testing::WithParamInterface<HelpMenu> {
protected:
    // Shared by the Help test and the exit test. The returned window is needed only by the latter;
    // the Help test calls this for its effect, since the menu items can be fetched only once the
    // forms exist.
    vcl::TForm* start()
    {
        // The clock has to be set before the window is opened, since the row's value is meant for
        // the program's start-up; set afterwards, it would come too late for anything read while
        // opening.
        if (GetParam().clock != 0)
            harness.setClock(GetParam().clock);
        return GetParam().open();
    }
};

// Opens the program, clicks all its Help commands, then collects the messages in one go and checks
// them pairwise against the row. Corvint, for example, clicks four items over two windows and must
// yield four texts in that order.
TEST_P(HelpMenuTest, HelpTextsNameWhereToReadAndTheProgram)
{
    const HelpMenu& menu = GetParam();
    start();
    // help() runs here, after start(), so its lambda reads form pointers that are already set.
    for (vcl::TMenuItem* item : menu.help())
        item->Click();
    const QStringList m = harness.takeMessages();
    // An assertion and not an expectation, because the loop below indexes the messages by the
    // row's count and would run past the end of a shorter list. The cast matches Qt's signed size
    // type. On failure all texts are printed, separated by dashes.
    ASSERT_EQ(m.size(), qsizetype(menu.messages.size())) << m.join("\n---\n").toStdString();
    for (std::size_t i = 0; i < menu.messages.size(); ++i) {
        const Said& said = menu.messages[i];
        const QString& text = m[qsizetype(i)];
        // The checks below do not stop the test, so several may fail for one program; the trace
        // tells which message each failure belongs to and shows its text.
        SCOPED_TRACE(::testing::Message() << "message " << i << ": " << text.toStdString());
        // Without this guard an empty part would demand an empty message, and every row that gives
        // only a beginning or an end would fail.
        if (!said.whole.isEmpty()) {
            EXPECT_EQ(text, said.whole);
        }
        if (!said.starts.isEmpty()) {
            EXPECT_TRUE(text.startsWith(said.starts)) << said.starts.toStdString();
        }
        if (!said.ends.isEmpty()) {
            EXPECT_TRUE(text.endsWith(said.ends)) << said.ends.toStdString();
        }
        // The guard matters here and for lacks: every text starts with and contains the empty
        // string, so an unset part would make the negative checks fail.
        if (!said.notStarts.isEmpty()) {
            EXPECT_FALSE(text.startsWith(said.notStarts)) << said.notStarts.toStdString();
        }
        if (!said.lacks.isEmpty()) {
            EXPECT_FALSE(text.contains(said.lacks)) << said.lacks.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, HelpMenuTest, ::testing::ValuesIn(helpMenus()),
                         [](const ::testing::TestParamInfo<HelpMenu>& info) { return std::string(info.param.name); });

// The table holds every program with a Help menu.
TEST(HelpMenuCoverage, EveryProgramWithAHowToCommandIsInTheTable)
{
    // Lower case, to match the folder names taken from the resource paths below. A set also hides
    // a name listed twice, so it is the test names, not this comparison, that need the rows to be
    // unique.
    std::set<QString> inTable;
    for (const HelpMenu& menu : helpMenus())
        inTable.insert(QString::fromUtf8(menu.name).toLower());
    // Being a set, it counts a program once even when several of its forms have the command, as
    // both of Corvint's windows do.
    std::set<QString> withHelp;
    for (const vcl::FormRecord& record : vcl::registeredForms()) {
        // Builds each registered form from its resource alone, without the program's start-up. It
        // lives for one turn of the loop and takes its actions with it.
        vcl::TForm form(QString::fromUtf8(record.resource));
        // Looks through all nested children for the exact caption of the How-to command; a caption
        // with an extra mark or blank would not count. The program is then the second field of the
        // path split at slashes (fields count from 0), so "x/corvint/y" gives "corvint".
        for (const QAction* action : form.findChildren<QAction*>())
            if (action->text() == QStringLiteral("使用方法"))
                withHelp.insert(QString::fromUtf8(record.resource).section('/', 1, 1));
    }
    // Separates a scan that found nothing at all, say because the caption changed everywhere, from
    // a table that merely misses a program.
    EXPECT_FALSE(withHelp.empty());
    // Equality works in both directions: a new program with a Help menu but no row fails, and so
    // does a row whose name matches no such program.
    EXPECT_EQ(inTable, withHelp);
}

// The rows whose window an exit command closes.
std::vector<HelpMenu> exitCommands()
{
    std::vector<HelpMenu> rows;
    // The table is a temporary that the loop keeps alive to its end and nobody else sees, so its
    // rows can be moved out. An std::function without a target tests false, which leaves out
    // Jestroval and Corvint.
    for (HelpMenu& menu : helpMenus())
        if (menu.exit)
            rows.push_back(std::move(menu));
    return rows;
}

// A type of its own because googletest ties parameters to the fixture: this suite runs over the
// shorter list while still using start(). The tests written for HelpMenuTest are not repeated for
// it.
class ExitCommandTest : public HelpMenuTest {};

TEST_P(ExitCommandTest, ClosesTheWindow)
{
    // The pointer is used again after the window has closed, so the exit command must hide the
    // form and not delete it on the spot.
    vcl::TForm* f = start();
    // Without this a window that never appeared would pass the last check.
    ASSERT_TRUE(f->isVisible());
    GetParam().exit()->Click();
    EXPECT_FALSE(f->isVisible());
}

// Uses the filtered rows, so exit() in the test body always has a target; calling an empty
// std::function would throw.
INSTANTIATE_TEST_SUITE_P(EveryProgram, ExitCommandTest, ::testing::ValuesIn(exitCommands()),
                         [](const ::testing::TestParamInfo<HelpMenu>& info) { return std::string(info.param.name); });

}  // namespace
