/*
 * Tests the tab strip CExcelTabCtrl: how it binds its single horizontal scroll bar to the current
 * page, reports right clicks to its owner, and lays itself out when filled before being shown.
 * Each Page is a scroll view that keeps its own position, and the strip's bar reads from and
 * writes to whichever page is current. Host is the owner window and collects the notices the strip
 * sends.
 */
#include "platform/ui/app/excel_tab_ctrl.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/scroll_view.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTabBar>

#include <memory>
#include <vector>

namespace vexa::ui {
namespace {

using WinTabsTest = testing::UiTest;

// A page whose horizontal bar is a hidden control the tab strip mirrors.
class Page : public CScrollView {
public:
    // The page owns the bar; GetScrollBarCtrl only lends the pointer, and it is null until Make
    // has run.
    std::unique_ptr<CScrollBar> hbar;
    // Creates the view first, because the bar is its child. It returns false at the first window
    // that cannot be created. `width` is the content width, which may be far larger than the 300
    // units of the page itself.
    bool Make(CWnd* tabs, uint32_t id, int width) {
        if (!Create(tabs, CRect(0, 0, 300, 200), id, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL))
            return false;
        hbar = std::make_unique<CScrollBar>();
        if (!hbar->Create(SBS_HORZ | WS_CHILD, CRect(), this, 0))
            return false;
        SetScrollSizes(MM_TEXT, CSize(width, 100));
        return true;
    }
    CScrollBar* GetScrollBarCtrl(int bar) const override { return bar == SB_HORZ ? hbar.get() : nullptr; }
};

class Host : public CWnd {
public:
    std::vector<TabNotify> notes;
    Host() {
        OnMessage(WM_NOTIFY, [this](Message& m) {
            // The notice is copied because the payload belongs to the message being handled.
            // Messages carrying some other payload are ignored.
            if (const TabNotify* n = m.Payload<TabNotify>())
                notes.push_back(*n);
            return LRESULT(0);
        });
    }
};

TEST_F(WinTabsTest, StripMirrorsTheCurrentPageAndReportsRightClicks) {
    Host host;
    ASSERT_TRUE(host.Create(nullptr, CRect(0, 0, 500, 400), 0, WS_VISIBLE));
    CExcelTabCtrl tabs;
    // The control id 100000 does not fit in 16 bits. It is checked again in the notice's idFrom,
    // where a shortened id would show.
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(0, 0, 500, 400), &host, 100000));
    tabs.SetGripperPosition(30);
    Page p1, p2;
    ASSERT_TRUE(p1.Make(&tabs, 0xE901, 200000));
    ASSERT_TRUE(p2.Make(&tabs, 0xE902, 5000));
    EXPECT_EQ(tabs.InsertItem(0, "L3 Page1", &p1), 0);
    EXPECT_EQ(tabs.InsertItem(1, "L2 Page1", &p2), 1);
    EXPECT_EQ(tabs.GetCurSel(), 0) << "the first tab becomes current";
    EXPECT_EQ(tabs.GetItemWnd(1), &p2);
    EXPECT_EQ(tabs.GetItemText(1), "L2 Page1");

    // The strip's bar drives the current page with 32-bit positions.
    QScrollBar* bar = tabs.ScrollBar();
    // Setting the slider position and then triggering SliderMove imitates a user's drag. 70000 is
    // above 65535, so a position cut to 16 bits would arrive as 4464.
    bar->setSliderPosition(70000);
    bar->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(p1.GetScrollPosition().x, 70000);
    EXPECT_EQ(p2.GetScrollPosition().x, 0);

    // Switching tabs rebinds the bar to the other page's state.
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    // SetCurSel returned the index that was current before. The bar now shows the second page's
    // position, still 0, and takes over its range too.
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->maximum(), p2.GetScrollLimit(SB_HORZ));
    // Here the page is scrolled directly and not through the bar, so SyncScrollBar is called to
    // bring the bar up to date.
    p2.ScrollToPosition(CPoint(1234, 0));
    tabs.SyncScrollBar();
    EXPECT_EQ(bar->value(), 1234);
    tabs.SetCurSel(0);
    // The first page kept its position while it was in the background, and the bar picks it up
    // again on return.
    EXPECT_EQ(bar->value(), 70000);

    tabs.SetItemText(0, "Core");
    EXPECT_EQ(tabs.GetItemText(0), "Core");

    // A right click on the strip reaches the owner with the screen position.
    host.ShowWindow(SW_SHOW);
    QTabBar* strip = tabs.GetWidget()->findChild<QTabBar*>();
    ASSERT_NE(strip, nullptr);
    // The click lands on tab 1 while tab 0 is current, so HitTest below must find the clicked tab
    // and not the selected one.
    const QPoint inTab = strip->tabRect(1).center();
    const QPoint global = strip->mapToGlobal(inTab);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(inTab), QPointF(global), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(strip, &right);
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0].code, NM_RCLICK);
    EXPECT_EQ(host.notes[0].idFrom, 100000u);
    EXPECT_EQ(host.notes[0].screenPoint, CPoint(global.x(), global.y()));
    // The notice carries screen coordinates, while HitTest expects the control's own, hence the
    // conversion in between.
    CPoint client = host.notes[0].screenPoint;
    tabs.ScreenToClient(client);
    EXPECT_EQ(tabs.HitTest(client), 1);

    EXPECT_TRUE(tabs.DeleteItem(0));
    EXPECT_EQ(tabs.GetItemCount(), 1);
    // Deleting the current first tab moves the second page down to index 0 and makes it current.
    // An index past the end is refused.
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(tabs.GetItemWnd(0), &p2);
    EXPECT_FALSE(tabs.DeleteItem(3));
}

TEST_F(WinTabsTest, TabsAddedBeforeTheWindowShowsAreShownWhole) {
    struct Case {
        const char* name;
        bool shownFirst;
        std::vector<const char*> titles;
    };
    // The first two rows fill the strip while its host is hidden, and the last fills it after
    // showing as the case to compare with.
    const Case cases[] = {
        {"filled while hidden", false, {"Core", "Access", "Edge"}},
        {"one tab while hidden", false, {"Core"}},
        {"filled while shown", true, {"Core", "Access", "Edge"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        ASSERT_TRUE(host.Create(nullptr, CRect(0, 0, 500, 400), 0, 0));
        CExcelTabCtrl tabs;
        ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(0, 0, 500, 400), &host, 100000));
        if (c.shownFirst) {
            host.ShowWindow(SW_SHOW);
            QCoreApplication::processEvents();
        }
        // The strip is given plain pointers. Allocating each page separately keeps its address
        // fixed when the vector grows.
        std::vector<std::unique_ptr<Page>> pages;
        for (const char* title : c.titles) {
            pages.push_back(std::make_unique<Page>());
            // The page is already in the vector at this point, so the ids start at 0xE901 + 1 =
            // 0xE902.
            ASSERT_TRUE(pages.back()->Make(&tabs, 0xE901 + uint32_t(pages.size()), 2000));
            tabs.InsertItem(tabs.GetItemCount(), title, pages.back().get());
        }
        host.ShowWindow(SW_SHOW);
        // Handling one round of events can post new ones, layout requests among them, so several
        // rounds are run before measuring.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QTabBar* strip = tabs.GetWidget()->findChild<QTabBar*>();
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->count(), int(c.titles.size()));
        // A strip laid out while hidden could end up lower than its tabs need; its own size hint
        // is the least height at which they are shown whole.
        EXPECT_GE(strip->height(), strip->sizeHint().height());
        EXPECT_TRUE(strip->rect().contains(strip->tabRect(0))) << "the first tab lies inside the strip";
    }
}

} // namespace
} // namespace vexa::ui
