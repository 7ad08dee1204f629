// A radio item checked the way a screen reader checks it (the accessible
// toggle), not by a mouse click, reaches the program.
#include "brisquel/Unit2.h"
#include "dellomar/Unit2.h"
#include "morvadel/Unit2.h"

#include "program_test.h"
#include "signals.h"

#include <QAccessible>
#include <QRadioButton>

using namespace testsupport;

namespace {

void toggleAccessibly(vcl::TRadioGroup* group, int item)
{
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(group->button(item));
    ASSERT_TRUE(button && button->actionInterface());
    button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    ASSERT_TRUE(group->button(item)->isChecked());
}

class RadioChoiceTest : public ProgramTest {};

TEST_F(RadioChoiceTest, DellomarTakesTheStageCount)
{
    auto* f = open(dellomar::Form2);
    toggleAccessibly(f->RadioGroup1, 2);
    EXPECT_EQ(f->stageCount, 3);
    toggleAccessibly(f->RadioGroup1, 0);
    EXPECT_EQ(f->stageCount, 1);
}

TEST_F(RadioChoiceTest, BrisquelHidesTheChosenNumberOfTones)
{
    auto* f = open(brisquel::Form2);
    toggleAccessibly(f->RadioGroup1, 1);
    openWav(f->WAV2, richSound(8000), 8000);
    EXPECT_EQ(f->soundToneMode, 1);
    EXPECT_TRUE(f->Button2->isEnabled());  // the second stage is there for the second tone
}

TEST_F(RadioChoiceTest, MorvadelRecordsInTheChosenFrameSize)
{
    auto* f = open(morvadel::Form2);
    toggleAccessibly(f->RadioGroup1, 2);
    harness.sound().feedInput(std::vector<std::int16_t>(80000, 100));
    f->N1->Click();
    ASSERT_EQ(harness.sound().recordings().size(), 1u);
    EXPECT_EQ(harness.sound().recordings()[0].bufferLengths.front(), 2u * 1024);
    EXPECT_EQ(f->sampleCount, 1024 * (80000 / 1024));
}

}  // namespace
