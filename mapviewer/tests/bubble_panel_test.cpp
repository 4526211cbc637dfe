// The bubble window: its shape, the gradient behind it, placement with the height cap and the switch to
// scroll bars, and the input it keeps from its page.

#include "mapviewer/bubble/bubble_html_dlg.h"
#include "mapviewer/tracer/bezier_tracer_html_dlg.h"
#include "platform/ui/html/html_document.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"
#include "testing/test_env.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

constexpr uint32_t kTemplate = 4393;

// A bubble whose content height the test sets.
class SizedBubble : public CBubbleHtmlDlg {
public:
    explicit SizedBubble(const std::string& gradient = {}) : CBubbleHtmlDlg(kTemplate, gradient, nullptr) {}
    int contentHeight = 0;
    std::vector<uint32_t> arrows;

protected:
    int ContentHeight() const override { return contentHeight; }
    // Notes the key and reports it handled, so a test can tell which arrows got through to the
    // bubble.
    bool OnArrowKey(uint32_t vk) override {
        arrows.push_back(vk);
        return true;
    }
};

std::string Page(const char* name) {
    return vexa::test::RootDir() + "/Resource/BezierTracer/" + name;
}

class BubblePanelTest : public vexa::ui::testing::UiTest {
protected:
    // The bubble is a member and outlives this call, so its window goes before the base fixture is
    // taken down. Tests that never create the window are the reason for the check.
    void TearDown() override {
        if (bubble.IsWindow())
            bubble.DestroyWindow();
        UiTest::TearDown();
    }
    SizedBubble bubble;
};

TEST_F(BubblePanelTest, ShapeIsTheBodyWithAPointer) {
    const int cy = 200;
    // The shape is computed from the rectangle alone; the bubble has no window in this test.
    const vexa::ui::CRgn shape = bubble.GetShowRange(CRect(0, 0, 300, cy));
    CRect box;
    shape.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 300, cy));
    // With cy = 200 the body fills rows 0 to 174 and the pointer narrows from 58..89 at row 175
    // towards x = 50 at the bottom. At row 185 its left edge has come to about 55 and its right
    // edge to about 74, so 60 lies inside while 53 and 76 lie outside.
    const struct {
        CPoint p;
        bool in;
    } points[] = {
        {{10, cy - 26}, true},  {{10, cy - 25}, false}, // the body ends 25 rows above the bottom
        {{299, 0}, true},       {{60, cy - 15}, true},  // inside the pointer
        {{53, cy - 15}, false}, {{76, cy - 15}, false}, // beside it
        {{59, cy - 25}, true},  {{57, cy - 25}, false}, // its base runs from 58 ...
        {{87, cy - 25}, true},  {{90, cy - 25}, false}, // ... to 89
        {{52, cy - 4}, true},   {{49, cy - 4}, false},  // the tip at x = 50
    };
    for (const auto& c : points)
        EXPECT_EQ(shape.PtInRegion(c.p), c.in) << c.p.x << "," << c.p.y;
}

TEST_F(BubblePanelTest, PlacedWithTheTipOnTheAnchor) {
    ASSERT_TRUE(bubble.Create());
    EXPECT_FALSE(bubble.IsWindowVisible()) << "made hidden";
    bubble.PlaceBeside(CPoint(500, 400), 200);
    // The tip's column is 50 pixels from the left edge and the tip is at the bottom, so an anchor
    // of (500, 400) puts the left edge at 450 and the bottom at 400.
    EXPECT_EQ(bubble.GetWindowRect(), CRect(450, 300, 700, 400));
    const CRect client = bubble.GetClientRect();
    EXPECT_EQ(client.Height() - bubble.GetTailHeight(), 75) << "the body";
    // The body covers rows 300 to 375 on screen; a frame of one pixel on each side leaves 301..374
    // down and 451..699 across for the page.
    EXPECT_EQ(bubble.GetBrowser()->GetWindowRect(), CRect(451, 301, 699, 374)) << "inside the frame";
    CRect shape;
    bubble.GetWindowShape().GetRgnBox(&shape);
    EXPECT_EQ(shape, CRect(0, 0, 250, 100));
    // Row 96 of a window 100 high is four rows above the bottom, the same place by the tip that
    // the shape test probes.
    EXPECT_TRUE(bubble.GetWindowShape().PtInRegion(CPoint(52, 96))) << "the tip above the anchor";
    EXPECT_FALSE(bubble.GetWindowShape().PtInRegion(CPoint(49, 96)));
}

TEST_F(BubblePanelTest, HeightCapSwitchesScrollBarsAndKeepsTheBody) {
    ASSERT_TRUE(bubble.Create());
    bubble.MyNavigate(Page("nomal.html"), false);
    vexa::ui::CHtmlPanel* browser = bubble.GetBrowser();
    // The text is changed after loading, so a reload from the file alone would lose it and the
    // body comparisons below would fail.
    ASSERT_TRUE(browser->SetElementText("content", "kept text"));
    const std::string body = browser->GetBodyHtml();
    bubble.PlaceBeside(CPoint(500, 600), 200);

    bubble.contentHeight = 400;
    bubble.FitToContent();
    // Content of 400 goes over the cap, so the window is 300 high; the bottom stays at 600 and the
    // top rises to 300.
    EXPECT_EQ(bubble.GetWindowRect(), CRect(450, 300, 700, 600)) << "capped at 300, bottom kept";
    // The two flags are checked as a pair after both fits: exactly one of them may be set, scroll
    // bars for capped content and none for content that fits.
    EXPECT_TRUE(browser->GetHostFlags() & vexa::ui::HTML_HOSTFLAG_FLAT_SCROLLBAR);
    EXPECT_FALSE(browser->GetHostFlags() & vexa::ui::HTML_HOSTFLAG_SCROLL_NO);
    EXPECT_EQ(browser->GetBodyHtml(), body);

    bubble.contentHeight = 50;
    bubble.FitToContent();
    // The bottom edge still holds: a height of 50 + 52 = 102 puts the top at 600 - 102 = 498.
    EXPECT_EQ(bubble.GetWindowRect(), CRect(450, 498, 700, 600)) << "50 + 52";
    EXPECT_TRUE(browser->GetHostFlags() & vexa::ui::HTML_HOSTFLAG_SCROLL_NO);
    EXPECT_FALSE(browser->GetHostFlags() & vexa::ui::HTML_HOSTFLAG_FLAT_SCROLLBAR);
    EXPECT_EQ(browser->GetBodyHtml(), body) << "reloaded with its body";
    EXPECT_EQ(browser->GetElementText("content"), "kept text");
}

TEST_F(BubblePanelTest, GradientRows) {
    QImage image(3, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixelColor(x, y, QColor(y, x == 0 ? 100 : 0, 200)); // only column 0 counts
    const std::string file = vexa::test::TempDir() + "/rows.png";
    ASSERT_TRUE(image.save(QString::fromStdString(file)));
    SizedBubble rows(file);
    ASSERT_EQ(rows.GetGradient().size(), 60u);
    EXPECT_EQ(rows.GetBackColor(58), vexa::ui::RGB(58, 100, 200));
    EXPECT_EQ(rows.GetBackColor(59), vexa::ui::RGB(59, 100, 200));
    EXPECT_EQ(rows.GetBackColor(60), vexa::ui::RGB(59, 100, 200)) << "past the end: the last";
    ASSERT_TRUE(rows.Create());
    // The body takes the colour of the row that equals the window height less 27: 86 high gives
    // row 59, the last one, and 85 high gives row 58.
    rows.MoveWindow(CRect(0, 0, 250, 59 + 27));
    EXPECT_EQ(rows.GetBodyColor(), vexa::ui::RGB(59, 100, 200));
    rows.MoveWindow(CRect(0, 0, 250, 58 + 27));
    EXPECT_EQ(rows.GetBodyColor(), vexa::ui::RGB(58, 100, 200));
    // This bubble is local to the test, and TearDown destroys only the fixture's own.
    rows.DestroyWindow();

    // A gradient file that cannot be read leaves a single entry, the default colour, so the table
    // is not empty.
    EXPECT_EQ(SizedBubble(file + ".missing").GetGradient(),
              std::vector<vexa::ui::COLORREF>{CBubbleHtmlDlg::kDefaultBackColor});
    CBezierTracerHtmlDlg shipped(nullptr, nullptr);
    ASSERT_EQ(shipped.GetGradient().size(), 60u) << "the shipped image";
    EXPECT_EQ(shipped.GetGradient().back(), vexa::ui::RGB(0xC8, 0xE0, 0xF7));
}

TEST_F(BubblePanelTest, KeysAndClicksKeptFromThePage) {
    ASSERT_TRUE(bubble.Create());
    vexa::ui::CHtmlPanel* browser = bubble.GetBrowser();
    const struct {
        const char* name;
        uint32_t msg;
        uint32_t vk;
        Qt::KeyboardModifiers mods;
        bool swallowed;
    } cases[] = {
        {"Esc", vexa::ui::WM_KEYDOWN, vexa::ui::VK_ESCAPE, {}, true},
        {"F5", vexa::ui::WM_KEYDOWN, 0x74, {}, true},
        {"F5 up", vexa::ui::WM_KEYUP, 0x74, {}, true},
        {"Ctrl+N", vexa::ui::WM_KEYDOWN, 'N', Qt::ControlModifier, true},
        {"Ctrl+P", vexa::ui::WM_KEYDOWN, 'P', Qt::ControlModifier, true},
        {"Ctrl+D", vexa::ui::WM_KEYDOWN, 'D', Qt::ControlModifier, true},
        {"N", vexa::ui::WM_KEYDOWN, 'N', {}, false},
        {"Alt+Left", vexa::ui::WM_KEYDOWN, vexa::ui::VK_LEFT, Qt::AltModifier, true},
        {"right press", vexa::ui::WM_RBUTTONDOWN, 0, {}, true},
        {"right double click", vexa::ui::WM_RBUTTONDBLCLK, 0, {}, true},
        {"left press", vexa::ui::WM_LBUTTONDOWN, 0, {}, false},
        {"A", vexa::ui::WM_KEYDOWN, 'A', {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The message carries no modifier state, so it is noted beforehand; this is what sets
        // Ctrl+N, which is kept from the page, apart from a plain N, which goes through.
        vexa::ui::NoteModifiers(c.mods);
        vexa::ui::Message msg(c.msg, c.vk, 0);
        EXPECT_EQ(vexa::ui::CWnd::PreTranslateChain(browser, msg), c.swallowed);
    }
    // Clears the noted modifiers whatever the last case was, so the typed keys below count as
    // unmodified.
    vexa::ui::NoteModifiers({});
    // Alt+Left was swallowed above without being passed on as an arrow key.
    EXPECT_TRUE(bubble.arrows.empty());

    // Typed into the page: Escape leaves the bubble shown, the arrows reach the owner.
    bubble.ShowBubble();
    // Right comes last, so its arrival also shows that the bubble still takes keys after Escape
    // and F5.
    vexa::ui::testing::InputScript(*browser).Key(Qt::Key_Escape).Key(Qt::Key_F5).Key(Qt::Key_Right).Run();
    EXPECT_TRUE(bubble.IsWindowVisible());
    EXPECT_EQ(bubble.arrows, std::vector<uint32_t>{vexa::ui::VK_RIGHT});
}

TEST_F(BubblePanelTest, PageShowsNoMenuAndTakesNoDrops) {
    ASSERT_TRUE(bubble.Create());
    bubble.MyNavigate(Page("nomal.html"), false);
    bubble.ShowBubble();
    // Qt delivers mouse and drag events of a scroll area to its viewport, so the events below are
    // sent there and not to the outer widget.
    auto* area = qobject_cast<QAbstractScrollArea*>(bubble.GetBrowser()->GetWidget());
    ASSERT_NE(area, nullptr);
    QWidget* viewport = area->viewport();

    // A menu would run its own loop: close it from there and note that it came.
    bool menu = false;
    // Queued before the request goes out, because sendEvent would not return while a menu was
    // open.
    QTimer::singleShot(0, [&menu] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menu = true;
            popup->close();
        }
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(viewport, &request);
    // Lets the timer fire while `menu`, which it holds by reference, is still in scope.
    vexa::ui::testing::PumpEvents();
    EXPECT_FALSE(menu);

    QMimeData files;
    // The drag offers a local HTML file, something a page view could open in place of the bubble's
    // content.
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(Page("new.html")))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

} // namespace
