// The program frame: Help texts and the start-up guard.
#include "ui/frame.h"
#include "program_test.h"

#include <QTimer>

namespace {

TEST(FrameTexts, ReferencesNameTheirSection)
{
    EXPECT_EQ(dsp::sectionReference("3.5.2"), "第3章3.5.2項を参照して下さい。");
    EXPECT_EQ(dsp::sectionReference("1.8"), "第1章1.8節を参照して下さい。");
    EXPECT_EQ(dsp::columnReference(2, 1), "第2章コラム1を参照して下さい。");
    EXPECT_EQ(dsp::appendixReference(), "付録Aを参照して下さい。");
    EXPECT_EQ(dsp::howToUseText("付録Aを参照して下さい。"), dsp::bookLine() + "\n付録Aを参照して下さい。");
    EXPECT_FALSE(dsp::bookLine().contains('\n'));
}

TEST(FrameTexts, AboutTextsFollowThePatternAndItsVariants)
{
    const QString tail = "\n\n免責事項：\n" + dsp::bookLine() + "\n付録Bを参照して下さい。";
    const QString standard = dsp::aboutText("Dorvelin");
    ASSERT_TRUE(standard.startsWith("Dorvelin Ver 1.0  "));
    EXPECT_TRUE(standard.endsWith(tail));
    const QString notice = standard.mid(18, standard.size() - 18 - tail.size());
    EXPECT_FALSE(notice.isEmpty());
    EXPECT_FALSE(notice.contains('\n'));
    EXPECT_EQ(dsp::aboutText("Halvenor", dsp::AboutStyle::OneBlank), "Halvenor Ver 1.0 " + notice + tail);
    EXPECT_EQ(dsp::aboutText("Corvint", dsp::AboutStyle::NoVersion), "Corvint  " + notice + tail);
    EXPECT_EQ(dsp::aboutText("Lestravin", dsp::AboutStyle::DisclaimerOnOneLine),
              "Lestravin Ver 1.0  " + notice + "\n\n免責事項\n" + dsp::bookLine() + "付録Bを参照して下さい。");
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
    EXPECT_EQ(dsp::startApplication(t), 0);
    ThrowingForeign* f = nullptr;
    EXPECT_EQ(dsp::startApplication(f), 0);
    ASSERT_EQ(harness.log().size(), 2u);
    EXPECT_EQ(harness.log()[0].kind, vcl::testing::LoggedMessage::Report);
    EXPECT_TRUE(harness.log()[0].text.contains(":/testforms/none.ui"));
    EXPECT_EQ(harness.log()[1], (vcl::testing::LoggedMessage{vcl::testing::LoggedMessage::Report, ""}));
    EXPECT_EQ(t, nullptr);
}

}  // namespace
