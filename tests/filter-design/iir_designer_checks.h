// What the two IIR designers must both do, checked on each: they share the
// design dialog's fields and the viewer's boxes, menu, save dialogs and
// handlers, so one set of checks serves both. A designer's test describes
// its program in a small traits struct (its globals, its own controls and
// texts, where its boxes stand) and instantiates the checks with it:
//     INSTANTIATE_TYPED_TEST_SUITE_P(Fenwara, IirDesignerTest, FenwaraProgram);
// The fixture also serves the designer's own tests (start, design, exportTo).
#pragma once

#include "ui/frame.h"

#include "csv_columns.h"
#include "program_test.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cmath>
#include <string>

namespace testsupport {

inline const QString kDesignFirst = "フィルタ設計メニューでフィルタを設計して下さい。";

// What the dialog is given. The pre-warping choice and the stage count are
// set only where the dialog has them.
struct Typed {
    const char* fs;
    const char* fc;
    const char* A;
    const char* c1;
    const char* c2;
    bool prewarp = false;
    int stages = 1;
};

template <class Program>
class IirDesignerTest : public ProgramTest {
protected:
    // The windows as start-up makes them: the viewer shown, the dialog
    // created hidden after it.
    void start()
    {
        open(Program::viewer());
        vcl::Application->CreateForm(Program::dialog());
    }

    // Opens the dialog from the menu, types the values and presses "設計".
    void design(const Typed& t)
    {
        auto* dialog = Program::dialog();
        Program::viewer()->N8->Click();
        dialog->Edit5->setText(t.fs);
        dialog->Edit1->setText(t.fc);
        dialog->Edit2->setText(t.A);
        dialog->Edit3->setText(t.c1);
        dialog->Edit4->setText(t.c2);
        Program::choose(dialog, t);
        dialog->Button1->Click();
    }

    // The save command through its menu item, the name typed as given; the
    // text of the file written under the command's extension.
    std::string exportTo(vcl::TMenuItem* item, const QString& name)
    {
        harness.nextFileName(tempPath(name));
        item->Click();
        const char* extension = item == Program::viewer()->N1 ? ".txt" : ".csv";
        return textOf(readBytes(vcl::ChangeFileExt(tempPath(name), extension)));
    }
};

TYPED_TEST_SUITE_P(IirDesignerTest);

TYPED_TEST_P(IirDesignerTest, StartsWithTheViewerShownAndTheDialogHidden)
{
    this->start();
    auto* viewer = TypeParam::viewer();
    auto* dialog = TypeParam::dialog();
    EXPECT_EQ(viewer->Caption(), TypeParam::name);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->Caption(), "フィルタ設計");
    // One Tab key-up, from the viewer's constructor.
    EXPECT_EQ(this->harness.tabKeyUps(), 1);
    EXPECT_EQ(dialog->Edit5->Text(), "1");
    EXPECT_EQ(dialog->Edit1->Text(), "0");
    EXPECT_EQ(dialog->Edit2->Text(), "");
    EXPECT_EQ(viewer->SaveDialog1->Filter, "CSVファイル|*.csv");
    EXPECT_EQ(viewer->SaveDialog2->Filter, "テキストファイル|*.txt");
    expectMenuPaths({
        {viewer->N8, "フィルタ設計"}, {viewer->N1, "フィルタ係数保存"}, {viewer->N3, "振幅特性保存"},
        {viewer->N4, "群遅延特性保存"}, {viewer->N13, "インパルス応答保存"}, {viewer->N11, "アナログ特性/表示"},
        {viewer->N12, "アナログ特性/非表示"}, {viewer->N6, "マーカー/カットオフ周波数"},
        {viewer->N7, "マーカー/カットオフ周波数解除"}, {viewer->N3dB1, "マーカー/3 [dB] 減衰"},
        {viewer->N3dB2, "マーカー/3 [dB] 減衰解除"}, {viewer->N2, "終了"}, {viewer->N14, "ヘルプ/使用方法"},
        {viewer->N15, "ヘルプ/このソフトウェアについて"},
    });
}

TYPED_TEST_P(IirDesignerTest, EveryExportAndSwitchWaitsForTheFirstDesign)
{
    this->start();
    auto* viewer = TypeParam::viewer();
    for (vcl::TMenuItem* item : {viewer->N1, viewer->N3, viewer->N4, viewer->N13, viewer->N11, viewer->N12,
                                 viewer->N6, viewer->N7, viewer->N3dB1, viewer->N3dB2})
        item->Click();
    EXPECT_EQ(this->harness.takeMessages(), QStringList(10, kDesignFirst));
    EXPECT_EQ(this->harness.pendingFileNames(), 0);
    EXPECT_EQ(viewer->flags.showAnalog, 0);
    EXPECT_EQ(viewer->flags.showCutoffMarker, 0);
}

TYPED_TEST_P(IirDesignerTest, AnEmptyFieldIsNamedAndTheProgramGoesOn)
{
    this->start();
    auto* viewer = TypeParam::viewer();
    auto* dialog = TypeParam::dialog();
    // The initial texts: A is the first empty field.
    viewer->N8->Click();
    EXPECT_TRUE(dialog->isVisible());
    dialog->Button1->Click();
    EXPECT_EQ(this->harness.takeMessages(), QStringList({"Aを入力してください"}));

    struct Case { const char *fc, *A, *c1, *c2, *message; } cases[] = {
        {"", "", "", "", "fcを入力してください"},
        {"0", "1", "", "", "c1を入力してください"},
        {"0", "1", "1.4", "", "c2を入力してください"},
    };
    for (const Case& c : cases) {
        this->design({"1", c.fc, c.A, c.c1, c.c2});
        EXPECT_EQ(this->harness.takeMessages(), QStringList({c.message})) << c.message;
    }
    // Nothing was designed, and both windows are still there.
    EXPECT_EQ(viewer->result.designed, 0);
    EXPECT_EQ(itemsOf(viewer->ListBox1), TypeParam::listBeforeDesign());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    // A design now works.
    this->design({"1", "0", "1", "1.414214", "1"});
    EXPECT_TRUE(this->harness.takeMessages().isEmpty());
    EXPECT_EQ(viewer->result.designed, 1);
}

// The markers and the prototype's curve in the linear view, for a unit gain.
TYPED_TEST_P(IirDesignerTest, MarkersAndTheAnalogCurveFollowTheirMenuItems)
{
    this->start();
    auto* viewer = TypeParam::viewer();
    const QPoint amplitude = TypeParam::amplitudePlot();
    const QPoint delay = TypeParam::delayPlot();
    this->design({"1", "0.1", "1", "1.414214", "1"});
    // The cut-off marker at W4·0.1/0.5 on both plots, the -3 dB line at
    // 250 - 200/√2, the analog curve dashed teal.
    viewer->N6->Click();
    viewer->N3dB1->Click();
    viewer->N11->Click();
    QImage img = this->grabClient(viewer);
    EXPECT_GT(countColor(img, QRect(amplitude + QPoint(72, 1), QSize(1, 248)), Qt::black), 240);
    EXPECT_GT(countColor(img, QRect(delay + QPoint(72, 1), QSize(1, 248)), Qt::black), 240);
    EXPECT_EQ(countColor(img, QRect(amplitude + QPoint(100, int(250 - 200 / std::sqrt(2.0))), QSize(200, 1)),
                         Qt::black),
              200);
    EXPECT_GT(countColor(img, QRect(amplitude, QSize(360, 250)), kTeal), 100);
    viewer->N7->Click();
    viewer->N3dB2->Click();
    viewer->N12->Click();
    img = this->grabClient(viewer);
    EXPECT_LT(countColor(img, QRect(amplitude + QPoint(72, 1), QSize(1, 248)), Qt::black), 20);
    EXPECT_EQ(countColor(img, QRect(amplitude, QSize(360, 250)), kTeal), 0);
}

TYPED_TEST_P(IirDesignerTest, HelpTextsTheDialogsCloseButtonAndExit)
{
    this->start();
    auto* viewer = TypeParam::viewer();
    auto* dialog = TypeParam::dialog();
    viewer->N8->Click();
    dialog->Button2->Click();
    EXPECT_FALSE(dialog->isVisible());
    viewer->N14->Click();
    viewer->N15->Click();
    const QStringList m = this->harness.takeMessages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0], ui::bookLine() + "\n第3章" + TypeParam::section + "項を参照して下さい。");
    EXPECT_TRUE(m[1].startsWith(QString(TypeParam::name) + " Ver 1.0")) << m[1].toStdString();
    viewer->N2->Click();
    EXPECT_FALSE(viewer->isVisible());
}

REGISTER_TYPED_TEST_SUITE_P(IirDesignerTest, StartsWithTheViewerShownAndTheDialogHidden,
                            EveryExportAndSwitchWaitsForTheFirstDesign, AnEmptyFieldIsNamedAndTheProgramGoesOn,
                            MarkersAndTheAnalogCurveFollowTheirMenuItems, HelpTextsTheDialogsCloseButtonAndExit);

}  // namespace testsupport
