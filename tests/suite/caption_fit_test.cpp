// Every caption of every window of the suite shows whole at its font.
#include "caption_fit.h"
#include "program_test.h"

#include <QDirIterator>

namespace {

// The form descriptions of every program linked in, found in the resources.
QStringList everyForm()
{
    QStringList forms;
    QDirIterator it(":/", {"*.ui"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        forms << it.next();
    forms.sort();
    return forms;
}

TEST(CaptionFit, EveryCaptionOfEveryFormShowsWhole)
{
    const QStringList forms = everyForm();
    EXPECT_GE(forms.size(), 16);
    for (const QString& resource : forms) {
        SCOPED_TRACE(resource.toStdString());
        vcl::TForm form(resource);
        form.show();
        const QStringList cut = testsupport::captionsCut(&form);
        EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
    }
}

}  // namespace
