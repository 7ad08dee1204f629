#include "ui/answer_marks.h"

namespace dsp {

void showGraded(vcl::TLabel* label, bool right, const QString& rightText, const QString& wrongText)
{
    label->setFontColor(right ? vcl::clRed : vcl::clBlue);
    label->setCaption(right ? rightText : wrongText);
}

}  // namespace dsp
