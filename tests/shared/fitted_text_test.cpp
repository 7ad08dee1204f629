// Texts written to show whole inside a room of a picture.
#include "caption_fit.h"
#include "program_test.h"
#include "ui/fitted_text.h"

namespace {

class PictureForm : public vcl::TForm {
public:
    // The image can be looked up by name only after the base constructor has been given the form
    // description.
    PictureForm() : TForm(":/sharedtests/Scope.ui") { image = find<vcl::TImage>("Image1"); }
    vcl::TImage* image;
};
PictureForm* Picture = nullptr;

class FittedTextTest : public testsupport::ProgramTest {};

TEST_F(FittedTextTest, ATextShowsWholeInItsRoomInTheLargestFontThatFits)
{
    // This has to come first: Picture is null at the start, and the next line reads through it.
    open(Picture);
    vcl::TCanvas* c = Picture->image->Canvas;
    const QColor face = testsupport::kFace;
    struct Case {
        const char* name;
        QString text;
        int points;
        QPoint at;
        QRect room;
        bool inPlace;  // drawn where asked, in the size asked
    } cases[] = {
        {"fits where it stands", "5512.5", 11, {300, 100}, {0, 0, 400, 200}, true},
        {"reaches the right edge", "5512.5", 11, {360, 100}, {0, 0, 400, 200}, false},
        {"reaches the bottom edge", "5512.5", 11, {100, 190}, {0, 0, 400, 200}, false},
        {"reaches the plot under a title", "原信号波形", 12, {100, 10}, {0, 0, 400, 30}, false},
        {"wider than its room", "フィルタ係数読込完了", 12, {0, 0}, {0, 0, 140, 20}, false},
        {"narrower room still", "フィルタ係数読込完了", 12, {0, 0}, {0, 0, 120, 20}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Pen and brush both take the background colour, so the rectangle wipes out the previous
        // case without leaving a border that would count as ink.
        c->Brush->Color = vcl::clBtnFace;
        c->Pen->Color = vcl::clBtnFace;
        c->Rectangle(0, 0, 400, 200);
        c->Pen->Color = vcl::clBlack;
        c->Font->Size = k.points;
        ui::textOutWithin(c, k.at.x(), k.at.y(), k.text, QRectF(k.room));
        EXPECT_EQ(c->Font->Size, k.points);  // the canvas keeps its font
        const QImage drawn = Picture->image->picture();
        // Nothing outside the room, and inside it the whole text.
        QImage outside = drawn.copy();
        // Both bounds are inclusive because QRect::right() is left + width - 1: a room 400 wide
        // covers x = 0 to 399.
        for (int y = k.room.top(); y <= k.room.bottom(); ++y)
            for (int x = k.room.left(); x <= k.room.right(); ++x)
                outside.setPixelColor(x, y, face);
        EXPECT_EQ(testsupport::inkedPixels(outside, outside.rect()), 0);
        EXPECT_EQ(testsupport::textShownWhole(drawn.copy(k.room), face, k.text, k.points), "");
        // A text that already fits must come out pixel for pixel like a plain TextOut at the same
        // point, so the area is wiped and drawn again for comparison. The first result is copied
        // beforehand.
        if (k.inPlace) {
            const QImage asked = drawn.copy();
            c->Pen->Color = vcl::clBtnFace;
            c->Rectangle(0, 0, 400, 200);
            c->TextOut(k.at.x(), k.at.y(), k.text);
            EXPECT_TRUE(Picture->image->picture() == asked);
        }
    }
}

}  // namespace
