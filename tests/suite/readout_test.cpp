// Every read-out that follows a scroll bar shows the decimal the bar stands
// for: each bar of each window is moved through its whole range, both ways,
// and no label may show the tail of a binary result ("0.00999999999999979",
// "80.0000000000001"), nor an integer read-out one below the value it
// truncates ("fp1=799" for 800). Programs with a typed sampling frequency are
// swept at the frequency they open with and at typed ones; sound programs
// at the rates of opened sounds.
#include "belvarin/Unit2.h"
#include "brisquel/Unit2.h"
#include "cindravel/Unit1.h"
#include "corvint/Unit1.h"
#include "corvint/Unit2.h"
#include "dellomar/Unit2.h"
#include "dorvelin/Unit2.h"
#include "elsmarth/Unit2.h"
#include "estrabel/Unit2.h"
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
#include "morvadel/Unit2.h"
#include "nestavir/Unit2.h"
#include "norvelak/Unit1.h"
#include "ombrevin/Unit2.h"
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
#include "ulvestra/Unit1.h"
#include "varnholt/Unit2.h"
#include "wendaril/Unit2.h"
#include "xelbrun/Unit2.h"
#include "yostrane/Unit2.h"
#include "zemvorin/Unit2.h"

#include "program_test.h"
#include "shown_windows.h"
#include "signals.h"

#include <QLabel>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

using namespace testsupport;

namespace {

// One window with scroll bars, opened as its program's start-up opens it.
struct BarWindow {
    const char* name;
    const char* resource;
    std::function<vcl::TForm*()> open;
    // Types a sampling frequency into the window and applies it (the Update
    // button), for windows whose read-outs it scales.
    std::function<void(const QString&)> typeFs = {};
    // Whether applying the frequency derives read-outs from the bars again
    // (so it is applied after every position and its read-outs checked).
    bool fsReadouts = false;
    // The command that opens a sound, for windows that take their rate from it.
    std::function<vcl::TMenuItem*()> wavOpen = {};
};

void PrintTo(const BarWindow& w, std::ostream* os) { *os << w.name; }

// Types into the edit of a window and clicks its button.
template <class F>
std::function<void(const QString&)> typedInto(F*& form, const char* edit, const char* button)
{
    return [&form, edit, button](const QString& fs) {
        form->template find<vcl::TEdit>(edit)->setText(fs);
        form->template find<vcl::TButton>(button)->Click();
    };
}

std::vector<BarWindow> barWindows()
{
    std::vector<BarWindow> w;
    // Sound programs: the rate is the opened sound's.
    w.push_back({"Dorvelin", ":/dorvelin/Unit2.ui", [] { return shown(dorvelin::Form2); }, {}, false,
                 [] { return dorvelin::Form2->WAV1; }});
    w.push_back({"Tarnevik", ":/tarnevik/Unit2.ui", [] { return shown(tarnevik::Form2); }, {}, false,
                 [] { return tarnevik::Form2->WAV2; }});
    w.push_back({"Brisquel", ":/brisquel/Unit2.ui", [] { return shown(brisquel::Form2); }, {}, false,
                 [] { return brisquel::Form2->WAV2; }});
    w.push_back({"Kestrova", ":/kestrova/Unit2.ui", [] { return shown(kestrova::Form2); }, {}, false,
                 [] { return kestrova::Form2->WAV1; }});
    w.push_back({"Iskarel", ":/iskarel/Unit2.ui", [] { return shown(iskarel::Form2); }, {}, false,
                 [] { return iskarel::Form2->WAV3; }});
    w.push_back({"Halvenor", ":/halvenor/Unit2.ui", [] { return shown(halvenor::Form2); }, {}, false,
                 [] { return halvenor::Form2->WAV3; }});
    w.push_back({"Dellomar", ":/dellomar/Unit2.ui", [] { return shown(dellomar::Form2); }, {}, false,
                 [] { return dellomar::Form2->WAV2; }});
    w.push_back({"Xelbrun", ":/xelbrun/Unit2.ui", [] { return shown(xelbrun::Form2); }, {}, false,
                 [] { return xelbrun::Form2->WAV2; }});
    w.push_back({"Estrabel", ":/estrabel/Unit2.ui", [] { return shown(estrabel::Form2); }, {}, false,
                 [] { return estrabel::Form2->WAV2; }});
    w.push_back({"Nestavir", ":/nestavir/Unit2.ui", [] { return shown(nestavir::Form2); }, {}, false,
                 [] { return nestavir::Form2->N6; }});
    w.push_back({"Pelmarick", ":/pelmarick/Unit2.ui", [] { return shown(pelmarick::Form2); }, {}, false,
                 [] { return pelmarick::Form2->WAV2; }});
    w.push_back({"Gostrel", ":/gostrel/Unit2.ui", [] { return shown(gostrel::Form2); }, {}, false,
                 [] { return gostrel::Form2->WAV2; }});
    w.push_back({"Lumbrecht", ":/lumbrecht/Unit2.ui", [] { return shown(lumbrecht::Form2); }, {}, false,
                 [] { return lumbrecht::Form2->WAV2; }});
    w.push_back({"Morvadel", ":/morvadel/Unit2.ui", [] { return shown(morvadel::Form2); }, {}, false,
                 [] { return morvadel::Form2->WAV2; }});
    w.push_back({"Varnholt", ":/varnholt/Unit2.ui", [] { return shown(varnholt::Form2); }, {}, false,
                 [] { return varnholt::Form2->WAV2; }});
    // Plot programs.
    w.push_back({"Yostrane", ":/yostrane/Unit2.ui", [] { return shown(yostrane::Form2); }});
    w.push_back({"Rostaval", ":/rostaval/Unit2.ui", [] { return shown(rostaval::Form2); },
                 typedInto(rostaval::Form2, "Edit1", "Button1")});
    w.push_back({"Zemvorin", ":/zemvorin/Unit2.ui", [] { return shown(zemvorin::Form2); }});
    w.push_back({"Talvane", ":/talvane/Unit2.ui", [] { return shown(talvane::Form2); },
                 typedInto(talvane::Form2, "Edit1", "Button1")});
    w.push_back({"Elsmarth", ":/elsmarth/Unit2.ui", [] { return shown(elsmarth::Form2); }});
    w.push_back({"Jestroval", ":/jestroval/Unit2.ui", [] { return shownWith(jestroval::Form2, jestroval::Form1); }});
    w.push_back({"Salverin", ":/salverin/Unit1.ui", [] { return shown(salverin::Form1); }});
    w.push_back({"Pastrovel", ":/pastrovel/Unit1.ui", [] { return shown(pastrovel::Form1); }});
    w.push_back({"Lestravin", ":/lestravin/Unit1.ui", [] { return shown(lestravin::Form1); }});
    w.push_back({"Ombrevin", ":/ombrevin/Unit2.ui", [] { return shown(ombrevin::Form2); },
                 typedInto(ombrevin::Form2, "Edit1", "Button2"), true});
    w.push_back({"Grevalin", ":/grevalin/Unit2.ui", [] { return shown(grevalin::Form2); }});
    w.push_back({"Ilvanter", ":/ilvanter/Unit2.ui", [] { return shown(ilvanter::Form2); }});
    w.push_back({"Rendavik", ":/rendavik/Unit2.ui", [] { return shown(rendavik::Form2); }});
    w.push_back({"Belvarin", ":/belvarin/Unit2.ui", [] { return shown(belvarin::Form2); }});
    w.push_back({"Cindravel", ":/cindravel/Unit1.ui", [] { return shown(cindravel::Form1); }});
    w.push_back({"Quillomar", ":/quillomar/Unit1.ui", [] { return shown(quillomar::Form1); }});
    w.push_back({"Norvelak", ":/norvelak/Unit1.ui", [] { return shown(norvelak::Form1); }});
    w.push_back({"Corvint", ":/corvint/Unit2.ui", [] { return shownWith(corvint::Form2, corvint::Form1); },
                 typedInto(corvint::Form2, "Edit1", "Button2"), true});
    w.push_back({"Jovantis", ":/jovantis/Unit1.ui", [] { return shownWith(jovantis::Form1, jovantis::Form2); }});
    w.push_back({"Hostavel", ":/hostavel/Unit2.ui", [] { return shown(hostavel::Form2); }});
    w.push_back({"Korvandel", ":/korvandel/Unit2.ui", [] { return shown(korvandel::Form2); },
                 typedInto(korvandel::Form2, "Edit1", "Button1")});
    w.push_back({"Wendaril", ":/wendaril/Unit2.ui", [] { return shown(wendaril::Form2); },
                 typedInto(wendaril::Form2, "Edit1", "Button1"), true});
    w.push_back({"Ulvestra", ":/ulvestra/Unit1.ui", [] { return shown(ulvestra::Form1); }});
    w.push_back({"Selvodan", ":/selvodan/Unit1.ui", [] { return shownWith(selvodan::Form1, selvodan::Form2); }});
    w.push_back({"Quenvary", ":/quenvary/Unit2.ui", [] { return shown(quenvary::Form2); },
                 typedInto(quenvary::Form2, "Edit1", "Button1")});
    return w;
}

// A number whose fraction runs on past the bar's resolution into a run of
// zeros ended by a stray digit, or into a run of nines: the tail of a binary
// result printed with all its digits.
const QRegularExpression kBinaryTail(QStringLiteral(R"(\d\.\d*(0{6,}[1-9]|9{6,}))"));
// "name=value" with a number for the value.
const QRegularExpression kNamedNumber(QStringLiteral(R"(^(.*=)\s*(-?\d+(?:\.\d+)?(?:E[-+]?\d+)?)$)"));

std::vector<vcl::TScrollBar*> barsOf(vcl::TForm* form)
{
    auto bars = form->findChildren<vcl::TScrollBar*>();
    std::vector<vcl::TScrollBar*> sorted(bars.begin(), bars.end());
    std::sort(sorted.begin(), sorted.end(), [](const QObject* a, const QObject* b) {
        const QString x = a->objectName(), y = b->objectName();
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    return sorted;
}

// Every label and panel caption of the window, by control name.
std::map<QString, QString> captionsOf(vcl::TForm* form)
{
    std::map<QString, QString> texts;
    for (const QLabel* label : form->findChildren<QLabel*>())
        texts[label->objectName()] = label->text();
    for (const vcl::TPanel* panel : form->findChildren<vcl::TPanel*>())
        texts[panel->objectName()] = panel->Caption();
    return texts;
}

class ReadoutSweep : public ProgramTest, public ::testing::WithParamInterface<BarWindow> {
protected:
    // What went wrong, each fault once, with where it was first seen.
    std::set<QString> seen_;
    QStringList faults_;

    void fault(const QString& what, const QString& where)
    {
        if (seen_.insert(what).second)
            faults_ << what + "  (" + where + ")";
    }

    void checkTails(vcl::TForm* form, const QString& where)
    {
        for (const auto& [name, text] : captionsOf(form))
            if (kBinaryTail.match(text).hasMatch())
                fault(name + ": \"" + text + "\"", where);
    }

    // After the typed frequency is applied again, an integer read-out is the
    // decimal the same read-out showed before, truncated.
    void checkTruncations(const std::map<QString, QString>& before, vcl::TForm* form, const QString& where)
    {
        for (const auto& [name, text] : captionsOf(form)) {
            const auto was = before.find(name);
            if (was == before.end() || was->second == text)
                continue;
            const auto now = kNamedNumber.match(text);
            const auto then = kNamedNumber.match(was->second);
            if (!now.hasMatch() || !then.hasMatch() || now.captured(1) != then.captured(1) ||
                now.captured(2).contains('.') || now.captured(2).contains('E'))
                continue;
            const double decimal = then.captured(2).toDouble();
            const double shown = now.captured(2).toDouble();
            if (std::fabs(decimal) < 1e15 && shown != std::trunc(decimal))
                fault(name + ": \"" + text + "\" for \"" + was->second + "\"", where);
        }
    }

    void sweep(vcl::TForm* form, const BarWindow& w, const QString& fs)
    {
        for (vcl::TScrollBar* bar : barsOf(form)) {
            // Up, down, and back where it stood, so that the next bar is
            // swept with the others where the window puts them (an edge
            // left at the end of its range would refuse the other edge).
            std::vector<int> positions;
            for (int p = bar->Min(); p <= bar->Max(); ++p)
                positions.push_back(p);
            for (int p = bar->Max(); p >= bar->Min(); --p)
                positions.push_back(p);
            positions.push_back(bar->Position());
            for (int p : positions) {
                bar->setPosition(p);
                const QString where = QStringLiteral("%1 at %2, fs %3").arg(bar->objectName()).arg(p).arg(fs);
                checkTails(form, where);
                if (w.fsReadouts && !fs.isEmpty()) {
                    const auto before = captionsOf(form);
                    w.typeFs(fs);
                    checkTails(form, where + ", applied again");
                    checkTruncations(before, form, where + ", applied again");
                }
            }
        }
    }
};

TEST_P(ReadoutSweep, EveryBarPositionShowsItsDecimal)
{
    const BarWindow& w = GetParam();
    vcl::TForm* form = w.open();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(barsOf(form).empty());
    sweep(form, w, {});
    if (w.typeFs) {
        for (const char* fs : {"8000", "44100", "1000", "3"}) {
            w.typeFs(fs);
            checkTails(form, QStringLiteral("fs %1 typed").arg(fs));
            sweep(form, w, fs);
        }
    }
    if (w.wavOpen) {
        for (int rate : {8000, 44100, 11025}) {
            const QString fs = QString::number(rate);
            openWav(w.wavOpen(), richSound(rate / 4), rate);
            checkTails(form, "sound of " + fs + " Hz opened");
            sweep(form, w, fs);
            // The read-outs the opening sets from where the bars stand.
            for (vcl::TScrollBar* bar : barsOf(form)) {
                for (int p = bar->Min(); p <= bar->Max(); p += std::max(1, (bar->Max() - bar->Min()) / 40)) {
                    bar->setPosition(p);
                    openWav(w.wavOpen(), richSound(rate / 4), rate);
                    checkTails(form, QStringLiteral("%1 at %2, sound of %3 Hz opened").arg(bar->objectName()).arg(p).arg(fs));
                }
            }
        }
    }
    EXPECT_TRUE(faults_.isEmpty()) << faults_.size() << " read-outs wrong:\n"
                                   << faults_.mid(0, 40).join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ReadoutSweep, ::testing::ValuesIn(barWindows()),
                         [](const ::testing::TestParamInfo<BarWindow>& info) { return std::string(info.param.name); });

// The table above holds every window of the suite that has a scroll bar.
TEST(ReadoutSweepCoverage, EveryWindowWithABarIsSwept)
{
    std::set<QString> swept;
    for (const BarWindow& w : barWindows())
        swept.insert(QString::fromUtf8(w.resource));
    std::set<QString> withBars;
    for (const vcl::FormRecord& record : vcl::registeredForms()) {
        vcl::TForm form(QString::fromUtf8(record.resource));
        if (!form.findChildren<vcl::TScrollBar*>().isEmpty())
            withBars.insert(QString::fromUtf8(record.resource));
    }
    EXPECT_GE(withBars.size(), 30u);
    EXPECT_EQ(swept, withBars);
}

}  // namespace
