// Every program that records, under one rule: a recording that cannot start
// changes nothing (sounds, header, pictures, labels, buttons), and one that
// stops partway leaves a sound of what was recorded.
#include "brisquel/Unit2.h"
#include "dellomar/Unit2.h"
#include "estrabel/Unit2.h"
#include "gostrel/Unit2.h"
#include "halvenor/Unit2.h"
#include "iskarel/Unit2.h"
#include "lumbrecht/Unit2.h"
#include "morvadel/Unit2.h"
#include "nestavir/Unit2.h"
#include "pelmarick/Unit2.h"
#include "tarnevik/Unit2.h"
#include "varnholt/Unit2.h"
#include "xelbrun/Unit2.h"

#include "program_test.h"
#include "signals.h"

#include <QAbstractButton>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <functional>
#include <optional>

using namespace testsupport;

namespace {

using Sound = std::optional<std::vector<std::int16_t>>;

// An array that is not allocated gives an empty optional and not an empty vector, so the
// comparisons in the tests tell "no sound yet" from a sound of no samples. The samples come back
// by value, so a result kept from before a recording does not follow later changes in the program.
Sound soundOf(const ui::SampleArray& a)
{
    if (!a)
        return std::nullopt;
    return samplesOf(a);
}

// One recording command of a program and what it works on.
struct Recorder {
    const char* name;
    // Has to be called before the other functions of the entry: they read the program's global
    // form pointer at the moment they are called.
    std::function<vcl::TForm*()> open;
    std::function<vcl::TMenuItem*()> openCommand;  // the WAV open
    std::function<void()> process;                 // the program's own steps on an opened sound
    std::function<vcl::TMenuItem*()> record;
    // The signal that is recorded into comes first: the partway test takes its length from element
    // 0.
    std::function<std::vector<Sound>()> sounds;    // every signal the program holds
    std::function<const dsp::WaveHeader&()> header;
    // Left empty where no signal is compared with what was fed. The partway test then checks just
    // the length and the header.
    std::function<Sound()> recorded;               // where the recorded samples land unchanged (if any)
    // The partway test feeds three of these, so the size decides the expected length: 500 gives
    // 1500 samples and 3000 bytes of data.
    int block;                                     // samples per recorded block
    // The message expected when the device refuses. A device that starts and then delivers nothing
    // is reported with ui::kRecordingStalledText by every program.
    const char* failureText;
};

// The pointer is taken by reference so that CreateForm fills in the program's own global, through
// which the lambdas of the table reach the form afterwards.
template <class F>
F* shown(F*& global)
{
    vcl::Application->CreateForm(global);
    global->show();
    return global;
}

// Builds the table without opening any window. The lambdas capture no form, because each Form2 is
// a namespace-level pointer read at call time, so one entry stays usable after its form is
// destroyed and created again. The using line in each block decides which program's Form2 is
// meant, and must stay inside that block's braces.
std::vector<Recorder> recorders()
{
    // The programs word the refusal in three ways, and the tests compare the whole text, so each
    // entry has to name the wording of its own program.
    const char* device = "入力デバイスが使用できません";
    const char* audioDevice = "入力オーディオデバイスが使用できません";
    const char* anyDevice = "デバイスが使用できません";
    std::vector<Recorder> r;
    {
        using tarnevik::Form2;
        r.push_back({"Tarnevik", [] { return shown(Form2); }, [] { return Form2->WAV2; },
                     [] { Form2->Button1->Click(); }, [] { return Form2->N4; },
                     [] { return std::vector<Sound>{soundOf(Form2->inputSamples), soundOf(Form2->outputSamples)}; },
                     []() -> const dsp::WaveHeader& { return Form2->header; }, {}, 500, device});
    }
    {
        using brisquel::Form2;
        // Both buttons are clicked, the first stage before the second, so that an opened sound has
        // been through both before the signals are remembered.
        r.push_back({"Brisquel", [] { return shown(Form2); }, [] { return Form2->WAV2; },
                     [] {
                         Form2->Button1->Click();
                         Form2->Button2->Click();
                     },
                     [] { return Form2->N6; },
                     [] {
                         return std::vector<Sound>{soundOf(Form2->inputSamples), soundOf(Form2->stage1Samples),
                                                   soundOf(Form2->stage2Samples)};
                     },
                     []() -> const dsp::WaveHeader& { return Form2->header; }, {}, 500, audioDevice});
    }
    {
        using xelbrun::Form2;
        r.push_back({"Xelbrun", [] { return shown(Form2); }, [] { return Form2->WAV2; },
                     [] { Form2->Button1->Click(); }, [] { return Form2->N4; },
                     [] { return std::vector<Sound>{soundOf(Form2->inputSamples), soundOf(Form2->outputSamples)}; },
                     []() -> const dsp::WaveHeader& { return Form2->header; },
                     [] { return soundOf(Form2->inputSamples); }, 500, audioDevice});
    }
    {
        using dellomar::Form2;
        r.push_back({"Dellomar", [] { return shown(Form2); }, [] { return Form2->WAV2; },
                     [] { Form2->Button1->Click(); }, [] { return Form2->N5; },
                     [] {
                         return std::vector<Sound>{soundOf(Form2->sourceSamples), soundOf(Form2->noisySamples),
                                                   soundOf(Form2->outputSamples), soundOf(Form2->filteredNoise)};
                     },
                     []() -> const dsp::WaveHeader& { return Form2->header; },
                     [] { return soundOf(Form2->sourceSamples); }, 500, device});
    }
    {
        using iskarel::Form2;
        // No processing step here: process is an empty function and not a missing one, since the
        // tests call it without checking. Three blocks of 512 make 1536 samples, or 3072 bytes.
        r.push_back({"Iskarel", [] { return shown(Form2); }, [] { return Form2->WAV3; }, [] {},
                     [] { return Form2->N4; },
                     [] { return std::vector<Sound>{soundOf(Form2->inputSamples), soundOf(Form2->outputSamples)}; },
                     []() -> const dsp::WaveHeader& { return Form2->header; },
                     [] { return soundOf(Form2->inputSamples); }, 512, device});
    }
    {
        using halvenor::Form2;
        r.push_back({"Halvenor", [] { return shown(Form2); }, [] { return Form2->WAV3; }, [] {},
                     [] { return Form2->N4; },
                     [] { return std::vector<Sound>{soundOf(Form2->inputSamples), soundOf(Form2->outputSamples)}; },
                     []() -> const dsp::WaveHeader& { return Form2->header; },
                     [] { return soundOf(Form2->inputSamples); }, 512, device});
    }
    {
        using estrabel::Form2;
        r.push_back({"Estrabel", [] { return shown(Form2); }, [] { return Form2->WAV2; },
                     [] {
                         Form2->N7->Click();
                         Form2->Button1->Click();
                     },
                     [] { return Form2->N6; },
                     [] {
                         return std::vector<Sound>{soundOf(Form2->source), soundOf(Form2->noisy),
                                                   soundOf(Form2->filteredNoise), soundOf(Form2->removed)};
                     },
                     []() -> const dsp::WaveHeader& { return Form2->header; },
                     [] { return soundOf(Form2->source); }, 500, device});
    }
    {
        using nestavir::Form2;
        r.push_back({"Nestavir", [] { return shown(Form2); }, [] { return Form2->N6; },
                     [] {
                         Form2->N7->Click();
                         Form2->Button1->Click();
                     },
                     [] { return Form2->N9; },
                     [] {
                         return std::vector<Sound>{soundOf(Form2->source), soundOf(Form2->noisy),
                                                   soundOf(Form2->filteredNoise), soundOf(Form2->removed)};
                     },
                     []() -> const dsp::WaveHeader& { return Form2->header; },
                     [] { return soundOf(Form2->source); }, 500, device});
    }
    // One window with two recording commands, entered twice so that each goes through both tests.
    // withNoise is captured by value because the lambdas run long after this loop has ended.
    for (bool withNoise : {true, false}) {
        using pelmarick::Form2;
        r.push_back({withNoise ? "Pelmarick with noise" : "Pelmarick", [] { return shown(Form2); },
                     [] { return Form2->WAV2; }, [] { Form2->Button1->Click(); },
                     [withNoise] { return withNoise ? Form2->N5 : Form2->N12; },
                     [] {
                         return std::vector<Sound>{soundOf(Form2->sourceSamples), soundOf(Form2->noisySamples),
                                                   soundOf(Form2->outputSamples)};
                     },
                     []() -> const dsp::WaveHeader& { return Form2->header; },
                     [] { return soundOf(Form2->sourceSamples); }, 500, device});
    }
    {
        using gostrel::Form2;
        r.push_back({"Gostrel", [] { return shown(Form2); }, [] { return Form2->WAV2; },
                     [] {
                         Form2->ScrollBar1->setPosition(10);
                         Form2->Button1->Click();
                     },
                     [] { return Form2->N5; },
                     [] {
                         return std::vector<Sound>{soundOf(Form2->sourceSamples), soundOf(Form2->noiseSamples),
                                                   soundOf(Form2->filteredNoise), soundOf(Form2->noisySamples)};
                     },
                     []() -> const dsp::WaveHeader& { return Form2->header; },
                     [] { return soundOf(Form2->sourceSamples); }, 500, device});
    }
    {
        using lumbrecht::Form2;
        r.push_back({"Lumbrecht", [] { return shown(Form2); }, [] { return Form2->WAV2; },
                     [] { Form2->Button1->Click(); }, [] { return Form2->N7; },
                     [] {
                         return std::vector<Sound>{soundOf(Form2->sourceSamples), soundOf(Form2->sineSamples),
                                                   soundOf(Form2->sineAddedSamples)};
                     },
                     []() -> const dsp::WaveHeader& { return Form2->header; },
                     [] { return soundOf(Form2->sourceSamples); }, 500, device});
    }
    {
        using morvadel::Form2;
        // The block of 256 goes with the frame size the window opens with. Nothing in this entry
        // touches the radio group that changes it, and choosing another size there would make this
        // number wrong.
        r.push_back({"Morvadel", [] { return shown(Form2); }, [] { return Form2->WAV2; },
                     [] { Form2->Button1->Click(); }, [] { return Form2->N1; },
                     [] { return std::vector<Sound>{soundOf(Form2->samples)}; },
                     []() -> const dsp::WaveHeader& { return Form2->header; },
                     [] { return soundOf(Form2->samples); }, 256, anyDevice});
    }
    {
        using varnholt::Form2;
        r.push_back({"Varnholt", [] { return shown(Form2); }, [] { return Form2->WAV2; },
                     [] { Form2->Button1->Click(); }, [] { return Form2->N3; },
                     [] { return std::vector<Sound>{soundOf(Form2->samples)}; },
                     []() -> const dsp::WaveHeader& { return Form2->header; },
                     [] { return soundOf(Form2->samples); }, 256, anyDevice});
    }
    return r;
}

// What the controls of a window show: captions, texts, positions, enabled
// and checked states, menu commands included.
QStringList controlState(vcl::TForm* form)
{
    QStringList state;
    // One line per control, such as "Button1+Start" for an enabled button with that text. The
    // lines follow the order of the child tree, so two states are equal only if no listed control
    // was added, removed or reordered in between. A widget of none of the kinds below leaves no
    // line, not even for its enabled state.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QString id = w->objectName() + (w->isEnabled() ? "+" : "-");
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            state << id + b->text() + (b->isChecked() ? "*" : "");
        else if (auto* l = qobject_cast<QLabel*>(w))
            state << id + l->text();
        else if (auto* s = qobject_cast<QScrollBar*>(w))
            state << id + QString::number(s->value());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            state << id + e->text();
        else if (auto* list = qobject_cast<vcl::TListBox*>(w))
            state << id + itemsOf(list).join("|");
    }
    // Menu commands are actions and not widgets, so the loop above does not meet them.
    for (QAction* a : form->findChildren<QAction*>())
        state << a->objectName() + (a->isEnabled() ? "+" : "-") + (a->isChecked() ? "*" : "");
    return state;
}

class RecordingRuleTest : public ProgramTest {
protected:
    // The window as a user sees it, list boxes left out: whether one marks
    // its current item depends on the focus, and their lines are compared as
    // text instead.
    QImage picture(vcl::TForm* form)
    {
        QImage image = grabClient(form);
        QPainter painter(&image);
        // A list box may sit inside a panel, where its own position is relative to that panel, so
        // its corner is mapped to the client area, the coordinates of the image. Every picture is
        // blacked out in the same way, which leaves these areas equal in any comparison.
        for (vcl::TListBox* list : form->findChildren<vcl::TListBox*>())
            painter.fillRect(QRect(list->mapTo(form->clientArea(), QPoint(0, 0)), list->size()), Qt::black);
        return image;
    }

    // A sound of two seconds at 11025 per second, so that nothing of a
    // recording's 8000 could pass for it.
    void openSound(const Recorder& p)
    {
        openWav(p.openCommand(), richSound(22050), 11025);
        p.process();
        // Messages from the opening and the processing are dropped here, because the tests later
        // compare the complete list of messages with the single one the recording should cause.
        harness.takeMessages();
        settle();
    }
};

// Remembers the state of a window, lets a recording fail and compares everything again. Each
// program is tried as it starts, when signals may not exist yet, and again with an opened and
// processed sound that a failed recording could destroy. Both kinds of failure are compared with
// the same remembered state, so a change left by the first also shows in the second.
TEST_F(RecordingRuleTest, ARecordingThatCannotStartChangesNothing)
{
    harness.setPollMargin(0.05);
    for (const Recorder& p : recorders()) {
        SCOPED_TRACE(p.name);
        vcl::TForm* form = p.open();
        for (bool opened : {false, true}) {
            SCOPED_TRACE(opened ? "after an open" : "at start");
            if (opened)
                openSound(p);
            // As it stands after a repaint, which any message box causes.
            form->Refresh();
            const QImage pixels = picture(form);
            const QStringList controls = controlState(form);
            const std::vector<Sound> sounds = p.sounds();
            // A copy, because header() returns a reference into the form: kept as a reference, it
            // would be compared with itself below.
            const dsp::WaveHeader header = p.header();
            // A device that refuses, and one that starts but delivers nothing.
            for (bool refuse : {true, false}) {
                SCOPED_TRACE(refuse ? "refused" : "silent");
                if (refuse)
                    harness.sound().refuseInput(true);
                else
                    harness.sound().stallInput(true);
                // The click returns once the recording has been given up, so the results are read
                // straight after it without waiting.
                p.record()->Click();
                // Both faults are lifted whichever was set, so that neither reaches the next
                // attempt or the next program.
                harness.sound().refuseInput(false);
                harness.sound().stallInput(false);
                // Exactly one message is accepted: a missing, different or second one fails.
                EXPECT_EQ(harness.takeMessages(),
                          QStringList({refuse ? QString::fromUtf8(p.failureText)
                                              : QString::fromUtf8(ui::kRecordingStalledText)}));
                EXPECT_TRUE(p.sounds() == sounds);
                EXPECT_EQ(p.header().dataSize, header.dataSize);
                EXPECT_EQ(p.header().sampleRate, header.sampleRate);
                EXPECT_EQ(controlState(form), controls);
                EXPECT_TRUE(picture(form) == pixels);
            }
        }
        // Every program starts without windows left from the one before. The two Pelmarick entries
        // share one form pointer and need a newly created window each.
        vcl::Application->DestroyForms();
    }
}

// Opens a sound at 11025 per second, records over it from a device that stops after three blocks,
// and expects the recorded part alone to remain, with a header to match. Nothing of the longer old
// sound may be left behind it.
TEST_F(RecordingRuleTest, ARecordingThatStopsPartwayIsASoundOfWhatWasRecorded)
{
    harness.setPollMargin(0.05);
    std::vector<std::int16_t> fed(80000);
    // The values run from -10000 to 10000 and begin -10000, -2081, 5838. As 7919 and 20001 share
    // no factor, none repeats within 20001 samples, so a block that is lost, doubled or shifted
    // does not match what was fed.
    for (std::size_t i = 0; i < fed.size(); ++i)
        fed[i] = std::int16_t((i * 7919) % 20001 - 10000);
    for (const Recorder& p : recorders()) {
        SCOPED_TRACE(p.name);
        vcl::TForm* form = p.open();
        openSound(p);
        harness.sound().feedInput(std::vector<std::int16_t>(fed.begin(), fed.begin() + 3 * p.block));
        harness.sound().stallInputAfter(std::size_t(3 * p.block));
        p.record()->Click();
        // The largest std::size_t, a count no recording reaches, which ends the stall before the
        // next program.
        harness.sound().stallInputAfter(std::size_t(-1));
        EXPECT_EQ(harness.takeMessages(), QStringList({QString::fromUtf8(ui::kRecordingStalledText)}));
        const std::vector<Sound> sounds = p.sounds();
        // An assertion and not an expectation, since the next line reads through the optional. A
        // failure here leaves the whole test, and the programs after this one are not tried.
        ASSERT_TRUE(sounds[0]);
        EXPECT_EQ(sounds[0]->size(), std::size_t(3 * p.block));
        if (p.recorded) {
            const Sound kept = p.recorded();
            ASSERT_TRUE(kept);
            // With both ends given, std::equal also compares the lengths, so extra samples after
            // the three blocks fail as well.
            EXPECT_TRUE(std::equal(kept->begin(), kept->end(), fed.begin(), fed.begin() + 3 * p.block));
        }
        // Two bytes for each 16-bit sample of one channel: 3 * 256 samples give 1536. The rate
        // below must have changed from the opened sound's 11025 to the recording's 8000.
        EXPECT_EQ(p.header().dataSize, 2 * 3 * p.block);
        EXPECT_EQ(p.header().sampleRate, 8000);
        // The program goes on with the shorter sound.
        p.process();
        // Nothing is compared from here on. Processing and drawing only have to get through a
        // sound much shorter than the opened one, and messages given on the way are discarded so
        // that the next program starts with none.
        harness.takeMessages();
        grabClient(form);
        vcl::Application->DestroyForms();
    }
}

}  // namespace
