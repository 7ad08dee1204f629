/*
 * Refills two list boxes on each paint straight from the main form's arrays, so that form must
 * exist first.
 */
#include "Unit2.h"

#include "Unit1.h"

namespace selvodan {

using namespace vcl;

TForm2* Form2 = nullptr;

TForm2::TForm2() {}

void TForm2::Form2Paint(TObject*)
{
    const struct {
        TListBox* list;
        const double* h;
    } columns[] = {{ListBox1, Form1->taps}, {ListBox2, Form1->quantized}};
    for (const auto& c : columns) {
        c.list->Items->Clear();
        // N is the order, so N = 40 lists 41 taps.
        for (int n = 0; n <= Form1->N; ++n)
            c.list->Items->Add("h(" + IntToStr(n) + ")=" + FormatFloat("0.##########", c.h[n]));
    }
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }

}  // namespace selvodan
