/*
 * Poses partial fraction problems and marks the four typed answers. The flag pending ties the
 * steps together: the paint draws a problem only while it is 0 and then sets it, and the command
 * for a new problem clears it and refreshes. The check compares the answers with the stored
 * problem and leaves that problem in place, so the user can try again.
 */
#include "Unit1.h"

#include "ui/answer_marks.h"

namespace tovarelle {

using namespace vcl;

TForm1* Form1 = nullptr;

namespace {

const QString kEmptyAnswerMessage = QStringLiteral("a, b, A, B全ての値を入力して下さい。");

void showMark(TLabel* label, Mark mark)
{
    // The shared ui::showMark takes only right or wrong, so an answer without a mark is blanked
    // here.
    if (mark == Mark::none)
        label->setCaption("");
    else
        ui::showMark(label, mark == Mark::right);
}

}  // namespace

// The answers wait for the first paint, which draws the first problem.
TForm1::TForm1()
{
    ui::releaseTabKey();
    enableAnswers(false);
}

void TForm1::enableAnswers(bool on)
{
    Button1->setEnabled(on);
    for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4})
        edit->setEnabled(on);
}

void TForm1::Form1Paint(TObject*)
{
    enableAnswers(true);
    // Repaints happen for many reasons, such as a window being uncovered; without this test each
    // would replace the problem being solved.
    if (pending == 1)
        return;
    problem = drawPartialFractionProblem();
    Label2->setCaption(problemCaption(problem));
    pending = 1;
}

void TForm1::N2Click(TObject*)
{
    // Must be cleared before the refresh below, or the paint would keep the old problem.
    pending = 0;
    for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4})
        edit->setText("");
    for (TLabel* label : {Label4, Label5, Label6, Label8, Label10})
        label->setCaption("");
    Form1->Refresh();
}

// The button stays disabled while the check runs and is enabled again on
// every way out, a conversion error included.
void TForm1::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    struct Reenable {
        TForm1* form;
        ~Reenable() { form->enableAnswers(true); }
    } reenable{this};

    // Stops at the first empty field, before any conversion, and leaves earlier marks as they
    // were.
    for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4}) {
        if (edit->Text().isEmpty()) {
            ShowMessage(kEmptyAnswerMessage);
            return;
        }
    }
    const double a = StrToFloat(Edit1->Text());
    const double b = StrToFloat(Edit2->Text());
    const double A = StrToFloat(Edit3->Text());
    const double B = StrToFloat(Edit4->Text());

    // All four conversions are done by now, so a conversion error cannot leave the marks half
    // updated.
    const CheckResult r = checkAnswers(problem, a, b, A, B);
    showMark(Label4, r.a);
    showMark(Label5, r.b);
    showMark(Label8, r.A);
    showMark(Label10, r.B);
    ui::showVerdict(Label6, r.correct, QStringLiteral("〇：正解！"), QStringLiteral("×：間違い"));
}

void TForm1::N1Click(TObject*) { ui::closeForm(this); }
void TForm1::N4Click(TObject*) { ui::showHowToUse(ui::columnReference(2, 1)); }
void TForm1::N5Click(TObject*) { ui::showAbout("Tovarelle"); }

}  // namespace tovarelle
