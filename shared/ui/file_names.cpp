/*
 * Asks for file names through the dialogs, judging the outcome by the name left in them, and hands
 * finished bytes to the whole-file writer.
 */
#include "ui/file_names.h"

#include "platform/forms.h"
#include "platform/text.h"
#include "platform/whole_file.h"

namespace ui {

QString askFileName(vcl::TFileDialog* dialog)
{
    // Execute's result is not used, so an empty name is the sign of a cancelled dialog; without
    // this line the name of the previous use would come back.
    dialog->FileName = QString();
    dialog->Execute();
    return dialog->FileName;
}

QString askSaveFileName(vcl::TSaveDialog* dialog, const QString& extension, const QString& noNameMessage)
{
    const QString name = askFileName(dialog);
    if (name.isEmpty()) {
        vcl::ShowMessage(noNameMessage);
        return QString();
    }
    return vcl::ChangeFileExt(name, extension);
}

bool writeWholeFile(const QString& fileName, const QByteArray& bytes)
{
    return vcl::WholeFile::save(fileName, bytes);
}

bool writeWholeFile(const QString& fileName, const std::string& bytes)
{
    // fromRawData wraps the string's buffer without copying it; the wrapper ends with this
    // statement, while bytes is still alive.
    return writeWholeFile(fileName, QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
}

}  // namespace ui
