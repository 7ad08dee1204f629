// The steps every open and save command takes with its dialog, and writing a
// whole file at once.
#pragma once

#include "platform/controls.h"

#include <QByteArray>
#include <QString>

#include <string>

namespace ui {

// Clears the dialog's name, shows the dialog and returns the chosen name
// (empty when none was chosen).
QString askFileName(vcl::TFileDialog* dialog);

// The save-name step of every save command: asks as askFileName does; when
// no name comes back, shows noNameMessage and returns an empty name.
// Otherwise returns the name with its extension replaced by (or, when it has
// none, followed by) the given one, ".wav", ".txt" or ".csv".
QString askSaveFileName(vcl::TSaveDialog* dialog, const QString& extension, const QString& noNameMessage);

// Writes the bytes as the whole file, creating it or replacing an existing
// one, only once everything has been written and flushed (vcl::WholeFile):
// when anything fails, a full disk included, false, and an existing file of
// that name is left as it was, byte for byte.
bool writeWholeFile(const QString& fileName, const QByteArray& bytes);
bool writeWholeFile(const QString& fileName, const std::string& bytes);

}  // namespace ui
