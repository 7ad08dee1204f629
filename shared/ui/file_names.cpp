#include "ui/file_names.h"

#include "platform/forms.h"
#include "platform/text.h"

#include <QSaveFile>

namespace dsp {

QString askFileName(vcl::TFileDialog* dialog)
{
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
    if (fileName.isEmpty())
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeWholeFile(const QString& fileName, const std::string& bytes)
{
    return writeWholeFile(fileName, QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
}

}  // namespace dsp
