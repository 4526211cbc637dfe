/*
 * Tests how images, strings and cursors registered under numeric ids are loaded again, and how
 * windows and frame commands use them. Each test fills the one shared Resources instance, then
 * loads from it directly or through a CWnd cursor handler or a CFrameWnd command icon. Images come
 * from files written to the test temp directory, from pixmaps, or from callbacks that draw on
 * demand. Since that instance outlives a single test, the fixture empties it after each one.
 */
#include "platform/ui/app/frame_wnd.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/wnd.h"
#include "testing/test_env.h"

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>

namespace vexa::ui {
namespace {

class WinResourcesTest : public testing::UiTest {
protected:
    // Resources is a singleton, so entries left behind would leak into the next test. Id 4010, for
    // example, is registered by several tests with different colours. The clearing comes before
    // the base teardown, while the base fixture is still set up.
    void TearDown() override {
        Resources::Instance().Clear();
        UiTest::TearDown();
    }
    // A small image file of one colour.
    static std::string MakeImage(const std::string& name, QColor color, int size) {
        // Writes a size x size square and returns its path, ready for AddImagePath. A failed save
        // is reported with EXPECT_TRUE because ASSERT_TRUE needs a function returning void, so the
        // path is returned even then.
        QImage img(size, size, QImage::Format_ARGB32);
        img.fill(color);
        const std::string path = vexa::test::TempDir() + "/" + name;
        EXPECT_TRUE(img.save(QString::fromStdString(path)));
        return path;
    }
};

TEST_F(WinResourcesTest, ResourcesAreFoundByNumericId) {
    Resources& res = Resources::Instance();
    res.AddString(32823, "Open an existing Vexa \n Open");
    res.AddImagePath(ResourceKind::Icon, 3999, MakeImage("icon.png", Qt::blue, 16));
    res.AddImagePath(ResourceKind::Bitmap, 7063, MakeImage("bmp.png", Qt::green, 20));
    res.AddImagePath(ResourceKind::Cursor, 4092, MakeImage("grab.png", Qt::black, 32), CPoint(8, 9));

    EXPECT_EQ(res.LoadString(32823), "Open an existing Vexa \n Open");
    // An unknown id gives an empty result rather than an error: an empty string here, a null icon
    // or bitmap below, and an empty optional for a menu.
    EXPECT_EQ(res.LoadString(1), "");
    EXPECT_FALSE(res.LoadIcon(3999).isNull());
    EXPECT_TRUE(res.LoadIcon(3998).isNull());
    EXPECT_EQ(res.LoadBitmap(7063).size(), QSize(20, 20));
    EXPECT_TRUE(res.LoadBitmap(7064).isNull());

    const QCursor grab = res.LoadCursor(4092);
    EXPECT_EQ(grab.shape(), Qt::BitmapCursor);
    EXPECT_EQ(grab.hotSpot(), QPoint(8, 9));
    // The IDC_ ids resolve to Qt's built-in shapes although this test registered nothing for them.
    EXPECT_EQ(res.LoadCursor(IDC_ARROW).shape(), Qt::ArrowCursor);
    EXPECT_EQ(res.LoadCursor(IDC_WAIT).shape(), Qt::WaitCursor);
    EXPECT_EQ(res.LoadCursor(IDC_SIZEWE).shape(), Qt::SizeHorCursor);
    EXPECT_EQ(res.LoadCursor(1043).shape(), Qt::ArrowCursor) << "a missing cursor is the arrow";
    EXPECT_FALSE(res.LoadMenu(3490).has_value());
}

TEST_F(WinResourcesTest, CursorHandlersSetTheCursorOfTheWindowUnderTheMouse) {
    class HandWnd : public CWnd {
    protected:
        bool OnSetCursor(CWnd*, uint32_t, uint32_t) override {
            SetCursor(Resources::Instance().LoadCursor(IDC_HAND));
            return true;
        }
    } wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 40, 40), 0, WS_VISIBLE));
    // The bridge asks for the cursor before every move.
    QMouseEvent ev(QEvent::MouseMove, QPointF(3, 3), wnd.GetWidget()->mapToGlobal(QPointF(3, 3)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so OnSetCursor has already run when the next line reads
    // the widget's cursor.
    QCoreApplication::sendEvent(wnd.GetWidget(), &ev);
    EXPECT_EQ(wnd.GetWidget()->cursor().shape(), Qt::PointingHandCursor);

    // Sent by code, as an edit controller does before a press: the named window takes the cursor.
    wnd.GetWidget()->unsetCursor();
    SetCursorPos(CPoint(700, 500)); // the mouse is elsewhere
    // WPARAM names the window under the cursor; LPARAM holds the hit-test code in its low word and
    // the mouse message in its high word. The unsetCursor call above removed the hand, so the
    // check below can pass only if this message sets it again.
    wnd.SendMessage(WM_SETCURSOR, static_cast<WPARAM>(wnd.GetSafeHwnd()),
                    MAKELPARAM(HTCLIENT, static_cast<int>(WM_MOUSEMOVE)));
    EXPECT_EQ(wnd.GetWidget()->cursor().shape(), Qt::PointingHandCursor);

    {
        // The override cursor lasts as long as this object, so the inner block ends before the
        // check that none is left.
        CWaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace vexa::ui

namespace vexa::ui {
namespace {

TEST_F(WinResourcesTest, CommandIconsFromIconsAndBitmapStrips) {
    QImage strip(48, 16, QImage::Format_ARGB32);
    strip.fill(Qt::red);
    // Repaints all but the first 16 columns: x 0-15 stays red, 16-31 becomes green and 32-47 blue,
    // giving three 16 x 16 images side by side.
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 48; ++x)
            strip.setPixelColor(x, y, x < 32 ? QColor(Qt::green) : QColor(Qt::blue));
    const std::string path = vexa::test::TempDir() + "/strip.png";
    ASSERT_TRUE(strip.save(QString::fromStdString(path)));
    Resources::Instance().AddImagePath(ResourceKind::Bitmap, 34296, path);
    Resources::Instance().AddImagePath(ResourceKind::Icon, 4010, MakeImage("print.png", Qt::yellow, 16));

    CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(0));
    // Images are matched to commands by position: 48 / 16 = 3 images serve the first three ids,
    // and 34245 is left with a null icon.
    frame.SetCommandIconStrip(34296, {34238, 34243, 34244, 34245}); // one more command than images
    frame.SetCommandIcon(57607, 4010);
    // Samples the centre pixel, which is enough because each image is a single colour.
    auto colourOf = [&](uint32_t cmd) {
        return frame.GetCommandIcon(cmd).pixmap(16, 16).toImage().pixelColor(8, 8);
    };
    EXPECT_EQ(colourOf(34238), QColor(Qt::red));
    EXPECT_EQ(colourOf(34243), QColor(Qt::green));
    EXPECT_EQ(colourOf(34244), QColor(Qt::blue));
    EXPECT_TRUE(frame.GetCommandIcon(34245).isNull());
    EXPECT_EQ(colourOf(57607), QColor(Qt::yellow));
    // A later assignment for the same command replaces the earlier one, also on an existing action.
    QAction* action = frame.GetAction(34238);
    // The action was fetched before this call, so the check below reads the same object and proves
    // that the change reaches it.
    frame.SetCommandIcon(34238, 4010);
    EXPECT_EQ(action->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::yellow));
}

TEST_F(WinResourcesTest, DrawnImagesAreDrawnOnceWhenFirstLoaded) {
    Resources& res = Resources::Instance();
    int draws = 0;
    // Builds a callback that counts its runs. The counter is captured by reference, so all
    // callbacks share it, while the colour is copied because the parameter is gone once the
    // callback is returned.
    auto drawer = [&draws](QColor colour) {
        return [&draws, colour] {
            ++draws;
            QPixmap p(16, 16);
            p.fill(colour);
            return p;
        };
    };
    // Icon and bitmap use the same number on purpose: ids are kept apart by kind, so each loads
    // its own colour.
    res.AddImageDrawer(ResourceKind::Icon, 4010, drawer(Qt::red));
    res.AddImageDrawer(ResourceKind::Bitmap, 4010, drawer(Qt::green));
    EXPECT_TRUE(res.HasImage(ResourceKind::Icon, 4010));
    EXPECT_EQ(draws, 0) << "registering draws nothing";
    EXPECT_EQ(res.LoadIcon(4010).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // The second load returns the stored image, so the count stays at 1.
    EXPECT_EQ(res.LoadIcon(4010).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(res.LoadBitmap(4010).toImage().pixelColor(8, 8), QColor(Qt::green));
    EXPECT_EQ(draws, 2);
    // A later registration replaces the earlier one either way.
    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    res.AddImage(ResourceKind::Bitmap, 4010, blue);
    EXPECT_EQ(res.LoadBitmap(4010).toImage().pixelColor(8, 8), QColor(Qt::blue));
    res.AddImageDrawer(ResourceKind::Bitmap, 4010, drawer(Qt::yellow));
    EXPECT_EQ(res.LoadBitmap(4010).toImage().pixelColor(8, 8), QColor(Qt::yellow));
    res.Clear();
    EXPECT_FALSE(res.HasImage(ResourceKind::Icon, 4010));
    // Three draws in all: the red icon, the green bitmap and the yellow bitmap. The ready-made
    // blue pixmap, Clear and HasImage add none.
    EXPECT_EQ(draws, 3);
}

TEST_F(WinResourcesTest, CommandIconsAreReadWhenTheirActionIsMade) {
    CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(0));
    // Assigned while the resource does not exist yet: nothing is read until the action or its icon is asked for.
    frame.SetCommandIcon(57607, 4010);
    // The three commands share one icon but are first read in different ways: 57607 through its
    // action, 57609 through GetCommandIcon, and 57606 only after its assignment has been replaced.
    frame.SetCommandIcon(57609, 4010);
    frame.SetCommandIcon(57606, 4010);
    Resources::Instance().AddImagePath(ResourceKind::Icon, 4010, MakeImage("late.png", Qt::yellow, 16));
    auto colourOf = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage().pixelColor(8, 8); };
    EXPECT_EQ(colourOf(frame.GetAction(57607)->icon()), QColor(Qt::yellow));
    EXPECT_EQ(colourOf(frame.GetCommandIcon(57609)), QColor(Qt::yellow));
    // A later assignment of a drawn icon replaces the pending resource.
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // Nothing has read 57606 yet, so its pending id 4010 must be dropped; otherwise the yellow
    // resource would show up in one of the two checks below.
    frame.SetCommandQIcon(57606, QIcon(red));
    EXPECT_EQ(colourOf(frame.GetCommandIcon(57606)), QColor(Qt::red));
    EXPECT_EQ(colourOf(frame.GetAction(57606)->icon()), QColor(Qt::red));
    // And a resource assigned after a drawn icon replaces it.
    frame.SetCommandQIcon(57608, QIcon(red));
    frame.SetCommandIcon(57608, 4010);
    EXPECT_EQ(colourOf(frame.GetAction(57608)->icon()), QColor(Qt::yellow));
}

} // namespace
} // namespace vexa::ui
