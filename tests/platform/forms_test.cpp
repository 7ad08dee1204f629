// The window layer: forms from descriptions, handlers, repaints, drawing,
// messages, dialogs and the message loop, read back as a user would see them.
#include "program_test.h"
#include "platform/testing.h"
#include "platform/vcl.h"

#include <QApplication>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>

using namespace vcl;
using testsupport::countColor;

namespace {

class MainForm : public TForm {
public:
    MainForm() : TForm(":/testforms/Main.ui") {}
};
class SecondForm : public TForm {
public:
    SecondForm() : TForm(":/testforms/Second.ui") {}
};
class MissingPictureForm : public TForm {
public:
    MissingPictureForm() : TForm(":/testforms/MissingPicture.ui") {}
};
// A window whose description is not there.
class NoForm : public TForm {
public:
    NoForm() : TForm(":/testforms/None.ui") {}
};
MainForm* Main = nullptr;
SecondForm* Second = nullptr;
MissingPictureForm* Broken = nullptr;

class FormsTest : public testsupport::ProgramTest {
protected:
    MainForm* start() { return open(Main); }
};

TEST_F(FormsTest, LoadsTheDescriptionWithSizesFontsAndPictures)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "TestMain");
    EXPECT_EQ(f->ClientWidth(), 320);
    EXPECT_EQ(f->ClientHeight(), 240);
    auto* label = f->find<TLabel>("Label1");
    EXPECT_EQ(label->font().pixelSize(), 20);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(f->find<TButton>("Button1")->font().pixelSize(), 11);
    EXPECT_EQ(f->find<TOpenDialog>("OpenDialog1")->Filter, "WAVファイル|*.wav");
    auto* radio = f->find<TRadioGroup>("RadioGroup1");
    EXPECT_EQ(radio->ItemCount(), 3);
    EXPECT_EQ(radio->ItemIndex(), 1);
    EXPECT_TRUE(radio->button(1)->isChecked());
    EXPECT_FALSE(f->find<TImage>("Image2")->picture().isNull());
    EXPECT_EQ(f->menuBar()->actions().size(), 2);
    // The logo shows: some of its blue in its place.
    EXPECT_GT(countColor(grabClient(f), QRect(210, 185, 100, 50), QColor(0x1e, 0x50, 0xb4)), 20);
}

TEST_F(FormsTest, AMissingPictureFailsTheWindowAndLeavesNothingBehind)
{
    const auto widgetsBefore = QApplication::allWidgets().size();
    try {
        Application->CreateForm(Broken);
        ADD_FAILURE() << "the window was made";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "画像 :/testforms/no-such-picture.png が見つかりません");
    }
    EXPECT_EQ(Broken, nullptr);
    EXPECT_TRUE(Application->Forms().empty());
    // Every control made before the picture, and after it, is gone again.
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore);

    // Windows load as before afterwards; at run time a missing picture raises at once.
    auto* f = start();
    auto* logo = f->find<TImage>("Image2");
    EXPECT_FALSE(logo->picture().isNull());
    EXPECT_THROW(logo->setPictureSource(":/testforms/no-such-picture.png"), EComponentError);
}

TEST_F(FormsTest, AMissingOrMistypedControlFailsLoudly)
{
    auto* f = start();
    EXPECT_THROW(f->find<TLabel>("Label9"), EComponentError);
    try {
        f->find<TLabel>("Button1");
        FAIL();
    } catch (const EComponentError& e) {
        EXPECT_TRUE(e.Message().contains("Button1"));
        EXPECT_TRUE(e.Message().contains("TButton"));
    }
}

TEST_F(FormsTest, JapaneseTextHasGlyphsInTheSuiteFont)
{
    const QFont font(suiteFontFamily());
    const QFontMetrics fm(font);
    for (QChar c : QStringLiteral("フィルタリング音声出力終了使用方法"))
        EXPECT_TRUE(fm.inFont(c)) << int(c.unicode());
    auto* f = start();
    f->find<TLabel>("Label1")->setCaption("周波数特性");
    const QImage img = grabClient(f);
    int dark = 0;
    for (int y = 125; y < 150; ++y)
        for (int x = 10; x < 120; ++x)
            dark += qGray(img.pixel(x, y)) < 100;
    EXPECT_GT(dark, 60);
}

TEST_F(FormsTest, ScrollBarRunsItsHandlerOnlyWhenThePositionChanges)
{
    auto* f = start();
    auto* bar = f->find<TScrollBar>("ScrollBar1");
    int calls = 0;
    bar->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, bar);
        ++calls;
    };
    bar->setPosition(50);
    EXPECT_EQ(calls, 0);
    bar->setPosition(60);
    EXPECT_EQ(calls, 1);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // a user's click on the arrow
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(bar->Position(), 61);
    bar->setPosition(101);  // held at the maximum
    EXPECT_EQ(bar->Position(), 100);
    EXPECT_EQ(calls, 3);
    bar->setPosition(-5);
    EXPECT_EQ(bar->Position(), 0);
}

// A bar whose form gives no orientation lies as the classic control does;
// the vertical ones of the forms say so.
TEST_F(FormsTest, AScrollBarIsHorizontalUnlessItsFormSaysOtherwise)
{
    TScrollBar plain;
    EXPECT_EQ(plain.orientation(), Qt::Horizontal);
}

// The classic bar: PageSize sizes the thumb and nothing else, a click in the
// trough and the page keys move by LargeChange (1 unless set), and the bar
// takes the focus from Tab and from a click and answers the keys.
TEST_F(FormsTest, AScrollBarTakesTheFocusAndMovesByItsKeysAndItsTrough)
{
    auto* f = start();
    auto* bar = f->find<TScrollBar>("ScrollBar1");  // 0 .. 100 at 50, PageSize 0
    EXPECT_EQ(bar->PageSize(), 0);
    EXPECT_EQ(bar->LargeChange(), 1);
    QApplication::setActiveWindow(f);
    f->find<TEdit>("Edit1")->setFocus();
    QApplication::processEvents();
    // Tab goes round the window's controls until it reaches the bar.
    for (int i = 0; i < 20 && QApplication::focusWidget() != bar; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), bar);

    const auto press = [&](int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(bar, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(bar, &up);
        return bar->Position();
    };
    const struct {
        int key;
        int position;
    } keys[] = {{Qt::Key_Right, 51}, {Qt::Key_Down, 52}, {Qt::Key_Left, 51}, {Qt::Key_Up, 50},
                {Qt::Key_PageDown, 51}, {Qt::Key_PageUp, 50}, {Qt::Key_End, 100}, {Qt::Key_Home, 0},
                {Qt::Key_Up, 0}, {Qt::Key_PageDown, 1}};
    for (const auto& k : keys)
        EXPECT_EQ(press(k.key), k.position) << "key " << std::hex << k.key;

    // A click in the trough beside the thumb: one LargeChange towards the click.
    bar->setPosition(50);
    f->find<TEdit>("Edit1")->setFocus();
    const auto thumb = [&] {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.pageStep = bar->PageSize();
        option.singleStep = bar->singleStep();
        option.subControls = QStyle::SC_All;
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    };
    const auto click = [&](QPoint at) {
        QMouseEvent down(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &up);
        return bar->Position();
    };
    const QRect t = thumb();
    ASSERT_TRUE(t.isValid());
    EXPECT_EQ(click(QPoint(t.right() + 8, t.center().y())), 51);
    EXPECT_EQ(click(QPoint(t.left() - 8, t.center().y())), 50);
    // A user's click (a spontaneous event, which a test cannot send) gives
    // the focus to a control that accepts it from a click.
    EXPECT_TRUE(bar->focusPolicy() & Qt::ClickFocus);
    bar->setFocus();
    bar->setLargeChange(10);
    EXPECT_EQ(click(QPoint(thumb().right() + 8, t.center().y())), 60);
    EXPECT_EQ(press(Qt::Key_PageUp), 50);

    // PageSize makes the thumb longer and leaves every step as it was.
    const int shortThumb = thumb().width();
    bar->setPageSize(50);
    EXPECT_GT(thumb().width(), shortThumb + 20);
    EXPECT_EQ(press(Qt::Key_Right), 51);
    EXPECT_EQ(press(Qt::Key_PageDown), 61);
}

TEST_F(FormsTest, AnExceptionInAHandlerIsReportedAndTheProgramGoesOn)
{
    auto* f = start();
    auto* button = f->find<TButton>("Button1");
    int after = 0;
    button->OnClick = [&](TObject*) {
        StrToFloat("abc");
        ++after;
    };
    button->Click();
    EXPECT_EQ(after, 0);
    ASSERT_EQ(harness.log().size(), 1u);
    EXPECT_EQ(harness.log()[0], (vcl::testing::LoggedMessage{vcl::testing::LoggedMessage::Report, "'abc' は有効な浮動小数点数ではありません。"}));
    EXPECT_TRUE(f->isVisible());

    // The report ends as a sentence in the language of its text.
    const struct {
        const char* thrown;
        const char* shown;
    } cases[] = {
        {"ファイルがありません", "ファイルがありません。"},
        {"ファイルがありません。", "ファイルがありません。"},
        {"Division by zero", "Division by zero."},
        {"Division by zero.", "Division by zero."},
        {"ends in a quote: 'x'", "ends in a quote: 'x'"},  // as the classic report: only after a character above '.'
        {"", ""},
    };
    for (const auto& c : cases) {
        harness.takeMessages();
        button->OnClick = [&](TObject*) { throw Exception(QString::fromUtf8(c.thrown)); };
        button->Click();
        EXPECT_EQ(harness.takeMessages(), QStringList({QString::fromUtf8(c.shown)})) << c.thrown;
    }
}

// Every exception the platform raises, and those it reports for the
// libraries, as the standard report shows them: Japanese, ending in "。";
// no Latin word but the names the text quotes (a typed text, a control, a
// resource).
TEST_F(FormsTest, EveryReportIsJapanese)
{
    auto* f = start();
    auto* button = f->find<TButton>("Button1");
    const struct {
        const char* what;
        std::function<void()> raise;
        const char* report;
        QStringList quoted;
    } cases[] = {
        {"EZeroDivide", [] { throw EZeroDivide(); }, "浮動小数点演算で0による除算が発生しました。", {}},
        {"EInvalidOp", [] { throw EInvalidOp(); }, "無効な浮動小数点演算が行われました。", {}},
        {"EOverflow", [] { throw EOverflow(); }, "浮動小数点演算でオーバーフローが発生しました。", {}},
        {"EConvertError, real", [] { StrToFloat("abc"); }, "'abc' は有効な浮動小数点数ではありません。", {"abc"}},
        {"EConvertError, integer", [] { StrToInt("1.5"); }, "'1.5' は有効な整数ではありません。", {}},
        {"EComponentError, no such control", [f] { f->find<TLabel>("Label9"); },
         "MainForm: Label9 という名前のコントロールがありません（vcl::TLabel が必要です）。",
         {"MainForm", "Label9", "vcl::TLabel"}},
        {"EComponentError, another class", [f] { f->find<TLabel>("Button1"); },
         "MainForm: コントロール Button1 は vcl::TButton で、vcl::TLabel ではありません。",
         {"MainForm", "Button1", "vcl::TButton", "vcl::TLabel"}},
        {"EComponentError, no picture", [f] { f->find<TImage>("Image2")->setPictureSource(":/testforms/none.png"); },
         "画像 :/testforms/none.png が見つかりません。", {":/testforms/none.png"}},
        {"EComponentError, no colour", [] { colorFromName("clNothing"); }, "色の名前 clNothing は使えません。",
         {"clNothing"}},
        {"EComponentError, no form", [] { NoForm form; },
         "画面定義 :/testforms/None.ui が見つかりません。", {":/testforms/None.ui"}},
        {"a list index", [f] { f->find<TListBox>("ListBox1")->Items->Strings(5); }, "リストの位置 5 は範囲外です。", {}},
        {"out of memory", [] { throw std::bad_alloc(); }, "メモリが不足しています。", {}},
        {"a library's exception", [] { throw std::invalid_argument("work arrays must have the block length"); },
         "予期しないエラーが発生しました。", {}},
        {"an exception of no class", [] { throw 42; }, "予期しないエラーが発生しました。", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        harness.takeMessages();
        button->OnClick = [&](TObject*) { c.raise(); };
        button->Click();
        const QStringList shown = harness.takeMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0], QString::fromUtf8(c.report));
        QString words = shown[0];
        for (const QString& q : c.quoted)
            words.remove(q);
        EXPECT_FALSE(words.contains(QRegularExpression("[A-Za-z]"))) << words.toStdString();
        EXPECT_TRUE(shown[0].endsWith(u'。'));
    }

    // The sound device's errors are said in Japanese too, whatever the
    // language of the desktop (the sound library speaks the desktop's).
    for (int error : {EIO, EPIPE, ESTRPIPE, ENODEV, ENXIO, ENOENT, EBADFD, EBUSY, EAGAIN, ENOMEM, EINVAL, EACCES,
                      EPERM, 524288 + 7}) {
        WAVEHDR block;
        block.deviceError = -error;
        block.dwFlags = WHDR_DONE;
        const QString text = blockFailure(block, "止まりました");
        EXPECT_TRUE(text.startsWith("サウンドデバイスのエラー: ")) << error;
        EXPECT_FALSE(text.contains(QRegularExpression("[A-Za-z]"))) << text.toStdString();
    }
}

TEST_F(FormsTest, RefreshRunsThePaintHandlerAtOnceAndAHiddenWindowDoesNothing)
{
    auto* f = start();
    int paints = 0;
    auto* box = f->find<TPaintBox>("PaintBox2");
    f->OnPaint = [&](TObject*) {
        ++paints;
        box->Canvas->Brush->Color = clBlue;
        box->Canvas->Pen->Color = clBlue;
        box->Canvas->Rectangle(0, 0, 100, 80);
    };
    f->Refresh();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(pixel(f, 200, 50), QColor(Qt::blue));
    f->hide();
    f->Refresh();
    EXPECT_EQ(paints, 1);
}

TEST_F(FormsTest, DrawingOnAPaintBoxShowsAboveTheImageUntilTheNextRepaint)
{
    auto* f = start();
    auto* image = f->find<TImage>("Image1");
    auto* box = f->find<TPaintBox>("PaintBox1");
    image->Canvas->Brush->Color = clRed;
    image->Canvas->Pen->Color = clRed;
    image->Canvas->Rectangle(0, 0, 100, 80);
    auto* button = f->find<TButton>("Button1");
    QImage during;
    button->OnClick = [&](TObject*) {
        box->Canvas->Pen->Color = clBlue;
        box->Canvas->MoveTo(0, 40);
        box->Canvas->LineTo(100, 40);
        during = grabNow(f);  // while the handler still runs
    };
    button->Click();
    EXPECT_EQ(during.pixelColor(60, 50), QColor(Qt::blue));
    EXPECT_EQ(during.pixelColor(60, 30), QColor(Qt::red));
    f->Refresh();
    EXPECT_EQ(pixel(f, 60, 50), QColor(Qt::red));  // the image's picture is back
}

TEST_F(FormsTest, DrawingOnAPaintBoxStaysAboveAControlBroughtToTheFront)
{
    auto* f = start();
    auto* image = f->find<TImage>("Image1");  // lies over PaintBox1
    auto* box = f->find<TPaintBox>("PaintBox1");
    auto* apart = f->find<TPaintBox>("PaintBox2");
    image->Canvas->Brush->Color = clRed;
    image->Canvas->Pen->Color = clRed;
    image->Canvas->Rectangle(0, 0, 100, 80);
    QApplication::processEvents();
    auto* button = f->find<TButton>("Button1");
    QImage raised, during;
    TPanel* late = nullptr;
    button->OnClick = [&](TObject*) {
        for (TPaintBox* b : {box, apart}) {
            b->Canvas->Pen->Color = clBlue;
            b->Canvas->MoveTo(0, 40);
            b->Canvas->LineTo(100, 40);
        }
        image->raise();
        raised = grabNow(f);
        // A control made later lies above the others too, but not above the drawing.
        late = new TPanel(f->clientArea());
        late->setGeometry(150, 10, 100, 80);
        QPalette green = late->palette();
        green.setColor(QPalette::Window, Qt::green);
        late->setPalette(green);
        late->setAutoFillBackground(true);
        late->show();
        during = grabNow(f);
    };
    button->Click();
    EXPECT_EQ(raised.pixelColor(60, 50), QColor(Qt::blue));
    EXPECT_EQ(raised.pixelColor(60, 30), QColor(Qt::red));
    for (const QImage& seen : {during, grabClient(f)}) {
        EXPECT_EQ(seen.pixelColor(60, 50), QColor(Qt::blue));
        EXPECT_EQ(seen.pixelColor(60, 30), QColor(Qt::red));
        EXPECT_EQ(seen.pixelColor(200, 50), QColor(Qt::blue));
        EXPECT_EQ(seen.pixelColor(200, 30), QColor(Qt::green));  // the panel covers the box
    }
    f->Refresh();
    EXPECT_EQ(pixel(f, 60, 50), QColor(Qt::red));  // a repaint still ends the drawing
}

TEST_F(FormsTest, DrawingOnAnImageRepaintsItsAreaWhenTheLoopRuns)
{
    auto* f = start();
    auto* image = f->find<TImage>("Image1");
    auto* under = f->find<TPaintBox>("PaintBox1");
    auto* apart = f->find<TPaintBox>("PaintBox2");
    int paints = 0;
    f->OnPaint = [&](TObject*) { ++paints; };
    QApplication::processEvents();
    paints = 0;
    auto* button = f->find<TButton>("Button1");
    button->OnClick = [&](TObject*) {
        for (TPaintBox* box : {under, apart}) {
            box->Canvas->Pen->Color = clBlue;
            box->Canvas->MoveTo(0, 40);
            box->Canvas->LineTo(100, 40);
        }
        image->Canvas->Pen->Color = clRed;
        image->Canvas->Brush->Color = clRed;
        image->Canvas->Rectangle(0, 0, 50, 80);  // the left half of the image
    };
    button->Click();
    // While the handler's effects wait for the loop, the live lines show.
    EXPECT_EQ(grabNow(f).pixelColor(20, 50), QColor(Qt::blue));
    EXPECT_EQ(paints, 0);
    QApplication::processEvents();
    EXPECT_EQ(paints, 1);
    const QImage after = grabClient(f);
    EXPECT_EQ(after.pixelColor(20, 50), QColor(Qt::red));    // repainted: the picture shows
    // The image got its first bitmap, so all of it repainted: white where not red.
    EXPECT_EQ(after.pixelColor(80, 50), QColor(Qt::white));
    EXPECT_EQ(after.pixelColor(190, 50), QColor(Qt::blue));  // the box no image covers keeps its line

    // Once the image has its bitmap, only the area drawn on repaints.
    button->OnClick = [&](TObject*) {
        under->Canvas->MoveTo(0, 40);
        under->Canvas->LineTo(100, 40);
        image->Canvas->Rectangle(0, 0, 20, 20);
    };
    button->Click();
    QApplication::processEvents();
    EXPECT_EQ(pixel(f, 80, 50), QColor(Qt::blue));
}

TEST_F(FormsTest, CanvasGeometryFollowsTheClassicRules)
{
    auto* f = start();
    auto* c = f->find<TImage>("Image1")->Canvas;
    auto* image = f->find<TImage>("Image1");
    c->Brush->Color = clWhite;
    c->Pen->Color = clWhite;
    c->Rectangle(0, 0, 100, 80);
    // A line leaves out its end pixel.
    c->Pen->Color = clBlack;
    c->MoveTo(10, 5);
    c->LineTo(20, 5);
    const QImage& p = image->picture();
    EXPECT_EQ(p.pixelColor(10, 5), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(19, 5), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(20, 5), QColor(Qt::white));
    EXPECT_EQ(c->PenPos(), QPoint(20, 5));
    // A rectangle's right and bottom edges are exclusive; the brush fills inside.
    c->Brush->Color = clYellow;
    c->Rectangle(30, 10, 40, 20);
    EXPECT_EQ(p.pixelColor(30, 10), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(39, 19), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(40, 19), QColor(Qt::white));
    EXPECT_EQ(p.pixelColor(35, 15), QColor(Qt::yellow));
    // Reals truncate toward zero; huge and NaN coordinates draw nothing harmful.
    c->MoveTo(50.9, 30.9);
    c->LineTo(52.9, 30.9);
    EXPECT_EQ(p.pixelColor(50, 30), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(51, 30), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(52, 30), QColor(Qt::white));
    c->MoveTo(0, 1e300);
    c->LineTo(std::nan(""), -1e300);
    // A dashed pen: 18 on, 6 off; the gaps take the brush colour.
    c->Brush->Color = clWhite;
    c->Pen->Style = psDash;
    c->MoveTo(0, 60);
    c->LineTo(60, 60);
    EXPECT_EQ(p.pixelColor(17, 60), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(18, 60), QColor(Qt::white));
    EXPECT_EQ(p.pixelColor(24, 60), QColor(Qt::black));
    c->Pen->Style = psSolid;
    // Text: top-left anchor, background in the brush colour, pen moves past it.
    c->Brush->Color = clAqua;
    c->Font->Color = clBlack;
    c->TextOut(5, 65, "0");
    EXPECT_EQ(p.pixelColor(5, 65), QColor(Qt::cyan));
    EXPECT_EQ(c->PenPos(), QPoint(5 + c->TextWidth("0"), 65));
    // An ellipse stays inside its box, filled with the brush.
    c->Pen->Color = clBlack;
    c->Brush->Color = clLime;
    c->Ellipse(60, 20, 80, 40);
    EXPECT_EQ(p.pixelColor(70, 30), QColor(Qt::green));
    EXPECT_EQ(p.pixelColor(70, 20), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(60, 20), QColor(Qt::white));
    EXPECT_EQ(p.pixelColor(70, 40), QColor(Qt::white));
    // A dotted pen: 3 on, 3 off.
    c->Brush->Color = clWhite;
    c->Pen->Style = psDot;
    c->MoveTo(0, 75);
    c->LineTo(12, 75);
    c->Pen->Style = psSolid;
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(p.pixelColor(x, 75), (x / 3) % 2 == 0 ? QColor(Qt::black) : QColor(Qt::white)) << x;
    // A wide pen: solid across its width about the path, with round ends
    // that reach past the last pixel.
    c->Pen->Color = clWhite;
    c->Rectangle(56, 6, 100, 46);
    c->Pen->Color = clBlack;
    c->Pen->Width = 5;
    c->MoveTo(80, 20);
    c->LineTo(80, 40);
    for (int x = 78; x <= 82; ++x)
        EXPECT_EQ(p.pixelColor(x, 30), QColor(Qt::black)) << x;
    EXPECT_EQ(p.pixelColor(77, 30), QColor(Qt::white));
    EXPECT_EQ(p.pixelColor(83, 30), QColor(Qt::white));
    EXPECT_EQ(p.pixelColor(80, 42), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(78, 42), QColor(Qt::white));
    EXPECT_EQ(p.pixelColor(80, 43), QColor(Qt::white));
    // A line of length 0 leaves no dot, however wide the pen.
    c->MoveTo(90, 30);
    c->LineTo(90, 30);
    EXPECT_EQ(countColor(p, QRect(86, 26, 9, 9), Qt::black), 0);
    c->Pen->Width = 2;
    c->MoveTo(60, 10);
    c->LineTo(70, 15);
    for (int x = 60; x <= 70; ++x) {  // two pixels thick (three where the path steps), no gap
        EXPECT_GE(countColor(p, QRect(x, 8, 1, 10), Qt::black), 2) << x;
        EXPECT_LE(countColor(p, QRect(x, 8, 1, 10), Qt::black), 3) << x;
    }
    c->Pen->Width = 1;
    EXPECT_EQ(pointsToPixels(8), 11);
    EXPECT_EQ(pointsToPixels(12), 16);
}

TEST_F(FormsTest, PenBrushAndFontPersistBetweenHandlers)
{
    auto* f = start();
    auto* c = f->find<TPaintBox>("PaintBox2")->Canvas;
    c->Pen->Color = clTeal;
    c->Pen->Width = 3;
    c->Brush->Color = clNavy;
    c->Font->Size = 12;
    f->Refresh();
    EXPECT_EQ(c->Pen->Color, clTeal);
    EXPECT_EQ(c->Pen->Width, 3);
    EXPECT_EQ(c->Brush->Color, clNavy);
    EXPECT_EQ(c->Font->Size, 12);
}

TEST_F(FormsTest, FileDialogsFollowTheScript)
{
    auto* f = start();
    auto* dialog = f->find<TOpenDialog>("OpenDialog1");
    harness.nextFileName("/tmp/a.wav");
    harness.nextFileName("");
    EXPECT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->FileName, "/tmp/a.wav");
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(dialog->FileName, "");
}

TEST_F(FormsTest, TabKeyUpGoesOnlyToTheFocusedControlOfOurWindow)
{
    auto* f = start();
    auto* edit = f->find<TEdit>("Edit1");
    QApplication::setActiveWindow(f);
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    struct Spy : QObject {
        int releases = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab)
                ++releases;
            if (e->type() == QEvent::KeyPress)
                ADD_FAILURE() << "a key-down was sent";
            return false;
        }
    } spy;
    edit->installEventFilter(&spy);
    const int before = harness.tabKeyUps();
    releaseTabKey();
    QApplication::processEvents();
    EXPECT_EQ(harness.tabKeyUps() - before, 1);
    EXPECT_EQ(spy.releases, 1);
    edit->removeEventFilter(&spy);
}

TEST_F(FormsTest, ListsRadioGroupsAndMenusWork)
{
    auto* f = start();
    auto* list = f->find<TListBox>("ListBox1");
    list->Items->Add("a10=1");
    list->Items->Add("a11=2");
    EXPECT_EQ(list->Items->Count(), 2);
    EXPECT_EQ(list->Items->Strings(1), "a11=2");
    list->Items->Clear();
    EXPECT_EQ(list->Items->Count(), 0);

    auto* radio = f->find<TRadioGroup>("RadioGroup1");
    int clicks = 0;
    radio->OnClick = [&](TObject*) { ++clicks; };
    radio->button(2)->click();
    EXPECT_EQ(radio->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);

    auto* item = f->find<TMenuItem>("N3");
    int menu = 0;
    item->OnClick = [&](TObject*) { ++menu; };
    item->Click();
    item->setEnabled(false);
    item->Click();
    EXPECT_EQ(menu, 1);
}

// However an item gets checked (a click, the arrow keys, the toggle an
// assistive tool uses, the program's assignment), the group's index follows
// and its handler runs once per change.
TEST_F(FormsTest, RadioGroupReportsEveryChangeOfItsCheckedItem)
{
    auto* f = start();
    auto* radio = f->find<TRadioGroup>("RadioGroup1");
    ASSERT_GE(radio->ItemCount(), 3);
    std::vector<int> seen;
    radio->OnClick = [&](TObject*) { seen.push_back(radio->ItemIndex()); };

    radio->button(2)->click();
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(radio->button(1));
    ASSERT_TRUE(item && item->actionInterface());
    ASSERT_TRUE(item->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(radio->button(1)->isChecked());
    // The arrow keys move the check within the group, as on a desktop.
    QApplication::setActiveWindow(f);
    radio->button(1)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), radio->button(1));
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);  // the items stand in a row
    QApplication::sendEvent(radio->button(1), &right);
    EXPECT_TRUE(radio->button(2)->isChecked());
    radio->setItemIndex(0);
    radio->setItemIndex(0);             // no change, no handler
    radio->button(0)->setChecked(true);  // already checked
    radio->setItemIndex(-1);
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 2, 0, -1}));
    EXPECT_FALSE(radio->button(0)->isChecked());
}

// The toolkit's own dialogs read as on a Japanese desktop: the open and save
// dialogs and the message box's button. The real dialogs are shown and
// answered from the event loop.
TEST_F(FormsTest, ToolkitDialogsSpeakJapanese)
{
    auto* f = start();
    vcl::testing::setDialogHook({});
    vcl::testing::setMessageHook({});
    struct Shown {
        QString title;
        QStringList texts;  // labels and buttons
        QImage picture;
    };
    auto answer = [](Shown& shown) {
        QTimer::singleShot(0, [&shown] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            shown.title = dialog->windowTitle();
            for (QLabel* l : dialog->findChildren<QLabel*>())
                shown.texts << l->text();
            for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
                shown.texts << b->text();
            shown.picture = dialog->grab().toImage();
            qobject_cast<QDialog*>(dialog)->reject();
        });
    };
    Shown open, save, box;
    answer(open);
    EXPECT_FALSE(f->find<TOpenDialog>("OpenDialog1")->Execute());
    answer(save);
    EXPECT_FALSE(f->find<TSaveDialog>("SaveDialog1")->Execute());
    answer(box);
    ShowMessage("音声を入力して下さい。");

    EXPECT_EQ(open.title, "開く");
    for (const char* text : {"アドレス:", "ファイル名(&N):", "ファイルの種類:", "開く(&O)", "キャンセル"})
        EXPECT_TRUE(open.texts.contains(QString::fromUtf8(text))) << text << " in " << open.texts.join(" | ").toStdString();
    EXPECT_EQ(save.title, "名前を付けて保存");
    for (const char* text : {"アドレス:", "ファイル名(&N):", "ファイルの種類:", "保存(&S)", "キャンセル"})
        EXPECT_TRUE(save.texts.contains(QString::fromUtf8(text))) << text << " in " << save.texts.join(" | ").toStdString();
    EXPECT_TRUE(box.texts.contains("OK"));
    EXPECT_FALSE(open.picture.isNull());
}

TEST_F(FormsTest, SleepShowsWhatWasDrawnAndKeepsTime)
{
    auto* f = start();
    auto* box = f->find<TPaintBox>("PaintBox2");
    box->Canvas->Pen->Color = clRed;
    box->Canvas->MoveTo(0, 10);
    box->Canvas->LineTo(100, 10);
    Sleep(25);
    Sleep(5);
    EXPECT_EQ(harness.sleptMs(), 30u);
    EXPECT_EQ(pixel(f, 150 + 50, 10 + 10), QColor(Qt::red));
}

// A handler that draws as it works and never sleeps: its drawing is brought
// to the screen every few tens of milliseconds, not once per drawing, and no
// input reaches the window meanwhile.
TEST_F(FormsTest, DrawingShowsDuringALongHandlerAtABoundedRateAndTakesNoInput)
{
    auto* f = start();
    auto* box = f->find<TPaintBox>("PaintBox2");
    auto* edit = f->find<TEdit>("Edit1");
    QApplication::processEvents();
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } paints;
    f->liveOverlay()->installEventFilter(&paints);
    // A key typed while the handler runs waits for the handler to end.
    QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7"));
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int drawings = 0;
    while (Clock::now() - start < std::chrono::milliseconds(400)) {
        box->Canvas->MoveTo(0, drawings % 80);
        box->Canvas->LineTo(100, drawings % 80);
        ++drawings;
    }
    const int during = paints.count;
    EXPECT_EQ(edit->Text(), "1");
    QApplication::processEvents();
    f->liveOverlay()->removeEventFilter(&paints);
    EXPECT_TRUE(edit->Text().contains("7")) << "the key was lost";
    EXPECT_GT(drawings, 1000);
    EXPECT_GE(during, 5);   // about every 40 ms
    EXPECT_LE(during, 20);  // not on every drawing
}

TEST(Application, KeepsTheCNumericLocaleAfterQtStarts)
{
    Application->Initialize();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 0.5);
    EXPECT_STREQ(text, "0.50");
}

// The real message loop, not the test seams: closing the main window ends
// the program while a second window is still open; closing the second only
// hides it.
TEST(ApplicationLoop, ClosingTheMainWindowEndsTheProgram)
{
    Application->CreateForm(Main);
    Application->CreateForm(Second);
    EXPECT_EQ(Application->MainForm(), Main);
    Second->Show();
    bool secondHidden = false;
    QTimer::singleShot(0, [&] {
        Second->Close();
        secondHidden = !Second->isVisible();
        Second->Show();
        Main->Close();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    Application->Run();  // returns when the main window has closed
    EXPECT_TRUE(guard.isActive());
    EXPECT_TRUE(secondHidden);
    EXPECT_FALSE(Main->isVisible());
    Application->DestroyForms();
}

// A long text (a 400-character value in a report) wraps inside the box, also
// where it has no space to break at, so that its end shows.
TEST(ApplicationLoop, ALongMessageWrapsInsideItsBox)
{
    Application->CreateForm(Main);
    Main->show();
    QString value;
    for (int i = 0; i < 400; ++i)
        value += QChar('0' + i % 10);
    const QString text = QString::fromUtf8("値「%1」を数値に変換できません").arg(value);
    bool seen = false;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        seen = true;
        QString shown = label->text();
        EXPECT_GT(shown.count('\n'), 2);
        EXPECT_EQ(shown.remove('\n'), text);  // every character, in order
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_LE(box->width(), std::min(800, screen.width()));
        const QFontMetrics fm(label->font());
        for (const QString& line : label->text().split('\n'))
            EXPECT_LE(fm.horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
        EXPECT_TRUE(box->rect().contains(label->geometry()));
        box->accept();
    });
    ShowMessage(text);
    EXPECT_TRUE(seen);
    Application->DestroyForms();
}

// A real message box opened from a scroll bar's handler during a drag: after
// it is answered, the scroll bar no longer follows the mouse.
TEST(ApplicationLoop, AMessageBoxDuringADragEndsTheDrag)
{
    Application->CreateForm(Main);
    Main->show();
    auto* bar = Main->find<TScrollBar>("ScrollBar1");
    int boxes = 0;
    bar->OnChange = [&](TObject*) {
        if (boxes++ == 0) {
            QTimer::singleShot(50, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->accept();
            });
            ShowMessage("範囲外です");
        }
    };
    bar->setSliderDown(true);
    bar->setSliderPosition(70);
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(bar->isSliderDown());
    Application->DestroyForms();
}

}  // namespace
