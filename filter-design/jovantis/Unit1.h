// Jovantis: designs an FIR low-pass by weighted least squares, with linear
// phase or with a chosen pass-band delay. The design window sets the order,
// the band weights, the delay and the band edges, lists the taps of the last
// design and plots its amplitude, level, pass-band amplitude and pass-band
// group delay; the taps and the responses can be saved.
#pragma once

#include "jovantis/Unit1_form.h"
#include "least_squares.h"
#include "platform/vcl.h"
#include "ui/frame.h"

#include <numbers>

namespace jovantis {

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "jovantis/Unit1_handlers.h"

    // The parameters as the bars set them.
    int N = 10;
    int M = 5;
    int alpha = 1;
    int beta = 1;
    int tau = 4;
    double fp = 0.2;
    double fs = 0.25;
    double wp = 2 * std::numbers::pi * 0.2;
    double ws = 2 * std::numbers::pi * 0.25;

    // The last design that ran; every plot, the list, the impulse window and
    // every export read it, never the bars.
    LeastSquaresDesign design;
    int designed = 0;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8;

private:
    DesignParameters parameters() const;
    void keep(const DesignResult& result);
    void fillCoefficientList();
    void drawMagnitude();
    void drawLevel();
    void drawPassMagnitude();
    void drawGroupDelay();
    bool exportAllowed();
};

extern TForm1* Form1;

// The messages of the design window.
inline const QString kLinearPhaseConditionMessage =
    QStringLiteral("この設定は直線位相の条件を満たしているので，直線位相設計を選んで下さい。");
inline const QString kSingularMessage =
    QStringLiteral("連立方程式が解けない（特異に近い）ため設計できません。次数や帯域端を変えて下さい。");
inline const QString kNoDesignMessage =
    QStringLiteral("直線位相設計または任意遅延設計でフィルタを設計して下さい。");

}  // namespace jovantis
