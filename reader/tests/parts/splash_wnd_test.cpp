// The splash window: its bitmap by run model, one window at most, the status text at (170, 4), and no
// splash (but no failure) without its bitmap.

#include "platform/ui/app/resources.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "reader/splash/splash_bitmaps.h"
#include "reader/splash/splash_wnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <climits>

namespace {

using namespace vexa::ui;

// Bitmaps, status text and splash are all reached through static calls, so what one test leaves
// behind would show up in the next. Each test therefore starts from an emptied resource registry
// filled again by InitSplashBitmaps, and ends with the splash destroyed and the registry emptied.
class SplashWndTest : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Resources::Instance().Clear();
        InitSplashBitmaps();
        CSplashWnd::SetStatusText("Loading...");
    }
    void TearDown() override {
        CSplashWnd::DestroySplash();
        // The destroyed splash deletes itself while events run, so the queue is emptied before the
        // base fixture tears down.
        vexa::ui::testing::PumpEvents();
        Resources::Instance().Clear();
    }
};

TEST_F(SplashWndTest, BitmapByRunModel) {
    // Models 3 and 7 share bitmap 3783. The values without a bitmap of their own, 4, 8, -1 and
    // INT_MAX, fall back to 256; 4 lies between known models, so a plain range check would not
    // pass.
    const struct {
        int runModel;
        uint32_t bitmap;
    } cases[] = {{0, 3760}, {1, 3759}, {2, 3773}, {3, 3783}, {7, 3783}, {5, 6679},
                 {6, 6886}, {4, 256},  {8, 256},  {-1, 256}, {INT_MAX, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runModel);
        EXPECT_EQ(CSplashWnd::BitmapIdForRunModel(c.runModel), c.bitmap);
        EXPECT_TRUE(Resources::Instance().HasImage(ResourceKind::Bitmap, c.bitmap)) << "we drew it";
    }
}

TEST_F(SplashWndTest, OneBitmapDrawnAloneForTheStartThatShowsIt) {
    // SetUp has already registered the whole set, so it is cleared first; otherwise the loop below
    // would find the other bitmaps too.
    Resources::Instance().Clear();
    EXPECT_TRUE(InitSplashBitmap(3783));
    for (uint32_t id : SplashBitmapIds())
        EXPECT_EQ(Resources::Instance().HasImage(ResourceKind::Bitmap, id), id == 3783) << id;
    EXPECT_FALSE(InitSplashBitmap(3490)) << "not a splash bitmap";
    EXPECT_FALSE(Resources::Instance().HasImage(ResourceKind::Bitmap, 3490));
}

TEST_F(SplashWndTest, OneBorderlessCentredWindowOfTheBitmapsSize) {
    // Model 7 does have a bitmap, so only the false flag can be what keeps the window away.
    EXPECT_FALSE(CSplashWnd::ShowSplash(false, 7)) << "not enabled";
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);

    ASSERT_TRUE(CSplashWnd::ShowSplash(true, 7));
    CSplashWnd* splash = CSplashWnd::GetSplash();
    ASSERT_NE(splash, nullptr);
    // The window's title is separate from the status text, which SetUp sets to "Loading..." with
    // dots.
    EXPECT_EQ(splash->GetWindowText(), "Loading");
    EXPECT_TRUE(splash->IsWindowVisible());
    EXPECT_TRUE(splash->GetWidget()->windowFlags() & Qt::FramelessWindowHint);
    const QPixmap bitmap = Resources::Instance().LoadBitmap(3783);
    const CRect rect = splash->GetWindowRect();
    EXPECT_EQ(rect.Size(), CSize(bitmap.width(), bitmap.height()));
    // QRect::center() works with the inclusive right edge: a screen 1920 wide gives (0 + 1919) / 2
    // = 959, not 960. Hence the tolerance of one pixel.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(rect.CenterPoint().x, screen.center().x(), 1);
    EXPECT_NEAR(rect.CenterPoint().y, screen.center().y(), 1);

    // Model 0 would select bitmap 3760, yet the call succeeds and the splash that is already up
    // stays the current one.
    EXPECT_TRUE(CSplashWnd::ShowSplash(true, 0));
    EXPECT_EQ(CSplashWnd::GetSplash(), splash) << "at most one";

    CSplashWnd::HideSplash();
    // Hiding keeps the object and GetSplash still returns it; only DestroySplash makes GetSplash
    // return null.
    EXPECT_FALSE(splash->IsWindowVisible());
    EXPECT_EQ(CSplashWnd::GetSplash(), splash);
    CSplashWnd::DestroySplash();
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
    vexa::ui::testing::PumpEvents(); // the object deletes itself (the leak check would see it otherwise)
}

TEST_F(SplashWndTest, StatusTextIsDrawnAtItsPosition) {
    ASSERT_TRUE(CSplashWnd::ShowSplash(true, 7));
    // Both images are brought to the same 32-bit format, so that comparing pixels compares colours
    // only.
    const QImage bare = Resources::Instance().LoadBitmap(3783).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = vexa::ui::testing::RenderWindow(*CSplashWnd::GetSplash()).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), bare.size());
    // Grows into the bounding box of every pixel that differs from the bare bitmap, which is the
    // area the text covers.
    QRect changed;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x)
            if (bare.pixel(x, y) != shown.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty()) << "the text was drawn";
    // The text's cell starts at (170, 4): the glyphs begin just right of and below it.
    EXPECT_GE(changed.left(), 170);
    EXPECT_LE(changed.left(), 173);
    EXPECT_GE(changed.top(), 4);
    EXPECT_LE(changed.top(), 9);
    EXPECT_LE(changed.bottom(), 4 + 14) << "8-point text";
    EXPECT_GT(changed.width(), 30) << "\"Loading...\"";

    // A new status text repaints the splash.
    CSplashWnd::SetStatusText("");
    // The fresh rendering must equal the bare bitmap pixel for pixel, so nothing of the earlier
    // text may remain.
    const QImage blank = vexa::ui::testing::RenderWindow(*CSplashWnd::GetSplash()).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(blank, bare);
}

TEST_F(SplashWndTest, BitmapHasAPlainBandOverABodyDarkeningDownwards) {
    const QImage image = Resources::Instance().LoadBitmap(3783).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(420, 260));
    const QColor accent(28, 96, 170);
    // The points sit on both sides of each boundary: row 21 is the last of the band, 22 the first
    // of the body and 259 the last of the image.
    const struct {
        QPoint at;
        QColor expected;
    } cases[] = {
        {{0, 0}, QColor(246, 248, 251)},          {{419, 21}, QColor(246, 248, 251)},
        {{419, 22}, accent.lighter(150)},         {{0, 22}, accent.lighter(150)},
        {{419, 259}, accent.darker(130)},         {{0, 259}, accent.darker(130)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x() << "," << c.at.y());
        const QColor got = image.pixelColor(c.at);
        EXPECT_NEAR(got.red(), c.expected.red(), 1);
        EXPECT_NEAR(got.green(), c.expected.green(), 1);
        EXPECT_NEAR(got.blue(), c.expected.blue(), 1);
    }
    // Between the ends each channel moves one way only.
    for (int y = 23; y < 260; ++y)
        EXPECT_LE(qBlue(image.pixel(419, y)), qBlue(image.pixel(419, y - 1))) << y;
}

// Counts the paints of splash windows, wherever they come from.
class SplashPaints : public QObject {
public:
    int count = 0;

protected:
    // Installed on the application object, the filter sees events before their receivers do, and
    // some receivers are not widgets, hence the null check. Returning false lets the event go on,
    // so the splash still paints.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->windowType() == Qt::SplashScreen)
            ++count;
        return false;
    }
};

TEST_F(SplashWndTest, ShowingPaintsTheSplashOnce) {
    SplashPaints paints;
    // The filter is in place only during ShowSplash and no events are pumped, so the one paint
    // must happen inside the call itself.
    QCoreApplication::instance()->installEventFilter(&paints);
    ASSERT_TRUE(CSplashWnd::ShowSplash(true, 7));
    QCoreApplication::instance()->removeEventFilter(&paints);
    EXPECT_EQ(paints.count, 1);
}

TEST_F(SplashWndTest, MissingBitmapLeavesNoSplash) {
    Resources::Instance().Clear();
    EXPECT_FALSE(CSplashWnd::ShowSplash(true, 7));
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
    // Start-up goes on: the calls the frame makes later are harmless.
    CSplashWnd::HideSplash();
    // TearDown calls DestroySplash once more, so it has to accept a missing splash repeatedly.
    CSplashWnd::DestroySplash();
}

} // namespace
