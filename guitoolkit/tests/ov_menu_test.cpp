/*
 * Checks two ways a menu reaches the screen: a pop-up tracked through the fixture's scripted
 * pop-up service, and owner-drawn items shown as widgets inside a QMenu. The tracking test queues
 * the user's choices first, then compares each return value with what the sink window received.
 * The drawing tests share one custom menu and the QMenu filled from it during set-up, and look its
 * actions up by position. Their item data are raw addresses of fixture members.
 */
#include "guitoolkit/controls/custom_menu.h"
#include "guitoolkit/controls/ov_menu.h"
#include "guitoolkit/tests/controls_test_support.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/owner_draw.h"
#include "platform/ui/wnd/wnd.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace vexa::ui;

class OvMenuTest : public vexa::ui::testing::UiTest {};

TEST_F(OvMenuTest, TracksThroughTheCommandBarsWithTheSameArguments) {
    COVMenu menu;
    menu.AppendMenu(MF_STRING, 57634, "Copy\tCtrl+C");
    menu.AppendMenu(MF_STRING, 57637, "Paste\tCtrl+V");
    CommandRecorder<CWnd> sink;
    ASSERT_TRUE(sink.Create(nullptr, CRect(0, 0, 50, 50), 0, 0));

    // One answer is used up by each call, in this order; 0 stands for a dismissal.
    services->popupMenu.answers = {57637, 57634, 0};
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 30, 40, &sink), 57637);
    EXPECT_TRUE(sink.commands.empty()) << "a returned command is not sent";
    // Without TPM_RETURNCMD the result only says whether something was chosen, so it is 1 and the
    // command 57634 goes to the sink instead.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 5, 6, &sink), 1);
    EXPECT_EQ(sink.commands, std::vector<uint32_t>{57634});
    EXPECT_EQ(menu.TrackPopupMenu(0, 5, 6, &sink), 0) << "dismissed";

    ASSERT_EQ(services->popupMenu.asked.size(), 3u);
    EXPECT_EQ(services->popupMenu.asked[0].point, CPoint(30, 40));
    EXPECT_EQ(services->popupMenu.asked[0].flags, TPM_RETURNCMD | TPM_RIGHTBUTTON);
    EXPECT_EQ(services->popupMenu.asked[0].menu.GetMenuString(57634, MF_BYCOMMAND), "Copy\tCtrl+C");
    sink.DestroyWindow();
}

// The owner-drawn items of a custom menu as the stock pop-up shows them.
class OwnerDrawnMenuTest : public vexa::ui::testing::AppTest {
protected:
    // The order of appending fixes the positions the tests rely on: 0 is Open, 1 the separator, 2
    // the grayed Paste and 3 the plain item.
    void SetUp() override {
        AppTest::SetUp();
        std::strcpy(open.text, "Open");
        std::strcpy(paste.text, "Paste");
        menu.SetIconSize(0, 0);
        menu.SetBackColor(RGB(200, 200, 200));
        menu.SetHighlightColor(RGB(10, 20, 30));
        menu.AppendOwnerDrawn(MF_STRING, 100, reinterpret_cast<uintptr_t>(&open));
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendOwnerDrawn(MF_GRAYED, 101, reinterpret_cast<uintptr_t>(&paste));
        menu.AppendMenu(MF_STRING, 102, "Plain");
        qmenu = std::make_unique<QMenu>();
        menu.FillQMenu(*qmenu);
    }
    // The menu is a widget: it goes before the application does.
    void TearDown() override {
        qmenu.reset();
        AppTest::TearDown();
    }
    // Returns null for an action that is not a QWidgetAction, which is how a plain item is told
    // from an owner-drawn one. The index must be in range.
    QWidget* ItemWidget(int index) const {
        auto* action = qobject_cast<QWidgetAction*>(qmenu->actions().at(index));
        return action ? action->defaultWidget() : nullptr;
    }

    // Declared before the menu so that they are destroyed after it, because its items hold their
    // addresses.
    CustomMenuItem open, paste;
    CCustomMenu menu;
    std::unique_ptr<QMenu> qmenu;
};

TEST_F(OwnerDrawnMenuTest, ItemsKeepTheirDataAndAreMeasuredAndDrawnByTheirMenu) {
    const CMenu::Item* item = menu.FindItem(100);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->ownerDraw);
    EXPECT_EQ(item->data, reinterpret_cast<uintptr_t>(&open));
    CMenu copy = menu;
    EXPECT_EQ(copy.FindItem(101)->data, reinterpret_cast<uintptr_t>(&paste)) << "copies keep the data";
    CustomMenuItem other;
    // Position 2 is command 101, since the separator counts as a position too.
    EXPECT_TRUE(menu.SetItemData(2, MF_BYPOSITION, reinterpret_cast<uintptr_t>(&other)));
    EXPECT_EQ(menu.FindItem(101)->data, reinterpret_cast<uintptr_t>(&other));
    EXPECT_FALSE(menu.SetItemData(999, MF_BYCOMMAND, 0));

    ASSERT_EQ(qmenu->actions().size(), 4);
    QWidget* w = ItemWidget(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(qmenu->actions().at(0)->data().toUInt(), 100u);
    // Measuring the same item data by hand gives the expected widget size without writing
    // font-dependent numbers into the test.
    MEASUREITEMSTRUCT mis;
    mis.itemData = reinterpret_cast<uintptr_t>(&open);
    menu.MeasureItem(&mis);
    EXPECT_EQ(w->size(), QSize(int(mis.itemWidth), int(mis.itemHeight)));
    EXPECT_EQ(ItemWidget(3), nullptr) << "a plain item stays a stock action";
    EXPECT_FALSE(qmenu->actions().at(2)->isEnabled());

    const QImage shown = w->grab().toImage();
    // The mask drops the alpha byte; 200 is 0xC8 in each channel.
    EXPECT_EQ(shown.pixel(2, shown.height() / 2) & 0xFFFFFF, 0xC8C8C8u) << "drawn unselected, back colour";
}

TEST_F(OwnerDrawnMenuTest, AClickTriggersTheItemUnlessItIsGrayed) {
    std::vector<uint32_t> triggered;
    QObject::connect(qmenu.get(), &QMenu::triggered,
                     [&](QAction* a) { triggered.push_back(a->data().toUInt()); });
    // The grayed item is clicked first, so a wrongly accepted click would put 101 ahead of 100 in
    // the list.
    for (int index : {2, 0}) {
        QWidget* w = ItemWidget(index);
        ASSERT_NE(w, nullptr);
        const QPointF at(3, 3);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }
    EXPECT_EQ(triggered, std::vector<uint32_t>{100});
}

} // namespace
