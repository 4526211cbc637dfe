// The device tip as the page view drives it from real mouse input, on the fake clock: resting on a device
// with a property file shows its tip after the delay, above the device, with its texts; leaving the device
// or the view lets it go on the next check unless the mouse is on the bubble, the wheel or a press hide it at
// once; its links open the data browser or close it.

#include "core/storage/host_name.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/component_page.h"
#include "graphics/map/page_document.h"
#include "mapviewer/bubble/dlg_map_device_tip.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapviewer/data/dlg_tab_map_data.h"
#include "mapviewer/tests/viewer_test_support.h"
#include "mapviewer/view/topology_base_view.h"
#include "mapwidget/property/map_property_xml.h"
#include "platform/ui/html/html_document.h"
#include "platform/ui/html/html_element.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/wnd/messages.h"

#include <QApplication>
#include <QWheelEvent>

#include <filesystem>
#include <functional>
#include <optional>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// R0 at (0, 0, 40, 40) and R1 at (100, 0, 140, 40) of the page; the view shows it unscrolled at zoom 1.
const CPoint kOnR0(20, 20);
const CPoint kOnR1(120, 20);
const CPoint kEmpty(300, 250);

class DeviceTipTest : public viewer_test::ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        // Room above the view for the bubble on the screen.
        frame->MoveWindow(CRect(100, 400, 1300, 1300));
        viewer_test::WritePage(work + "/tip.map", 1, {1000, 500}, 2);
        view = dynamic_cast<CTopologyBaseView*>(Open(work + "/tip.map"));
        ASSERT_TRUE(view);
        map = view->GetNetMap();
        // Devices without a symbol are hit only while selected.
        for (const char* name : {"R0", "R1"})
            component_page::FindDevice(*map, name)->SetSelected(1);
        vexa::ui::testing::PumpEvents();
    }
    void TearDown() override {
        if (CDlgMapDeviceTip* t = Tip(); t && t->IsWindow())
            t->DestroyWindow();
        ViewerTest::TearDown();
    }

    static CDlgMapDeviceTip* Tip() { return GuiMapViewerCenterImpl::Instance()->GetDeviceTip(); }
    bool Shown() const { return Tip() && Tip()->IsWindow() && Tip()->IsWindowVisible(); }

    void WriteDeviceFile(const std::string& device, BasicDeviceProperty record) {
        const std::string folder =
            CVexaFileSystem(PageDocument(*map).GetFullName(), false).GetSub_DevicePropertyFolder(true);
        ASSERT_TRUE(CMapDevicePropertyXml(folder + CHostName::TransformHostName(device.c_str()) + ".xml")
                        .Save(record));
    }
    static BasicDeviceProperty Record(const char* serial, const char* location) {
        BasicDeviceProperty r;
        r.serialNumber = serial;
        r.location = location;
        return r;
    }

    void MoveTo(CPoint at) {
        vexa::ui::testing::InputScript input(*view);
        input.Move(at);
        input.Run();
    }
    // The tip of R0, shown after its delay.
    void ShowR0() {
        MoveTo(kOnR0);
        clock->Advance(CDlgMapDeviceTip::kShowDelayMs);
        ASSERT_TRUE(Shown());
    }

    CTopologyBaseView* view = nullptr;
    CNetMap* map = nullptr;
};

TEST_F(DeviceTipTest, RestingOnADeviceShowsItsTipAfterTheDelayAboveIt) {
    WriteDeviceFile("R0", Record("SN<7>", "Lab & Co"));
    MoveTo(kOnR0);
    ASSERT_TRUE(Tip());
    EXPECT_FALSE(Shown());
    clock->Advance(CDlgMapDeviceTip::kShowDelayMs - 1);
    EXPECT_FALSE(Shown());
    clock->Advance(1);
    ASSERT_TRUE(Shown());

    vexa::ui::CHtmlPanel* page = Tip()->GetBrowser();
    EXPECT_EQ(page->GetElementText("app"), "R0");
    EXPECT_EQ(page->GetElementText("new_content"), "Serial #: SN<7>,Location: Lab & Co") << "markup as text";
    EXPECT_EQ(Tip()->GetWindowText(), "Device Property");

    // The pointer's tip on the middle of the device's top edge.
    CPoint top(20, 0);
    view->ClientToScreen(top);
    const CRect rect = Tip()->GetWindowRect();
    EXPECT_EQ(rect.left, top.x - Tip()->GetTailOffset());
    EXPECT_EQ(rect.Width(), Tip()->GetTailOffset() + CDlgMapDeviceTip::kBodyWidth);
    EXPECT_EQ(rect.bottom, top.y);
    EXPECT_TRUE(Tip()->GetWindowShape().PtInRegion(CPoint(Tip()->GetTailOffset() + 2, rect.Height() - 4)));
}

TEST_F(DeviceTipTest, NoPropertyFileNoTip) {
    MoveTo(kOnR1);
    clock->Advance(2 * CDlgMapDeviceTip::kShowDelayMs);
    EXPECT_FALSE(Shown());
}

// Packages are often written on Windows, where "r0.xml" is the property file of the device R0.
TEST_F(DeviceTipTest, APropertyFileSpeltInOtherCaseIsFound) {
    WriteDeviceFile("r0", Record("SN7", "Lab"));
    ShowR0();
    EXPECT_EQ(Tip()->GetBrowser()->GetElementText("app"), "R0");
    EXPECT_EQ(Tip()->GetBrowser()->GetElementText("new_content"), "Serial #: SN7,Location: Lab");
}

TEST_F(DeviceTipTest, LeavingBeforeTheDelayShowsNothing) {
    WriteDeviceFile("R0", Record("SN7", ""));
    MoveTo(kOnR0);
    MoveTo(kEmpty);
    clock->Advance(2 * CDlgMapDeviceTip::kShowDelayMs);
    EXPECT_FALSE(Shown());
}

TEST_F(DeviceTipTest, MovingOffTheDeviceHidesAtTheNextCheck) {
    WriteDeviceFile("R0", Record("SN7", ""));
    ShowR0();
    MoveTo(kEmpty);
    EXPECT_TRUE(Shown()) << "until the next check";
    clock->Advance(CDlgMapDeviceTip::kHideCheckMs);
    EXPECT_FALSE(Shown());
}

TEST_F(DeviceTipTest, AVisibleTipTakesTheNextDeviceAtOnce) {
    WriteDeviceFile("R0", Record("SN7", ""));
    WriteDeviceFile("R1", Record("SN8", ""));
    ShowR0();
    MoveTo(kOnR1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Tip()->GetBrowser()->GetElementText("app"), "R1");
    EXPECT_EQ(Tip()->GetBrowser()->GetElementText("new_content"), "Serial #: SN8");
}

TEST_F(DeviceTipTest, WheelPressAndLeavingTheViewHideTheTip) {
    WriteDeviceFile("R0", Record("SN7", ""));
    const auto wheel = [this] {
        QWidget* w = view->GetWidget();
        const QPointF at(kOnR0.x, kOnR0.y);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    const auto press = [this](Qt::MouseButton button) {
        vexa::ui::testing::InputScript input(*view);
        input.Press(kOnR0, button).Release(kOnR0, button);
        input.Run();
    };
    const auto leave = [this] {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(view->GetWidget(), &e);
    };
    const struct {
        const char* name;
        std::function<void()> act;
        bool atOnce;                // else at the next check, the mouse being off the bubble
        bool showsAgainOnTheDevice; // the next rest on the same device
    } cases[] = {
        {"wheel", wheel, true, false},
        {"left press", [&] { press(Qt::LeftButton); }, true, false},
        {"right press", [&] { press(Qt::RightButton); }, true, false},
        {"leaving the view", leave, false, true},
    };
    for (const auto& c : cases) {
        view->OnSetZoom(1.0);
        view->ScrollToPosition(CPoint(0, 0));
        MoveTo(kEmpty);
        ShowR0();
        c.act();
        vexa::ui::testing::PumpEvents();
        if (!c.atOnce)
            clock->Advance(CDlgMapDeviceTip::kHideCheckMs);
        EXPECT_FALSE(Shown()) << c.name;
        // No show still waiting may bring it back.
        clock->Advance(2 * CDlgMapDeviceTip::kShowDelayMs);
        EXPECT_FALSE(Shown()) << c.name;
        if (c.showsAgainOnTheDevice) {
            MoveTo(kOnR0);
            clock->Advance(CDlgMapDeviceTip::kShowDelayMs);
            EXPECT_TRUE(Shown()) << c.name;
        }
    }
}

TEST_F(DeviceTipTest, ClosingThePageUnderTheMouseHidesItsTip) {
    WriteDeviceFile("R0", Record("SN7", ""));
    ShowR0();
    // Closed from the keyboard: the mouse never leaves the device, the view just goes.
    app->CloseAllDocuments(true);
    vexa::ui::testing::PumpEvents();
    clock->Advance(CDlgMapDeviceTip::kHideCheckMs);
    EXPECT_FALSE(Shown());
}

TEST_F(DeviceTipTest, HidingThePageUnderTheMouseHidesItsTip) {
    WriteDeviceFile("R0", Record("SN7", ""));
    ShowR0();
    // Another tab chosen from the keyboard: the view is hidden, the mouse never leaves the device.
    view->ShowWindow(vexa::ui::SW_HIDE);
    vexa::ui::testing::PumpEvents();
    clock->Advance(CDlgMapDeviceTip::kHideCheckMs);
    EXPECT_FALSE(Shown());
}

TEST_F(DeviceTipTest, ALongTipIsCappedAndKeepsItsTextAndLinks) {
    const std::string location(3000, 'x');
    WriteDeviceFile("R0", Record("SN7", location.c_str()));
    WriteDeviceFile("R1", Record("SN8", ""));
    ShowR0();
    CPoint top(20, 0);
    view->ClientToScreen(top);
    vexa::ui::CHtmlPanel* page = Tip()->GetBrowser();
    CRect rect = Tip()->GetWindowRect();
    EXPECT_EQ(rect.Height(), 300);
    EXPECT_EQ(rect.bottom, top.y);
    EXPECT_EQ(page->GetElementText("app"), "R0");
    EXPECT_EQ(page->GetElementText("new_content"), "Serial #: SN7,Location: " + location);
    EXPECT_NE(page->GetBodyHtml().find("class=\"link\""), std::string::npos);

    // The next, short tip shrinks back with its own text.
    MoveTo(kOnR1);
    page = Tip()->GetBrowser();
    rect = Tip()->GetWindowRect();
    EXPECT_LT(rect.Height(), 300);
    EXPECT_EQ(page->GetElementText("app"), "R1");
    EXPECT_EQ(page->GetElementText("new_content"), "Serial #: SN8");
    EXPECT_NE(page->GetBodyHtml().find("class=\"failed\""), std::string::npos);
}

// Each case shows the tip anew after the last one was hidden.
TEST_F(DeviceTipTest, ThePointerMeetsTheDeviceAtEveryZoomAndScroll) {
    WriteDeviceFile("R1", Record("SN8", ""));
    // R1 is (100, 0, 140, 40) of the page; the view room for it at every case, so that it is not centred.
    view->MoveWindow(CRect(0, 0, 600, 300), true);
    const struct {
        double zoom;
        CPoint scroll;
        CPoint mouse; // on R1, in the view
        int middle;   // R1's horizontal middle, in the view
    } cases[] = {
        {1.0, {0, 0}, {120, 20}, 120},
        {2.0, {150, 0}, {90, 40}, 90},
        {0.5, {0, 0}, {60, 10}, 60},
    };
    for (const auto& c : cases) {
        MoveTo(kEmpty);
        clock->Advance(CDlgMapDeviceTip::kHideCheckMs);
        view->OnSetZoom(c.zoom);
        view->ScrollToPosition(c.scroll);
        vexa::ui::testing::PumpEvents();
        ASSERT_EQ(view->GetScrollPosition(), c.scroll) << c.zoom;
        MoveTo(c.mouse);
        clock->Advance(CDlgMapDeviceTip::kShowDelayMs);
        ASSERT_TRUE(Shown()) << c.zoom;
        CPoint at(c.middle, 0);
        view->ClientToScreen(at);
        const CRect rect = Tip()->GetWindowRect();
        EXPECT_EQ(rect.left + Tip()->GetTailOffset(), at.x) << c.zoom;
    }
}

class DeviceTipShapeTest : public vexa::ui::testing::UiTest {};

TEST_F(DeviceTipShapeTest, PointerAndBackgroundOfTheBubble) {
    CDlgMapDeviceTip tip(nullptr);
    ASSERT_EQ(tip.GetGradient().size(), 60u) << "the installed background image";
    const int cy = 100;
    const vexa::ui::CRgn shape = tip.GetShowRange(CRect(0, 0, 330, cy));
    // The pointer: tip (50, cy), base from (58, cy - 26) to (89, cy - 26).
    const struct {
        CPoint p;
        bool in;
    } points[] = {{{52, cy - 4}, true},  {{49, cy - 4}, false}, {{59, cy - 25}, true},
                  {{57, cy - 25}, false}, {{87, cy - 25}, true}, {{90, cy - 25}, false}};
    for (const auto& c : points)
        EXPECT_EQ(shape.PtInRegion(c.p), c.in) << c.p.x << "," << c.p.y;

    ASSERT_TRUE(tip.Create());
    tip.MoveBubble(CRect(0, 0, 330, cy)); // a body of 75 rows
    EXPECT_EQ(tip.GetBodyColor(), tip.GetGradient().back());
    tip.DestroyWindow();
}

class DeviceTipLinkTest : public DeviceTipTest {
protected:
    void Click(const char* cls) {
        vexa::ui::html::HtmlElement* found = nullptr;
        Tip()->GetBrowser()->GetDocument()->Root().Walk([&](vexa::ui::html::HtmlElement& e) {
            if (!found && e.HasClass(cls))
                found = &e;
            return !found;
        });
        ASSERT_TRUE(found) << cls;
        Tip()->GetBrowser()->ClickElement(*found);
    }
};

TEST_F(DeviceTipLinkTest, TheLinkOpensTheDataBrowserOnTheDevice) {
    WriteDeviceFile("R0", Record("SN7", ""));
    ShowR0();
    std::optional<MapInnerDataContext> seen;
    services->dialogs.scripts.push_back(
        [&](vexa::ui::CDialog& dlg) { seen = dynamic_cast<CDlgTabMapData&>(dlg).GetContext(); });
    Click("link");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->dataKind, 3);
    EXPECT_EQ(seen->device, "R0");
    EXPECT_EQ(seen->mapFullName, PageDocument(*map).GetFullName());
    EXPECT_EQ(seen->mediator, Host());
}

TEST_F(DeviceTipLinkTest, TheMouseGoesFromTheDeviceOntoTheBubbleAndClicksTheLink) {
    WriteDeviceFile("R0", Record("SN7", ""));
    ShowR0();
    // Up from the device into the bubble's pointer: the view hears that the mouse left it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view->GetWidget(), &leave);
    vexa::ui::testing::InputScript onBubble(*Tip());
    onBubble.Move(CPoint(Tip()->GetTailOffset() + 2, Tip()->GetWindowRect().Height() - 4));
    onBubble.Run();
    clock->Advance(2 * CDlgMapDeviceTip::kHideCheckMs);
    ASSERT_TRUE(Shown()) << "kept while the mouse is on the bubble";

    std::optional<MapInnerDataContext> seen;
    services->dialogs.scripts.push_back(
        [&](vexa::ui::CDialog& dlg) { seen = dynamic_cast<CDlgTabMapData&>(dlg).GetContext(); });
    Click("link");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->device, "R0");

    // Off the bubble and off the device: gone at the next check.
    MoveTo(kEmpty);
    clock->Advance(CDlgMapDeviceTip::kHideCheckMs);
    EXPECT_FALSE(Shown());
}

TEST_F(DeviceTipLinkTest, WithItsViewGoneTheLinkDoesNothing) {
    WriteDeviceFile("R0", Record("SN7", ""));
    ShowR0();
    app->CloseAllDocuments(true);
    vexa::ui::testing::PumpEvents();
    Click("link");
    EXPECT_TRUE(services->dialogs.shown.empty());
}

TEST_F(DeviceTipLinkTest, CloseHidesTheTip) {
    WriteDeviceFile("R0", Record("SN7", ""));
    ShowR0();
    Click("failed");
    EXPECT_FALSE(Shown());
}

} // namespace
