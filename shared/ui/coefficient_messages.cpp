#include "ui/coefficient_messages.h"

namespace dsp {

QString coefficientFileMessage(CoefficientFileError error, FilterKind kind)
{
    switch (error) {
    case CoefficientFileError::empty:
        return QStringLiteral("空ファイルです。");
    case CoefficientFileError::cannotOpen:
        return QStringLiteral("フィルタ係数のファイルを開くことができません。");
    case CoefficientFileError::cannotRead:
        return QStringLiteral("フィルタ係数のファイルを読み込むことができません。");
    case CoefficientFileError::damaged:
        return QStringLiteral("フィルタ係数のファイルが壊れています（数値が足りないか、数値でないものがあります）。");
    case CoefficientFileError::sectionCountOutOfRange:
        if (kind == FilterKind::Iir)
            return QStringLiteral("2次セクションの数は1から40までです。フィルタ係数のファイルを確かめて下さい。");
        break;
    case CoefficientFileError::orderOutOfRange:
        if (kind == FilterKind::Fir)
            return QStringLiteral("フィルタの次数は0から%1までです。フィルタ係数のファイルを確かめて下さい。")
                .arg(FirCoefficients::maxOrder);
        break;
    }
    return kind == FilterKind::Fir ? QStringLiteral("FIRフィルタ係数のファイルではありません。")
                                   : QStringLiteral("IIRフィルタ係数のファイルではありません。");
}

}  // namespace dsp
