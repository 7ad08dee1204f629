// Every window of the suite, loaded from its form: the client area has the
// size its layout gives, and every control stands where the layout puts it.
// The windows register themselves, so a new program is checked without being
// named here.
#include "platform/forms.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QWidget>

#include <set>

namespace {

TEST(FormLayout, EveryWindowOfEveryProgramIsRegistered)
{
    // Each program folder's layouts, as the build found them.
    std::set<QString> layouts, programs, programsWithLayouts;
    for (const char* subsystem : {"sound-workbench", "sound-experiments", "signals-systems", "filter-design"}) {
        const QDir folder(QStringLiteral(DSP_SOURCE_DIR "/") + subsystem);
        ASSERT_TRUE(folder.exists()) << folder.path().toStdString();
        for (const QString& program : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            programs.insert(program);
        QDirIterator it(folder.path(), {QStringLiteral("*.layout.py")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            programsWithLayouts.insert(file.dir().dirName());
            layouts.insert(QStringLiteral(":/%1/%2.ui")
                               .arg(file.dir().dirName(), file.fileName().chopped(int(sizeof ".layout.py") - 1)));
        }
    }
    // Every program has a window, so a search that missed layouts shows here
    // rather than as two equally short lists.
    EXPECT_FALSE(programs.empty());
    EXPECT_EQ(programsWithLayouts, programs);
    std::set<QString> registered;
    for (const vcl::FormRecord& form : vcl::registeredForms())
        registered.insert(QString::fromUtf8(form.resource));
    EXPECT_EQ(registered, layouts);
}

TEST(FormLayout, EveryControlStandsWhereItsLayoutPutsIt)
{
    for (const vcl::FormRecord& record : vcl::registeredForms()) {
        SCOPED_TRACE(record.resource);
        vcl::TForm form(QString::fromUtf8(record.resource));
        EXPECT_EQ(form.ClientWidth(), record.clientWidth);
        EXPECT_EQ(form.ClientHeight(), record.clientHeight);
        for (std::size_t i = 0; i < record.placeCount; ++i) {
            const vcl::ControlPlace& place = record.places[i];
            SCOPED_TRACE(place.name);
            const auto* control = form.findChild<QWidget*>(QString::fromUtf8(place.name));
            ASSERT_NE(control, nullptr);
            const QRect at = control->geometry();
            EXPECT_EQ(at.topLeft(), QPoint(place.x, place.y));
            if (place.sized) {
                EXPECT_EQ(at.size(), QSize(place.width, place.height));
            }
        }
    }
}

}  // namespace
