/*
 * Runs a program inside a test and reads back its files and pictures. runProgram queues the test's
 * steps, then calls the start-up function, whose event loop carries them out; the steps use the
 * fixture's helpers to feed files in and grab windows. The free functions below then count or
 * compare pixels, samples and menu texts.
 */
#include "program_test.h"

#include "dsp/wave_format.h"
#include "ui/wav.h"
#include "platform/controls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>

#include <cstdlib>

namespace testsupport {

// What the harness reports becomes a non-fatal failure, so the test runs on and can still close
// its windows.
ProgramTest::ProgramTest()
    : harness([](const QString& what) { ADD_FAILURE() << what.toStdString(); })
{
}

// GoogleTest calls this even after a fatal assertion in the test body, so the forms are destroyed
// before the next test.
void ProgramTest::TearDown()
{
    EXPECT_EQ(harness.pendingFileNames(), 0) << "a scripted file name was not asked for";
    vcl::Application->DestroyForms();
}

std::optional<int> ProgramTest::runProgram(const std::function<int()>& startUp, const std::function<void()>& drive)
{
    // The zero timer fires only when events are processed, so drive runs within startUp rather
    // than before it. It should end the program, for instance by closing the main window;
    // otherwise the guard ends the loop after 10 seconds.
    QTimer::singleShot(0, drive);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    const int result = startUp();
    // A single-shot timer is inactive once it has fired, so a run the guard ended gives no value
    // and cannot be mistaken for a program that returned 1.
    if (!guard.isActive())
        return std::nullopt;
    return result;
}

void ProgramTest::settle() { QApplication::processEvents(); }

QImage ProgramTest::grabClient(vcl::TForm* form) const
{
    // Events already waiting, such as repaints, are handled before the picture is taken; grabNow
    // leaves them waiting.
    settle();
    return grabNow(form);
}

QImage ProgramTest::grabNow(vcl::TForm* form) const
{
    return form->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Each call grabs the whole client area, so to read many pixels it is cheaper to grab once and
// read the image.
QColor ProgramTest::pixel(vcl::TForm* form, int x, int y) const { return grabClient(form).pixelColor(x, y); }

QString ProgramTest::tempPath(const QString& name) const { return dir_.filePath(name); }

QString ProgramTest::writeMonoWav(const QString& name, const std::vector<std::int16_t>& samples, int rate) const
{
    const QString path = tempPath(name);
    const dsp::WaveHeader h = dsp::recordingHeader(std::int32_t(samples.size()), rate);
    if (!ui::writeWaveFile(path, h, samples.data(), int(samples.size())))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

std::vector<unsigned char> ProgramTest::readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return std::vector<unsigned char>(b.begin(), b.end());
}

QString ProgramTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = tempPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

void ProgramTest::openWav(vcl::TMenuItem* command, const std::vector<std::int16_t>& samples, int rate)
{
    // The name must be queued before the click, which is when the command asks for it; a name left
    // over fails the test in TearDown.
    harness.nextFileName(writeMonoWav("in.wav", samples, rate));
    command->Click();
}

void keepPicture(const QImage& image, const QString& name)
{
    // Pictures are saved only when DSP_SCREENSHOTS is set to a folder.
    if (const char* dir = std::getenv("DSP_SCREENSHOTS")) {
        EXPECT_TRUE(image.save(QDir(QString::fromLocal8Bit(dir)).filePath(name))) << name.toStdString();
    }
}

int countColor(const QImage& image, const QRect& rect, QColor color)
{
    int n = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y).rgb() == color.rgb())
                ++n;
    return n;
}

void expectWithinOneStepWrapped(const std::vector<double>& reference, const std::vector<std::int16_t>& y)
{
    ASSERT_EQ(reference.size(), y.size());
    for (std::size_t i = 0; i < y.size(); ++i) {
        // The difference is taken modulo 65536, so one step across the wrap still counts as one:
        // 32767 against -32768 gives 131071 % 65536 = 65535, which stands for -1. Adding 65536
        // first keeps the left side of % from being negative.
        const int d = (int(reference[i]) - int(y[i]) + 65536) % 65536;
        ASSERT_TRUE(d <= 1 || d == 65535) << "sample " << i << ": " << reference[i] << " vs " << y[i];
    }
}

// The rectangle is not clipped here, unlike in countColor and inkedPixels, so it must lie within
// the image.
int darkPixels(const QImage& image, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixelColor(x, y).lightness() < 128;
    return n;
}

int inkedPixels(const QImage& image, const QRect& rect)
{
    const QRgb face = kFace.rgb() & 0xFFFFFF;
    int n = 0;
    // Parts of the rectangle outside the image are cut off and count as no ink.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            if (c != 0xFFFFFF && c != face)
                ++n;
        }
    return n;
}

// Applies the same test as inkedPixels but stops at the first hit, and needs a rectangle that lies
// within the image.
bool hasInk(const QImage& image, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c != kFace && c != QColor(Qt::white))
                return true;
        }
    return false;
}

bool hasNonFacePixel(const QImage& image, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y) != kFace)
                return true;
    return false;
}

void expectMenuPaths(std::initializer_list<std::pair<QAction*, const char*>> commands)
{
    for (const auto& [action, path] : commands)
        EXPECT_EQ(menuPath(action), QString::fromUtf8(path)) << path;
}

QString menuPath(QAction* action)
{
    QString path = action->text();
    // Climbs from the action to the menu holding it, then to that menu's own action, putting each
    // title in front: Open in the menu File gives File/Open. The menu bar is not a QMenu, so the
    // search finds none there and the climb ends.
    for (QObject* o = action; o;) {
        QMenu* menu = nullptr;
        for (QObject* a : qobject_cast<QAction*>(o)->associatedObjects())
            if ((menu = qobject_cast<QMenu*>(a)))
                break;
        if (!menu || menu->title().isEmpty())  // the menu bar itself
            break;
        path = menu->title() + "/" + path;
        o = menu->menuAction();
    }
    return path;
}

QStringList itemsOf(vcl::TListBox* list)
{
    QStringList items;
    for (int i = 0; i < list->Items->Count(); ++i)
        items << list->Items->Strings(i);
    return items;
}

}  // namespace testsupport
