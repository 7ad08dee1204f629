// The save commands of the plot programs: the save-name step with the
// dialog, then the whole file (a coefficient file or a CSV export) written at
// once. A file that cannot be written is reported in a message and leaves an
// existing file as it was; nothing confirms a save that worked.
#pragma once

#include "dsp/coefficient_files.h"
#include "dsp/frequency_response.h"
#include "dsp/text_exports.h"
#include "platform/controls.h"
#include "ui/file_names.h"

namespace ui {

// The empty-name messages of the text exports.
inline const QString kNoTextFileNameMessage = QStringLiteral("テキストファイルを選択またはファイル名を入力して下さい。");
inline const QString kNoCsvFileNameMessage = QStringLiteral("CSVファイルを選択またはファイル名を入力して下さい。");
inline const QString kNoCsvNameMessage = QStringLiteral("CSVファイル名を選択または入力して下さい。");

// A coefficient file, ".txt", asked for with the dialog. True when written.
bool saveBiquadCascade(vcl::TSaveDialog* dialog, const dsp::BiquadCascade& cascade, dsp::BiquadFileStyle style);
bool saveFirCoefficients(vcl::TSaveDialog* dialog, const dsp::FirCoefficients& fir);

// A CSV export, ".csv", asked for with the dialog; noNameMessage is the
// program's empty-name message. True when written.
bool saveResponseCsv(vcl::TSaveDialog* dialog, const dsp::ResponseCsv& csv,
                     const QString& noNameMessage = kNoCsvFileNameMessage);
bool saveSequenceCsv(vcl::TSaveDialog* dialog, const dsp::SequenceCsv& csv,
                     const QString& noNameMessage = kNoCsvFileNameMessage);

// The amplitude exports: an amplitude sampled on k = 0 .. points written as
// the ResponseCsv of all its points, as it is or in decibels with the
// program's floor.
enum class AmplitudeUnit { linear, decibels };
bool saveAmplitudeCsv(vcl::TSaveDialog* dialog, const double* amplitude, int points, AmplitudeUnit unit,
                      dsp::DecibelFloor floor = dsp::kZeroOnlyFloor, dsp::ResponseRowFormat format = dsp::ResponseRowFormat::fixed,
                      double span = 0.5);

}  // namespace ui
