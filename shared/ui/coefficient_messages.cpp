/*
 * Turns a load error and the kind of filter a program expects into the sentence shown to the user.
 * Reasons that hold for both kinds return from the switch at once; an error that leaves the switch
 * gets the sentence that the file is not one for this kind of filter.
 */
#include "ui/coefficient_messages.h"

namespace ui {

QString coefficientFileMessage(dsp::CoefficientFileError error, FilterKind kind)
{
    switch (error) {
    case dsp::CoefficientFileError::empty:
        return QStringLiteral("空ファイルです。");
    case dsp::CoefficientFileError::cannotOpen:
        return QStringLiteral("フィルタ係数のファイルを開くことができません。");
    case dsp::CoefficientFileError::cannotRead:
        return QStringLiteral("フィルタ係数のファイルを読み込むことができません。");
    case dsp::CoefficientFileError::damaged:
        return QStringLiteral("フィルタ係数のファイルが壊れています（数値が足りないか、数値でないものがあります）。");
    case dsp::CoefficientFileError::sectionCountOutOfRange:
        // A section count means something for IIR files only: with Fir the break leads to the "not
        // an FIR file" sentence. The order case below mirrors this for Fir.
        if (kind == FilterKind::Iir)
            return QStringLiteral("2次セクションの数は1から40までです。フィルタ係数のファイルを確かめて下さい。");
        break;
    case dsp::CoefficientFileError::orderOutOfRange:
        if (kind == FilterKind::Fir)
            return QStringLiteral("フィルタの次数は0から%1までです。フィルタ係数のファイルを確かめて下さい。")
                .arg(dsp::FirCoefficients::maxOrder);
        break;
    }
    return kind == FilterKind::Fir ? QStringLiteral("FIRフィルタ係数のファイルではありません。")
                                   : QStringLiteral("IIRフィルタ係数のファイルではありません。");
}

}  // namespace ui
