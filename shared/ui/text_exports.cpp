/*
 * Turns coefficients, responses and sequences into text and hands it to one shared routine, save,
 * which asks for the name, writes the file and reports failures. The text is built as an argument
 * of save, so it exists before the dialog opens, and an empty optional carries a failed conversion
 * through to the message. saveAmplitudeCsv goes through saveResponseCsv after an optional change
 * to decibels.
 */
#include "ui/text_exports.h"

#include "platform/forms.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

namespace {

// Both names are the opening words of the failure sentences in save, which appends the rest.
const QString kCoefficientFile = QStringLiteral("フィルタ係数のファイル");
const QString kCsvFile = QStringLiteral("CSVファイル");

// Asks for the name and writes the text whole; `what` names the file in the
// failure messages. A text that could not be made (a value that is not a
// number) is not written, and says so.
bool save(vcl::TSaveDialog* dialog, const QString& extension, const QString& noNameMessage,
          const std::optional<std::string>& text, const QString& what)
{
    const QString name = askSaveFileName(dialog, extension, noNameMessage);
    if (name.isEmpty())
        return false;
    // Checked after the name, so a user who gives no name sees no message about unwritable values.
    if (!text) {
        vcl::ShowMessage(what + QStringLiteral("に書けない値があるため、保存できませんでした。"));
        return false;
    }
    if (!writeWholeFile(name, *text)) {
        vcl::ShowMessage(what + QStringLiteral("を保存できませんでした。"));
        return false;
    }
    return true;
}

}  // namespace

bool saveBiquadCascade(vcl::TSaveDialog* dialog, const dsp::BiquadCascade& cascade, dsp::BiquadFileStyle style)
{
    return save(dialog, QStringLiteral(".txt"), kNoTextFileNameMessage, dsp::biquadCascadeText(cascade, style),
                kCoefficientFile);
}

bool saveFirCoefficients(vcl::TSaveDialog* dialog, const dsp::FirCoefficients& fir)
{
    return save(dialog, QStringLiteral(".txt"), kNoTextFileNameMessage, dsp::firCoefficientText(fir), kCoefficientFile);
}

bool saveResponseCsv(vcl::TSaveDialog* dialog, const dsp::ResponseCsv& csv, const QString& noNameMessage)
{
    return save(dialog, QStringLiteral(".csv"), noNameMessage, dsp::textOf(csv), kCsvFile);
}

bool saveSequenceCsv(vcl::TSaveDialog* dialog, const dsp::SequenceCsv& csv, const QString& noNameMessage)
{
    return save(dialog, QStringLiteral(".csv"), noNameMessage, dsp::textOf(csv), kCsvFile);
}

bool saveAmplitudeCsv(vcl::TSaveDialog* dialog, const double* amplitude, int points, AmplitudeUnit unit,
                      dsp::DecibelFloor floor, dsp::ResponseRowFormat format, double span)
{
    // The floor plays no part in the linear case.
    if (unit == AmplitudeUnit::linear)
        return saveResponseCsv(dialog, dsp::responseCsv(amplitude, 0, points, points, format, span));
    // Points 0 .. points are inclusive, so points = 400 means 401 values to convert.
    const std::vector<double> dB = dsp::decibelsOf(amplitude, points + 1, floor);
    return saveResponseCsv(dialog, dsp::responseCsv(dB.data(), 0, points, points, format, span));
}

}  // namespace ui
