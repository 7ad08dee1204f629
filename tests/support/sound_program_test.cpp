/*
 * Clicks a program's menu commands and compares the messages, files and sound that the harness and
 * the temporary folder then hold. A file name is handed to the harness before the click that asks
 * for it. The check of saved signals reads in.wav back from the test's folder, so that file must
 * have been written there first.
 */
#include "sound_program_test.h"

#include "signals.h"

#include <QFile>

#include <algorithm>

namespace testsupport {

void SoundProgramTest::openFileThatIsNoSound(vcl::TMenuItem* command)
{
    const QString path = tempPath("bad.wav");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the text holds zero bytes, at which a plain string would end.
    file.write("RIFF\x04\0\0\0WAVE", 12);
    file.close();
    harness.nextFileName(path);
    command->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルではありません。"}));
}

void SoundProgramTest::expectPlayDeviceFailuresReported(vcl::TMenuItem* play)
{
    harness.sound().refuseOutput(true);
    play->Click();
    harness.sound().refuseOutput(false);
    play->Click();
    harness.sound().refuseOutput(true);
    play->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイスオープンエラー", "デバイス再オープンエラー"}));
    EXPECT_EQ(harness.sound().plays().size(), 1u);
}

void SoundProgramTest::expectSavedAndPlayedInTenBlocks(std::initializer_list<SavedSignal> saved)
{
    const auto in = readBytes(tempPath("in.wav"));
    for (const SavedSignal& c : saved) {
        harness.nextFileName(tempPath(c.name));
        c.save->Click();
        const auto bytes = readBytes(tempPath(QString(c.name).section('.', 0, 0) + ".wav"));
        EXPECT_TRUE(std::equal(in.begin(), in.begin() + 44, bytes.begin()));
        EXPECT_EQ(samplesOfWav(bytes), c.samples) << c.name;
        c.play->Click();
        const auto& play = harness.sound().plays().back();
        ASSERT_EQ(play.blocks.size(), 10u);
        // Block b starts at sample b * 8000, so block 9 covers 72000 to 79999 and the signal needs
        // at least 80000 samples.
        for (std::size_t b = 0; b < 10; ++b) {
            ASSERT_EQ(play.blocks[b].size(), 8000u);
            EXPECT_TRUE(std::equal(play.blocks[b].begin(), play.blocks[b].end(),
                                   c.samples.begin() + std::ptrdiff_t(b * 8000)));
        }
    }
}

}  // namespace testsupport
