/*
 * Runs the exercise window: the constructor gathers the numbered controls into tables indexed by
 * step and slot, draws the diagrams and sets the first problem. The member problem is what the
 * handlers share: drawProblem fills it and showProblem copies it to the labels and fields. The
 * check button reads the fields back into its answer table, has the correct table computed and
 * compares the outputs. The new-problem menu item wipes the marks and verdict before drawing
 * again.
 */
#include "Unit1.h"

#include "block_diagram.h"
#include "ui/answer_marks.h"

namespace abrostel {

using namespace vcl;

TForm1* Form1 = nullptr;

namespace {

// The number of the answer field of a slot in the panel of step n.
int fieldNumber(int n, int slot)
{
    // Relies on the constants from kDelayed1 to kB2Product being consecutive and in the order of
    // the form's edit numbers.
    if (slot >= kDelayed1 && slot <= kB2Product)
        return slot - 1 + 9 * n;
    // For n = 2 the input is Edit25, the output Edit26, the state Edit27, the b0 product Edit39
    // and the two sums Edit45 and Edit46.
    switch (slot) {
    case kInput: return 7 + 9 * n;
    case kOutput: return 8 + 9 * n;
    case kState: return 9 + 9 * n;
    case kB0Product: return 37 + n;
    case kFeedbackSum: return 41 + 2 * n;
    default: return 42 + 2 * n;  // kForwardSum
    }
}

}  // namespace

TForm1::TForm1()
{
    TImage* pictures[] = {Image1, Image2, Image3, Image4};
    for (int n = 0; n < kSteps; ++n) {
        for (int slot = 0; slot < kSlots; ++slot)
            fields_[n][slot] = find<TEdit>(("Edit" + QByteArray::number(fieldNumber(n, slot))).constData());
        marks_[n] = find<TLabel>(("Label" + QByteArray::number(26 + n)).constData());
        drawSectionDiagram(pictures[n]->Canvas, 20, 20);
    }
    // Comes last because showing the problem writes into the fields looked up above.
    drawProblem(DrawVariant::StartUp);
}

void TForm1::drawProblem(DrawVariant variant)
{
    vcl::srand(unsigned(vcl::time(nullptr)));
    generateExerciseProblem(problem, variant);
    showProblem();
}

void TForm1::showProblem()
{
    // a2 stands before a1 to match the label numbering: for n = 2 and i = 3, Label14 shows a2.
    const double values[] = {problem.b0, problem.b1, problem.b2, problem.a2, problem.a1};
    for (int n = 0; n < kSteps; ++n)
        for (int i = 0; i < 5; ++i)
            find<TLabel>(("Label" + QByteArray::number(1 + 5 * n + i)).constData())->setCaption(FloatToStr(values[i]));
    Label25->setCaption("x={ " + IntToStr(int(problem.x[0])) + ", " + IntToStr(int(problem.x[1])) + ", " +
                        IntToStr(int(problem.x[2])) + ", " + IntToStr(int(problem.x[3])) + " }");
    // Every field is reset first; the given inputs are then written over their zeros.
    for (auto& row : fields_)
        for (TEdit* field : row)
            field->setText("0.0");
    for (int n = 0; n < kSteps; ++n)
        fields_[n][kInput]->setText(FloatToStr(problem.x[n]));
}

void TForm1::N2Click(TObject*)
{
    Sleep(100);
    clearTables(problem);
    for (TLabel* mark : marks_)
        mark->setCaption("");
    Label30->setCaption("");
    drawProblem(DrawVariant::NewProblem);
}

void TForm1::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    // The destructor enables the button again on every way out, including the early return for an
    // empty field.
    struct Enable {
        TButton* button;
        ~Enable() { button->setEnabled(true); }
    } enableAgain{Button1};

    // All fields are checked before any is converted, so an empty one leaves the stored answers
    // untouched.
    for (const auto& row : fields_)
        for (const TEdit* field : row)
            if (field->Text().isEmpty()) {
                ShowMessage("全ての欄を埋めて下さい。");
                return;
            }
    for (int n = 0; n < kSteps; ++n)
        for (int slot = 0; slot < kSlots; ++slot)
            problem.answer[n][slot] = StrToFloat(fields_[n][slot]->Text());
    computeNodeTable(problem);

    // The loop goes on after a wrong output so that every step gets its mark.
    bool allRight = true;
    for (int n = 0; n < kSteps; ++n) {
        const bool right = ui::withinTolerance(problem.answer[n][kOutput], problem.correct[n][kOutput], kTolerance);
        ui::showMark(marks_[n], right);
        allRight = allRight && right;
    }
    ui::showVerdict(Label30, allRight, "〇：正解", "×：間違い");
}

void TForm1::N1Click(TObject*) { ui::closeForm(this); }
void TForm1::N4Click(TObject*) { ui::showHowToUse(ui::columnReference(3, 2)); }
void TForm1::N5Click(TObject*) { ui::showAbout("Abrostel"); }

}  // namespace abrostel
