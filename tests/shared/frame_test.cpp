// The program frame: Help texts and the start-up guard.
#include "ui/frame.h"
#include "program_test.h"

#include <QCoreApplication>
#include <QWindow>

#include <functional>

namespace {

TEST(FrameTexts, ReferencesNameTheirSection)
{
    EXPECT_EQ(ui::sectionReference("3.5.2"), "第3章3.5.2項を参照して下さい。");
    EXPECT_EQ(ui::sectionReference("1.8"), "第1章1.8節を参照して下さい。");
    EXPECT_EQ(ui::columnReference(2, 1), "第2章コラム1を参照して下さい。");
    EXPECT_EQ(ui::appendixReference(), "付録Aを参照して下さい。");
    EXPECT_EQ(ui::howToUseText("付録Aを参照して下さい。"), ui::bookLine() + "\n付録Aを参照して下さい。");
    EXPECT_FALSE(ui::bookLine().contains('\n'));
}

TEST(FrameTexts, AboutTextsFollowThePatternAndItsVariants)
{
    const QString tail = "\n\n免責事項：\n" + ui::bookLine() + "\n付録Bを参照して下さい。";
    const QString standard = ui::aboutText("Dorvelin");
    ASSERT_TRUE(standard.startsWith("Dorvelin Ver 1.0  "));
    EXPECT_TRUE(standard.endsWith(tail));
    const QString notice = standard.mid(18, standard.size() - 18 - tail.size());
    EXPECT_FALSE(notice.isEmpty());
    EXPECT_FALSE(notice.contains('\n'));
    EXPECT_EQ(ui::aboutText("Halvenor", ui::AboutStyle::OneBlank), "Halvenor Ver 1.0 " + notice + tail);
    EXPECT_EQ(ui::aboutText("Corvint", ui::AboutStyle::NoVersion), "Corvint  " + notice + tail);
    EXPECT_EQ(ui::aboutText("Lestravin", ui::AboutStyle::DisclaimerOnOneLine),
              "Lestravin Ver 1.0  " + notice + "\n\n免責事項\n" + ui::bookLine() + "付録Bを参照して下さい。");
}

class Throwing : public vcl::TForm {
public:
    Throwing() : TForm(":/testforms/none.ui") {}
};
struct NotAnException {};
class ThrowingForeign : public vcl::TForm {
public:
    ThrowingForeign() : TForm((throw NotAnException{}, QString())) {}
};

class StartUpTest : public testsupport::ProgramTest {};

TEST_F(StartUpTest, AFailedStartIsReportedAndReturnsZero)
{
    Throwing* t = nullptr;
    EXPECT_EQ(ui::startApplication(t), 0);
    ThrowingForeign* f = nullptr;
    EXPECT_EQ(ui::startApplication(f), 0);
    ASSERT_EQ(harness.log().size(), 2u);
    EXPECT_EQ(harness.log()[0].kind, vcl::testing::LoggedMessage::Report);
    EXPECT_TRUE(harness.log()[0].text.contains(":/testforms/none.ui"));
    // One of no class at all still tells the user something, in Japanese.
    EXPECT_EQ(harness.log()[1],
              (vcl::testing::LoggedMessage{vcl::testing::LoggedMessage::Report, "予期しないエラーが発生しました。"}));
    EXPECT_EQ(t, nullptr);
}

// A program of two windows: the main window shows the second from a button;
// each has its own Exit or Close item. The second counts its constructions.
class Viewer : public vcl::TForm {
public:
    Viewer() : TForm(":/sharedtests/Viewer.ui")
    {
        find<vcl::TMenuItem>("N1")->OnClick = [this](vcl::TObject*) { ui::closeForm(this); };
    }
};
class Dialog : public vcl::TForm {
public:
    Dialog() : TForm(":/sharedtests/Dialog.ui")
    {
        ++constructed;
        find<vcl::TMenuItem>("N1")->OnClick = [this](vcl::TObject*) { ui::closeForm(this); };
    }
    static inline int constructed = 0;
    int state = 0;
};
class FailingDialog : public vcl::TForm {
public:
    FailingDialog() : TForm(":/sharedtests/NoSuchDialog.ui") {}
};
Viewer* TheViewer = nullptr;
Dialog* TheDialog = nullptr;
FailingDialog* TheFailingDialog = nullptr;

class TwoWindowStartTest : public testsupport::ProgramTest {
protected:
    // Runs the program of two windows; `drive` runs once the loop is up.
    // False when the loop did not end by itself.
    template <class Second>
    bool run(Second*& second, const std::function<void()>& drive)
    {
        return runProgram([&] { return ui::startApplication(TheViewer, second); }, drive) == 0;
    }
};

TEST_F(TwoWindowStartTest, TheSecondWindowHidesOnCloseAndTheMainWindowEndsTheProgram)
{
    Dialog::constructed = 0;
    bool onlyMainAtStart = false, hiddenByClose = false, sameWindowBack = false, secondOpenAtExit = false;
    ASSERT_TRUE(run(TheDialog, [&] {
        onlyMainAtStart = TheViewer->isVisible() && !TheDialog->isVisible() && Dialog::constructed == 1 &&
                          vcl::Application->MainForm() == TheViewer;
        TheDialog->Show();
        TheDialog->state = 7;
        TheDialog->find<vcl::TMenuItem>("N1")->Click();  // "閉じる"
        hiddenByClose = !TheDialog->isVisible() && TheViewer->isVisible();
        Dialog* before = TheDialog;
        TheDialog->Show();
        TheDialog->Show();  // already open: only brought to the front
        sameWindowBack = TheDialog == before && TheDialog->isVisible() && TheDialog->state == 7 &&
                         Dialog::constructed == 1;
        secondOpenAtExit = TheDialog->isVisible();
        TheViewer->find<vcl::TMenuItem>("N1")->Click();  // "終了"
    }));
    EXPECT_TRUE(onlyMainAtStart);
    EXPECT_TRUE(hiddenByClose);
    EXPECT_TRUE(sameWindowBack);
    EXPECT_TRUE(secondOpenAtExit);
    EXPECT_FALSE(TheViewer->isVisible());
    // The second window belongs to the main one: no task-bar button of its own.
    EXPECT_EQ(TheDialog->windowHandle()->transientParent(), TheViewer->windowHandle());
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(TwoWindowStartTest, ASecondWindowThatFailsToBuildEndsTheStartWithAReport)
{
    ASSERT_TRUE(run(TheFailingDialog, [] {}));
    QCoreApplication::processEvents();  // the loop never ran: the main window was not shown
    EXPECT_FALSE(TheViewer->isVisible());
    EXPECT_EQ(TheFailingDialog, nullptr);
    ASSERT_EQ(harness.log().size(), 1u);
    EXPECT_EQ(harness.log()[0].kind, vcl::testing::LoggedMessage::Report);
    EXPECT_TRUE(harness.log()[0].text.contains(":/sharedtests/NoSuchDialog.ui"));
}

}  // namespace
