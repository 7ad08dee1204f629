// Every save command of the suite on a real full disk: a small file system of
// its own, filled up, with an earlier file of the same name in it. The save
// must fail with its message and leave the earlier file byte for byte, with
// nothing else left behind; with room again the same command writes the file.
// Small files (one page, where a buffered write would only fail at the flush)
// and large ones (several pages, failing partway) of every kind: CSV exports,
// coefficient files and WAV files, through the programs' own menu commands.
#include "corvint/Unit1.h"
#include "corvint/Unit2.h"
#include "cindravel/Unit1.h"
#include "dorvelin/Unit2.h"
#include "elsmarth/Unit2.h"
#include "fardolin/Unit1.h"
#include "fenwara/Unit1.h"
#include "fenwara/Unit2.h"
#include "gostrel/Unit2.h"
#include "jovantis/Unit1.h"
#include "jovantis/Unit2.h"
#include "orlavent/Unit1.h"
#include "orlavent/Unit2.h"
#include "rostaval/Unit2.h"
#include "selvodan/Unit1.h"
#include "selvodan/Unit2.h"
#include "talvane/Unit2.h"
#include "ulvestra/Unit1.h"
#include "wendaril/Unit2.h"
#include "yostrane/Unit2.h"
#include "zemvorin/Unit2.h"

#include "program_test.h"
#include "signals.h"
#include "small_file_system.h"

#include <QFile>

#include <cmath>
#include <functional>
#include <ostream>

using namespace testsupport;

namespace {

const char* const kCsvFailed = "CSVファイルを保存できませんでした。";
const char* const kCoefficientsFailed = "フィルタ係数のファイルを保存できませんでした。";
const char* const kWaveFailed = "WAVファイルを保存できませんでした。";

class FullDiskTest;

// One save command: how a user gets the program to where the command saves
// (its window open, its guard met), the command, its extension and the
// message of a failed save; for a command that a save uses up, how the user
// gets back to where it saves again.
struct SaveCommand {
    const char* name;
    std::function<vcl::TMenuItem*(FullDiskTest&)> prepare;
    const char* extension;
    const char* failure;
    std::function<void(FullDiskTest&)> again = {};
};

// Test names and failures name the command, not its bytes.
void PrintTo(const SaveCommand& c, std::ostream* os) { *os << c.name; }

template <class F>
F* shown(F*& global)
{
    vcl::Application->CreateForm(global);
    global->show();
    return global;
}

template <class F>
F* created(F*& global)
{
    vcl::Application->CreateForm(global);
    return global;
}

// Bytes of a canonical 16-bit stereo WAV file.
QByteArray stereoWave(const std::vector<std::int16_t>& left, const std::vector<std::int16_t>& right, int rate)
{
    auto put32 = [](QByteArray& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [](QByteArray& b, std::uint16_t v) {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    };
    const std::uint32_t data = std::uint32_t(4 * left.size());
    QByteArray b("RIFF");
    put32(b, 36 + data);
    b.append("WAVEfmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, 2);
    put32(b, std::uint32_t(rate));
    put32(b, std::uint32_t(rate) * 4);
    put16(b, 4);
    put16(b, 16);
    b.append("data");
    put32(b, data);
    for (std::size_t i = 0; i < left.size(); ++i) {
        put16(b, std::uint16_t(left[i]));
        put16(b, std::uint16_t(right[i]));
    }
    return b;
}

class FullDiskTest : public ProgramTest, public ::testing::WithParamInterface<SaveCommand> {
public:
    // Opens a sound as the user does, through the program's open command.
    void openSound(vcl::TMenuItem* command, const std::vector<std::int16_t>& samples, int rate = 8000)
    {
        openWav(command, samples, rate);
    }
    void openFile(vcl::TMenuItem* command, const QString& name, const QByteArray& bytes)
    {
        harness.nextFileName(writeFile(name, bytes));
        command->Click();
    }

    // The save command, given the name typed in its dialog; the messages it showed.
    QStringList save(vcl::TMenuItem* command, const QString& name)
    {
        if (saves_++ > 0 && GetParam().again)
            GetParam().again(*this);
        harness.takeMessages();
        harness.nextFileName(name);
        command->Click();
        EXPECT_EQ(harness.pendingFileNames(), 0) << "the command asked for no file name";
        return harness.takeMessages();
    }

private:
    int saves_ = 0;
};

// An earlier file's contents, recognisable, longer than one page so that a
// save that truncated it first could not pass for one that kept it.
QByteArray earlierContents()
{
    QByteArray b;
    for (int i = 0; b.size() < 6000; ++i)
        b += "earlier line " + QByteArray::number(i) + "\r\n";
    return b;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

TEST_P(FullDiskTest, AFailedSaveKeepsTheEarlierFileAndSaysSo)
{
    const SaveCommand& c = GetParam();
    SmallFileSystem disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();

    vcl::TMenuItem* command = c.prepare(*this);
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(harness.takeMessages().isEmpty()) << "the command's guard is not met";

    // With room: the command writes its file (the name typed without extension).
    const QString file = disk.path(QStringLiteral("out") + c.extension);
    ASSERT_EQ(save(command, disk.path("out")), QStringList());
    const QByteArray written = bytesOf(file);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(disk.entries(), QStringList({QStringLiteral("out") + c.extension}));

    // An earlier file, then the disk filled: completely, and, for a file of
    // more than a page, with room for part of it.
    const QByteArray earlier = earlierContents();
    ASSERT_TRUE(writeBytes(file, earlier));
    std::vector<std::int64_t> rooms = {0};
    if (const std::int64_t half = (written.size() / 2) / SmallFileSystem::kPage * SmallFileSystem::kPage; half > 0)
        rooms.push_back(half);
    for (std::int64_t room : rooms) {
        SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(written.size()) + " bytes");
        ASSERT_TRUE(disk.fill(room));
        EXPECT_EQ(save(command, disk.path("out")), QStringList({QString::fromUtf8(c.failure)}));
        EXPECT_EQ(bytesOf(file), earlier);
        EXPECT_EQ(disk.entries(), QStringList({"filler", QStringLiteral("out") + c.extension}));
        disk.unfill();
    }

    // Room again: the same file as before replaces the earlier one.
    EXPECT_EQ(save(command, disk.path("out")), QStringList());
    EXPECT_EQ(bytesOf(file), written);
    EXPECT_EQ(disk.entries(), QStringList({QStringLiteral("out") + c.extension}));
}

std::vector<SaveCommand> saveCommands()
{
    std::vector<SaveCommand> v;
    auto add = [&](const char* name, std::function<vcl::TMenuItem*(FullDiskTest&)> prepare, const char* extension,
                   const char* failure, std::function<void(FullDiskTest&)> again = {}) {
        v.push_back({name, std::move(prepare), extension, failure, std::move(again)});
    };
    // The pole-zero viewers' menu: the coefficient file (N2), the amplitude
    // linear (N7) and in decibels (N8), each after the window's own moves.
    struct ExportNames {
        const char *coefficients, *linear, *decibels;
    };
    auto addViewerExports = [&](const ExportNames& names, auto prepare) {
        add(names.coefficients, [=](FullDiskTest& t) { return prepare(t)->N2; }, ".txt", kCoefficientsFailed);
        add(names.linear, [=](FullDiskTest& t) { return prepare(t)->N7; }, ".csv", kCsvFailed);
        add(names.decibels, [=](FullDiskTest& t) { return prepare(t)->N8; }, ".csv", kCsvFailed);
    };

    // Signals, spectra and systems.
    {
        using rostaval::Form2;
        auto taps = [](FullDiskTest&) {
            shown(Form2);
            Form2->ScrollBar1->setPosition(20);
            Form2->ScrollBar2->setPosition(40);
            return Form2;
        };
        add("RostavalAmplitude", [=](FullDiskTest& t) { return taps(t)->N3; }, ".csv", kCsvFailed);
        add("RostavalPhase", [=](FullDiskTest& t) { return taps(t)->N4; }, ".csv", kCsvFailed);
        add("RostavalGroupDelay", [=](FullDiskTest& t) { return taps(t)->N5; }, ".csv", kCsvFailed);
        add("RostavalTaps", [=](FullDiskTest& t) { return taps(t)->N6; }, ".csv", kCsvFailed);
    }
    {
        using yostrane::Form2;
        auto placed = [](FullDiskTest&) {
            shown(Form2);
            Form2->ScrollBar1->setPosition(30);
            Form2->ScrollBar3->setPosition(50);
            return Form2;
        };
        addViewerExports({"YostraneCoefficients", "YostraneLinear", "YostraneDecibels"}, placed);
    }
    {
        using zemvorin::Form2;
        auto moved = [](FullDiskTest&) {
            shown(Form2);
            Form2->ScrollBar5->setPosition(41);
            return Form2;
        };
        addViewerExports({"ZemvorinCoefficients", "ZemvorinLinear", "ZemvorinDecibels"}, moved);
    }
    {
        using talvane::Form2;
        auto moved = [](FullDiskTest&) {
            shown(Form2);
            Form2->ScrollBar12->setPosition(40);
            return Form2;
        };
        addViewerExports({"TalvaneCoefficients", "TalvaneLinear", "TalvaneDecibels"}, moved);
    }
    add("ElsmarthImpulse",
        [](FullDiskTest&) {
            using elsmarth::Form2;
            shown(Form2);
            Form2->ScrollBar4->setPosition(30);
            return Form2->N2;
        },
        ".csv", kCsvFailed);

    // Filter design.
    {
        // The design window shown, the result window created hidden after
        // it, as the start-up makes them; then a design.
        auto designed = [](FullDiskTest&) {
            shown(corvint::Form2);
            created(corvint::Form1);
            corvint::Form2->Button3->Click();
        };
        add("CorvintCoefficients", [=](FullDiskTest& t) { designed(t); return corvint::Form2->N2; }, ".txt",
            kCoefficientsFailed);
        add("CorvintLinear", [=](FullDiskTest& t) { designed(t); return corvint::Form2->N4; }, ".csv", kCsvFailed);
        add("CorvintDecibels", [=](FullDiskTest& t) { designed(t); return corvint::Form2->N5; }, ".csv", kCsvFailed);
        add("CorvintResultCoefficients", [=](FullDiskTest& t) { designed(t); return corvint::Form1->N2; }, ".txt",
            kCoefficientsFailed);
        add("CorvintResultLinear", [=](FullDiskTest& t) { designed(t); return corvint::Form1->N5; }, ".csv",
            kCsvFailed);
        add("CorvintResultDecibels", [=](FullDiskTest& t) { designed(t); return corvint::Form1->N6; }, ".csv",
            kCsvFailed);
    }
    {
        // The viewer shown, the design dialog created hidden, then a design
        // typed in the dialog.
        auto fenwara = [](FullDiskTest&) {
            using namespace fenwara;
            shown(Form2);
            created(Form1);
            Form2->N8->Click();
            Form1->Edit5->setText("8000");
            Form1->Edit1->setText("1000");
            Form1->Edit2->setText("1");
            Form1->Edit3->setText("1.414214");
            Form1->Edit4->setText("1");
            Form1->Button1->Click();
            return Form2;
        };
        add("FenwaraCoefficients", [=](FullDiskTest& t) { return fenwara(t)->N1; }, ".txt", kCoefficientsFailed);
        add("FenwaraAmplitude", [=](FullDiskTest& t) { return fenwara(t)->N3; }, ".csv", kCsvFailed);
        add("FenwaraGroupDelay", [=](FullDiskTest& t) { return fenwara(t)->N4; }, ".csv", kCsvFailed);
        add("FenwaraImpulse", [=](FullDiskTest& t) { return fenwara(t)->N13; }, ".csv", kCsvFailed);
        auto orlavent = [](FullDiskTest&) {
            using namespace orlavent;
            shown(Form2);
            created(Form1);
            Form2->N8->Click();
            Form1->Edit5->setText("8000");
            Form1->Edit1->setText("1000");
            Form1->Edit2->setText("1");
            Form1->Edit3->setText("1.414214");
            Form1->Edit4->setText("1");
            Form1->Button1->Click();
            return Form2;
        };
        add("OrlaventCoefficients", [=](FullDiskTest& t) { return orlavent(t)->N1; }, ".txt", kCoefficientsFailed);
        add("OrlaventAmplitude", [=](FullDiskTest& t) { return orlavent(t)->N3; }, ".csv", kCsvFailed);
        add("OrlaventGroupDelay", [=](FullDiskTest& t) { return orlavent(t)->N4; }, ".csv", kCsvFailed);
        add("OrlaventImpulse", [=](FullDiskTest& t) { return orlavent(t)->N13; }, ".csv", kCsvFailed);
    }
    {
        auto designed = [](FullDiskTest&) {
            using namespace jovantis;
            shown(Form1);
            created(Form2);
            Form1->Button1->Click();
            return Form1;
        };
        add("JovantisCoefficients", [=](FullDiskTest& t) { return designed(t)->N2; }, ".txt", kCoefficientsFailed);
        add("JovantisLinear", [=](FullDiskTest& t) { return designed(t)->N4; }, ".csv", kCsvFailed);
        add("JovantisDecibels", [=](FullDiskTest& t) { return designed(t)->N5; }, ".csv", kCsvFailed);
        add("JovantisGroupDelay", [=](FullDiskTest& t) { return designed(t)->N6; }, ".csv", kCsvFailed);
    }
    {
        auto started = [](FullDiskTest&) {
            using namespace selvodan;
            shown(Form1);
            created(Form2);
            return Form1;
        };
        add("SelvodanAmplitude", [=](FullDiskTest& t) { return started(t)->N3; }, ".csv", kCsvFailed);
        add("SelvodanCoefficients", [=](FullDiskTest& t) { return started(t)->N4; }, ".txt", kCoefficientsFailed);
    }
    {
        auto moved = [](FullDiskTest&) {
            using ulvestra::Form1;
            shown(Form1);
            Form1->ScrollBar1->setPosition(50);
            return Form1;
        };
        add("UlvestraLinear", [=](FullDiskTest& t) { return moved(t)->N4; }, ".csv", kCsvFailed);
        add("UlvestraDecibels", [=](FullDiskTest& t) { return moved(t)->N5; }, ".csv", kCsvFailed);
        add("UlvestraCoefficients", [=](FullDiskTest& t) { return moved(t)->N6; }, ".txt", kCoefficientsFailed);
    }
    add("WendarilAmplitude", [](FullDiskTest&) { return shown(wendaril::Form2)->N1; }, ".csv", kCsvFailed);
    add("WendarilCoefficients", [](FullDiskTest&) { return shown(wendaril::Form2)->N3; }, ".txt",
        kCoefficientsFailed);
    add("CindravelGroupDelay", [](FullDiskTest&) { return shown(cindravel::Form1)->N3; }, ".csv", kCsvFailed);
    add("CindravelImpulse", [](FullDiskTest&) { return shown(cindravel::Form1)->N4; }, ".csv", kCsvFailed);

    // WAV files: the shared save step of the workbench (a short and a long
    // sound), a program's own save commands, and the one-channel save.
    auto dorvelin = [](int samples) {
        return [samples](FullDiskTest& t) {
            using dorvelin::Form2;
            shown(Form2);
            t.openSound(Form2->WAV1, sine(samples, 0.05, 9000), 8000);
            Form2->Button1->Click();
            return Form2->WAV2;
        };
    };
    add("DorvelinShortSound", dorvelin(1000), ".wav", kWaveFailed);
    add("DorvelinLongSound", dorvelin(15000), ".wav", kWaveFailed);
    add("GostrelSource",
        [](FullDiskTest& t) {
            using gostrel::Form2;
            shown(Form2);
            t.openSound(Form2->WAV2, sine(3000, 0.02, 8000));
            return Form2->N8;
        },
        ".wav", kWaveFailed);
    // A split that worked leaves the sound mono: the stereo file is opened
    // again for the next.
    auto stereo = [](FullDiskTest& t) {
        t.openFile(fardolin::Form1->WAV1, "stereo.wav",
                   stereoWave(sine(8000, 0.01, 5000), sine(8000, 0.03, 7000), 8000));
    };
    add("FardolinLeftChannel",
        [=](FullDiskTest& t) {
            shown(fardolin::Form1);
            stereo(t);
            return fardolin::Form1->N3;
        },
        ".wav", kWaveFailed, stereo);
    return v;
}

INSTANTIATE_TEST_SUITE_P(EverySaveCommand, FullDiskTest, ::testing::ValuesIn(saveCommands()),
                         [](const ::testing::TestParamInfo<SaveCommand>& info) { return std::string(info.param.name); });

}  // namespace
