#include "program_test.h"

#include "wave_format.h"
#include "wav.h"

#include <QApplication>
#include <QFile>

namespace testsupport {

ProgramTest::ProgramTest()
    : harness([](const QString& what) { ADD_FAILURE() << what.toStdString(); })
{
}

void ProgramTest::TearDown()
{
    EXPECT_EQ(harness.pendingFileNames(), 0) << "a scripted file name was not asked for";
    vcl::Application->DestroyForms();
}

void ProgramTest::settle() { QApplication::processEvents(); }

QImage ProgramTest::grabClient(vcl::TForm* form) const
{
    settle();
    return grabNow(form);
}

QImage ProgramTest::grabNow(vcl::TForm* form) const
{
    return form->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor ProgramTest::pixel(vcl::TForm* form, int x, int y) const { return grabClient(form).pixelColor(x, y); }

QString ProgramTest::tempPath(const QString& name) const { return dir_.filePath(name); }

QString ProgramTest::writeMonoWav(const QString& name, const std::vector<std::int16_t>& samples, int rate) const
{
    const QString path = tempPath(name);
    const dsp::WaveHeader h = dsp::recordingHeader(std::int32_t(samples.size()), rate);
    if (!dsp::writeWaveFile(path, h, samples.data(), int(samples.size())))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

std::vector<unsigned char> ProgramTest::readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return std::vector<unsigned char>(b.begin(), b.end());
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

}  // namespace testsupport
