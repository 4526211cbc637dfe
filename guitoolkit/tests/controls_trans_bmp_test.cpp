/*
 * Paints small bitmaps with pure green as the key colour and checks which pixels were drawn and
 * where the background stayed. TransBmpTest drives CTransBmp directly: the first DrawTrans makes a
 * mask, later draws reuse it with the current pixels, and ClearMask forces a new one. StaticTest
 * inherits that setup and renders two static controls into images to compare them. Setup calls
 * InitGuiToolkit ahead of the test body, so this is done before a bitmap is loaded by its id.
 */
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/controls/control_resources.h"
#include "guitoolkit/controls/trans_bmp.h"
#include "guitoolkit/controls/trans_static.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <QImage>

namespace {

using vexa::ui::CDC;
using vexa::ui::CRect;

// The alpha byte is 0xFF because QImage reports RGB32 pixels as opaque; whole values can then be
// compared without a mask.
constexpr QRgb kGreen = 0xFF00FF00;

class TransBmpTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
    }
    // A target with a different colour in every pixel, so any change shows.
    static QImage Target() {
        // Blue is 200 in the whole image, so no target pixel can be mistaken for the key colour.
        // Red runs from 10 to 150 and green from 10 to 160.
        QImage img(8, 6, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, qRgb(10 + x * 20, 10 + y * 30, 200));
        return img;
    }
};

TEST_F(TransBmpTest, TargetShowsThroughEveryPureGreenPixelAndNowhereElse) {
    QImage pixels(4, 3, QImage::Format_RGB32);
    pixels.fill(qRgb(200, 0, 0));
    pixels.setPixel(0, 0, kGreen);
    pixels.setPixel(3, 1, kGreen);
    pixels.setPixel(1, 2, kGreen);
    // One step off in a single channel is enough to be drawn; the key has no tolerance.
    pixels.setPixel(2, 0, qRgb(0, 254, 0)); // nearly green is drawn
    pixels.setPixel(1, 1, qRgb(0, 255, 1));
    CTransBmp bmp;
    bmp.Attach(vexa::ui::CBitmap(pixels));
    QImage target = Target();
    const QImage before = target;
    {
        CDC dc(&target);
        bmp.DrawTrans(&dc, 2, 1);
    }
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            // Back from target to bitmap coordinates, the bitmap being drawn at (2, 1). Target (5,
            // 2) gives (3, 1), a key pixel, so the old target colour is expected; target (4, 2)
            // gives (2, 1), which is red.
            const int bx = x - 2, by = y - 1;
            const bool inside = bx >= 0 && bx < 4 && by >= 0 && by < 3;
            const bool key = inside && pixels.pixel(bx, by) == kGreen;
            const QRgb expected = inside && !key ? pixels.pixel(bx, by) : before.pixel(x, y);
            EXPECT_EQ(target.pixel(x, y), expected) << x << "," << y;
        }
}

TEST_F(TransBmpTest, MaskIsMadeOnceUntilCleared) {
    QImage pixels(2, 1, QImage::Format_RGB32);
    pixels.setPixel(0, 0, kGreen);
    pixels.setPixel(1, 0, qRgb(0, 0, 255));
    CTransBmp bmp;
    bmp.Attach(vexa::ui::CBitmap(pixels));
    EXPECT_EQ(bmp.GetWidth(), 2);
    EXPECT_FALSE(bmp.HasMask());
    QImage target = Target();
    {
        CDC dc(&target);
        bmp.DrawTrans(&dc, 0, 0);
    }
    EXPECT_TRUE(bmp.HasMask());
    // The pixel turns key-coloured, but the kept mask still draws it.
    bmp.Image().setPixel(1, 0, kGreen);
    // A new target, so that a blue pixel left from the first draw cannot pass for a result of this
    // one.
    target = Target();
    {
        CDC dc(&target);
        bmp.DrawTrans(&dc, 0, 0);
    }
    EXPECT_EQ(target.pixel(1, 0), kGreen);
    // Without its mask the bitmap is examined again at the next draw. Pixel 1 is green by now, so
    // this time the target shows through.
    bmp.ClearMask();
    target = Target();
    {
        CDC dc(&target);
        bmp.DrawTrans(&dc, 0, 0);
    }
    EXPECT_EQ(target.pixel(1, 0), Target().pixel(1, 0));
    // Draw copies opaquely, key colour included.
    {
        CDC dc(&target);
        bmp.Draw(&dc, 0, 0);
    }
    EXPECT_EQ(target.pixel(0, 0), kGreen);
}

TEST_F(TransBmpTest, LaterDrawsShowThePixelsAsTheyAreThen) {
    QImage pixels(3, 1, QImage::Format_RGB32);
    pixels.setPixel(0, 0, kGreen);
    pixels.setPixel(1, 0, qRgb(0, 0, 255));
    pixels.setPixel(2, 0, qRgb(255, 0, 0));
    // Attach is given this bitmap and the two go on sharing pixels: a change made here appears in
    // later draws of bmp.
    vexa::ui::CBitmap shared(pixels);
    CTransBmp bmp;
    bmp.Attach(shared);
    // Draws onto a fresh target per call, so what a step shows comes from that draw alone.
    auto drawn = [&bmp] {
        QImage target = Target();
        CDC dc(&target);
        bmp.DrawTrans(&dc, 0, 0);
        return target;
    };
    struct Step {
        const char* name;
        void (*change)(CTransBmp& bmp, vexa::ui::CBitmap& shared);
        QRgb at1, at2;
    };
    // The steps run in order on one bmp and build on each other: the mask from the first draw is
    // still in use in the last step.
    const Step steps[] = {
        {"first draw", [](CTransBmp&, vexa::ui::CBitmap&) {}, qRgb(0, 0, 255), qRgb(255, 0, 0)},
        {"drawn again", [](CTransBmp&, vexa::ui::CBitmap&) {}, qRgb(0, 0, 255), qRgb(255, 0, 0)},
        {"pixel changed through the bitmap sharing them",
         [](CTransBmp&, vexa::ui::CBitmap& s) { s.Image().setPixel(2, 0, qRgb(1, 2, 3)); }, qRgb(0, 0, 255),
         qRgb(1, 2, 3)},
        {"other pixels attached",
         [](CTransBmp& b, vexa::ui::CBitmap&) {
             QImage other(3, 1, QImage::Format_RGB32);
             // No pixel is green here, yet the first one is expected to stay hidden, because
             // attaching other pixels keeps the mask.
             other.fill(qRgb(9, 9, 9));
             b.Attach(vexa::ui::CBitmap(other));
         },
         qRgb(9, 9, 9), qRgb(9, 9, 9)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(bmp, shared);
        const QImage target = drawn();
        EXPECT_EQ(target.pixel(0, 0), Target().pixel(0, 0)); // the kept mask still hides the first pixel
        EXPECT_EQ(target.pixel(1, 0), step.at1);
        EXPECT_EQ(target.pixel(2, 0), step.at2);
    }
}

TEST_F(TransBmpTest, RegisteredBitmapsHaveTheirSizesAndGreenKey) {
    struct Case {
        uint32_t id;
        int width, height;
    };
    for (const Case& c : {Case{IDB_PAGE_ZOOM_BAR, 24, 144}, Case{IDB_PAGE_ZOOM_THUMB, 20, 10},
                          Case{IDB_ZOOM_WND_BAR, 17, 80}, Case{IDB_ZOOM_WND_THUMB, 13, 12}}) {
        CTransBmp bmp;
        ASSERT_TRUE(bmp.LoadBitmap(c.id)) << c.id;
        EXPECT_EQ(bmp.GetWidth(), c.width) << c.id;
        EXPECT_EQ(bmp.GetHeight(), c.height) << c.id;
        EXPECT_EQ(bmp.Image().pixel(0, 0), kGreen) << c.id;
    }
    CTransBmp none;
    // Nothing is registered under id 1: the load fails and the bitmap stays empty, with width 0.
    EXPECT_FALSE(none.LoadBitmap(1));
    EXPECT_EQ(none.GetWidth(), 0);
}

class StaticTest : public TransBmpTest {
protected:
    QImage Render(vexa::ui::CWnd& wnd) { return vexa::ui::testing::RenderWindow(wnd); }
};

// The texts are compared by rendering: "ABC" has to look exactly like "A", and a window without
// text serves as the blank reference.
TEST_F(StaticTest, TextStaticPaintsOnlyTheFirstCharacterAndNothingWhenEmpty) {
    CTStatic empty, one, many, symbol, symbolOnly;
    one.SetText("A");
    many.SetText("ABC");
    // A null text is ignored and leaves "ABC" in place.
    many.SetText(nullptr);
    EXPECT_EQ(many.GetText(), "ABC");
    // The sign takes two bytes in UTF-8, so this shows that the first character is painted whole
    // and not just the first byte.
    symbol.SetText("\xC2\xA9 2009");
    symbolOnly.SetText("\xC2\xA9");
    for (CTStatic* s : {&empty, &one, &many, &symbol, &symbolOnly})
        ASSERT_TRUE(s->Create(nullptr, CRect(0, 0, 40, 20), 0, 0));
    const QImage blank = Render(empty);
    EXPECT_EQ(blank.pixel(0, 0), blank.pixel(39, 19));
    EXPECT_EQ(blank.pixel(0, 0), blank.pixel(5, 8));
    EXPECT_NE(Render(one), blank);
    EXPECT_EQ(Render(many), Render(one));
    EXPECT_EQ(Render(symbol), Render(symbolOnly));
    EXPECT_NE(Render(symbol), blank);
    for (CTStatic* s : {&empty, &one, &many, &symbol, &symbolOnly})
        s->DestroyWindow();
}

// Counts the calls of the paint hook and leaves a mark at (0, 0), so a test can see both that it
// ran and that its drawing reached the window.
class MarkedStatic : public CTransStatic {
public:
    int customDraws = 0;

protected:
    void OnCustomDraw(vexa::ui::CDC* dc) override {
        ++customDraws;
        dc->SetPixel(0, 0, vexa::ui::RGB(1, 2, 3));
    }
};

TEST_F(StaticTest, TransparentStaticPaintsItsPictureWithTheKeyLeftOutThenTheHook) {
    MarkedStatic plain, picture;
    QImage pixels(4, 4, QImage::Format_RGB32);
    pixels.fill(qRgb(0, 0, 200));
    pixels.setPixel(0, 0, kGreen);
    pixels.setPixel(2, 2, kGreen);
    picture.SetBitmap(vexa::ui::CBitmap(pixels));
    ASSERT_TRUE(plain.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    ASSERT_TRUE(picture.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    // A static without a picture supplies the background for the comparisons below.
    const QImage background = Render(plain);
    EXPECT_EQ(plain.customDraws, 0) << "a static without a picture paints as a plain one";
    const QImage shot = Render(picture);
    EXPECT_EQ(picture.customDraws, 1);
    EXPECT_EQ(shot.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(shot.pixel(1, 1), qRgb(0, 0, 200));
    // (2, 2) is a key pixel inside the picture and (6, 6) lies outside its 4 x 4 area; both must
    // look like the plain static.
    EXPECT_EQ(shot.pixel(2, 2), background.pixel(2, 2));
    EXPECT_EQ(shot.pixel(6, 6), background.pixel(6, 6));
    plain.DestroyWindow();
    picture.DestroyWindow();
}

} // namespace
