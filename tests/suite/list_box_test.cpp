// Every list box of the suite as its window shows it: how far apart its rows
// stand, and whether a user can select several rows (a click, then a click
// with Ctrl held on another row).
#include "brisquel/Unit2.h"
#include "corvint/Unit1.h"
#include "corvint/Unit2.h"
#include "elsmarth/Unit2.h"
#include "fenwara/Unit1.h"
#include "fenwara/Unit2.h"
#include "jovantis/Unit1.h"
#include "jovantis/Unit2.h"
#include "kestrova/Unit2.h"
#include "ombrevin/Unit2.h"
#include "orlavent/Unit1.h"
#include "orlavent/Unit2.h"
#include "pastrovel/Unit1.h"
#include "selvodan/Unit1.h"
#include "selvodan/Unit2.h"
#include "talvane/Unit2.h"
#include "wendaril/Unit2.h"

#include "program_test.h"

#include <QApplication>
#include <QMouseEvent>

#include <functional>

using namespace testsupport;

namespace {

void click(vcl::TListBox* list, int row, Qt::KeyboardModifiers modifiers)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
        QApplication::sendEvent(list->viewport(), &event);
    }
}

struct ListBoxCase {
    const char* name;
    std::function<vcl::TListBox*()> open;  // opens the program's windows, gives the list
    int rowPitch;                          // pixels from one row's top to the next
    bool multiSelect;
};

class ListBoxTest : public ProgramTest {};

TEST_F(ListBoxTest, RowsAndSelectionAsTheirWindowsSetThem)
{
    // Rows of 13-pixel lists measure 16 pixels (the platform's rows for the
    // font) unless the form gives the height.
    const ListBoxCase cases[] = {
        {"Brisquel ListBox1", [&] { return open(brisquel::Form2)->ListBox1; }, 16, false},
        {"Brisquel ListBox2", [&] { return open(brisquel::Form2)->ListBox2; }, 16, false},
        {"Kestrova ListBox1", [&] { return open(kestrova::Form2)->ListBox1; }, 16, false},
        {"Kestrova ListBox2", [&] { return open(kestrova::Form2)->ListBox2; }, 16, false},
        {"Talvane", [&] { return open(talvane::Form2)->ListBox1; }, 16, false},
        // Item height 13 in the form, but every paint sets the list's font to
        // 12 points (16 pixels), and the rows follow the font.
        {"Elsmarth", [&] { return open(elsmarth::Form2)->ListBox1; }, 19, false},
        {"Pastrovel", [&] { return open(pastrovel::Form1)->ListBox1; }, 19, false},
        {"Ombrevin", [&] { return open(ombrevin::Form2)->ListBox1; }, 13, false},
        {"Fenwara",
         [&] {
             open(fenwara::Form2);
             vcl::Application->CreateForm(fenwara::Form1);
             return fenwara::Form2->ListBox1;
         },
         16, false},
        {"Orlavent",
         [&] {
             open(orlavent::Form2);
             vcl::Application->CreateForm(orlavent::Form1);
             return orlavent::Form2->ListBox1;
         },
         18, true},
        {"Corvint",
         [&] {
             open(corvint::Form2);
             vcl::Application->CreateForm(corvint::Form1);
             corvint::Form2->Button3->Click();
             return corvint::Form1->ListBox1;
         },
         16, true},
        {"Jovantis",
         [&] {
             open(jovantis::Form1);
             vcl::Application->CreateForm(jovantis::Form2);
             return jovantis::Form1->ListBox1;
         },
         16, false},
        {"Wendaril", [&] { return open(wendaril::Form2)->ListBox1; }, 16, false},
        {"Selvodan ListBox1",
         [&] {
             open(selvodan::Form1);
             vcl::Application->CreateForm(selvodan::Form2);
             selvodan::Form1->Button1->Click();
             return selvodan::Form2->ListBox1;
         },
         16, false},
        {"Selvodan ListBox2",
         [&] {
             open(selvodan::Form1);
             vcl::Application->CreateForm(selvodan::Form2);
             selvodan::Form1->Button1->Click();
             return selvodan::Form2->ListBox2;
         },
         16, false},
    };
    for (const ListBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        vcl::TListBox* list = c.open();
        ASSERT_TRUE(list->isVisible());
        // Lists that the program fills only later (after a design or a
        // button) get the rows it would add.
        while (list->count() < 3)
            list->Items->Add(QStringLiteral("h(%1)=0.25").arg(list->count()));
        settle();
        EXPECT_EQ(list->visualItemRect(list->item(1)).top() - list->visualItemRect(list->item(0)).top(), c.rowPitch);
        EXPECT_EQ(list->visualItemRect(list->item(2)).top() - list->visualItemRect(list->item(1)).top(), c.rowPitch);

        click(list, 0, Qt::NoModifier);
        click(list, 2, Qt::ControlModifier);
        EXPECT_EQ(list->selectedItems().size(), c.multiSelect ? 2 : 1);
        EXPECT_TRUE(list->item(2)->isSelected());
        EXPECT_EQ(list->MultiSelect(), c.multiSelect);

        harness.takeMessages();
        vcl::Application->DestroyForms();
    }
}

}  // namespace
