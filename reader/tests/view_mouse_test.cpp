// The page view's mouse in the running viewer, driven by real input events: a click on a path starts the
// path tracer and Tab reaches the view after it, hyperlinks and devices open the data browser, a double
// click on empty space floats the pan-and-zoom pane, and the right-click menu shows only without a
// selection.

#include "core/settings/global_set.h"
#include "graphics/comp/comp_device.h"
#include "graphics/edit/map_edit_ctrl.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/symbol/symbol.h"
#include "graphics/text/rich_text_hyperlink.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapviewer/center/map_inner_data_context.h"
#include "mapviewer/data/dlg_tab_map_data.h"
#include "mapviewer/doc/net_map_mediator.h"
#include "mapviewer/panzoom/pan_zoom_bar.h"
#include "mapviewer/tracer/bezier_tracer.h"
#include "platform/ui/app/docking_pane.h"
#include "platform/ui/testing/input_script.h"
#include "reader/frame/main_frame.h"
#include "reader/pages/excel_tab_view.h"
#include "reader/pages/topology_doc.h"
#include "reader/tests/reader_test_support.h"
#include "reader/view/topology_view.h"

#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace reader_test {
namespace {

// A catalogue symbol that draws nothing; a device is hit only through its symbol.
class QuietSymbol : public CSymbol {
public:
    QuietSymbol() : CSymbol(1000) {}
    void OnDraw(vexa::ui::CDC*, CRect, float, short, bool, std::string&) override {}
};

constexpr short kCreateMode = 0;
constexpr short kEditMode = 1;
constexpr short kBrowseMode = 2;

class PageViewMouseTest : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        ASSERT_EQ(Start({WriteThreePagePackage(work)}), 1);
        view = Frame()->GetActivePageView();
        ASSERT_NE(view, nullptr);
        map = view->GetNetMap();
        static_cast<CTopologyBaseView*>(view)->OnSetZoom(1.0);
        view->ScrollToPosition(CPoint(0, 0));
        // The page's devices: R0 at (100, 100)-(140, 140), R1 at (300, 100)-(340, 140).
        r0 = map->GetMapCompFinder()->FindDevice("R0");
        r1 = map->GetMapCompFinder()->FindDevice("R1");
        ASSERT_TRUE(r0 && r1);
        r0->SetSymbol(&symbol);
        r1->SetSymbol(&symbol);
        const CRect client = view->GetClientRect();
        ASSERT_GE(client.Width(), 660);
        ASSERT_GE(client.Height(), 460);
    }
    void TearDown() override {
        CGlobalSet::Instance()->m_bActiveBezierTracer = true;
        ReaderTest::TearDown();
    }

    CMapEditCtrl& Edit() { return *view->GetMapEditCtrl(); }
    CCompDevice* AddDevice(int16_t type, const std::string& name, CRect rect) {
        auto* device = static_cast<CCompDevice*>(CNetMap::CreateComponent(type));
        device->SetDevNmgrID(name);
        device->SetNormalRect(rect);
        device->SetSymbol(&symbol);
        map->AddCreatedComponent(device, true, true);
        return device;
    }
    // A straight path overlay from the centre of a to the centre of b.
    CPathLinkBezier* AddPath(CCompBase* a, CCompBase* b) {
        auto* path = static_cast<CPathLinkBezier*>(CNetMap::CreateComponent(CPathLinkBezier::kType));
        path->SetCamber(0);
        path->SetPointArray({a->GetNormalRect(1.0).CenterPoint(), b->GetNormalRect(1.0).CenterPoint()});
        path->SetLinkIDs({a->GetObjectID(), b->GetObjectID()});
        path->SetPathStatus(1);
        map->AddCreatedComponent(path, true, true);
        return path;
    }
    void Repaint() { vexa::ui::testing::RepaintNow(*view); }

    void Click(CPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        vexa::ui::testing::InputScript input(*view);
        input.Modifiers(mods).Move(at).Click(at).Run();
    }
    void DoubleClick(CPoint at) {
        vexa::ui::testing::InputScript input(*view);
        input.Move(at).DoubleClick(at).Run();
    }
    // A key typed on the keyboard goes to whatever widget holds the keyboard focus.
    static void TypeKey(Qt::Key key, Qt::KeyboardModifiers mods) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(target, &release);
        vexa::ui::testing::PumpEvents();
    }

    QuietSymbol symbol; // outlives the page, which the frame closes first
    CTopologyView* view = nullptr;
    CNetMap* map = nullptr;
    CCompDevice* r0 = nullptr;
    CCompDevice* r1 = nullptr;
};

TEST_F(PageViewMouseTest, ClickOnAPathStartsTheTracerAndTabReachesTheView) {
    // A and B run between R0 and R1 (B backwards, so it overlaps A); C starts on a LAN segment.
    CPathLinkBezier* a = AddPath(r0, r1);
    CPathLinkBezier* b = AddPath(r1, r0);
    CCompDevice* lan = AddDevice(1007, "L", CRect(100, 300, 140, 340));
    CCompDevice* r2 = AddDevice(1000, "R2", CRect(300, 300, 340, 340));
    CPathLinkBezier* c = AddPath(lan, r2);
    Repaint();
    CBezierTracer* tracer = view->GetBezierTracer();

    struct Case {
        const char* name;
        CPoint at;
        bool tracerActive;
        std::vector<CPathLinkBezier*> paths; // the click selects one of these
        int index;                           // the hop the tracer starts on
        bool visible;                        // whether it shows
    };
    const Case cases[] = {
        {"first hop a router", CPoint(220, 120), true, {a, b}, 0, true},
        {"first hop a LAN: the device after it", CPoint(220, 320), true, {c}, 1, true},
        {"tracer off: selected, not shown", CPoint(220, 320), false, {c}, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CGlobalSet::Instance()->m_bActiveBezierTracer = k.tracerActive;
        Edit().SelectClear();
        Click(k.at);
        CPathLinkBezier* selected = view->GetSelLinkBezier();
        EXPECT_NE(std::find(k.paths.begin(), k.paths.end(), selected), k.paths.end());
        EXPECT_TRUE(selected && selected->IsSelected());
        EXPECT_EQ(tracer->GetLinkBezier(), selected);
        EXPECT_EQ(tracer->GetCurIndex(), k.index);
        EXPECT_EQ(tracer->IsVisible(), k.visible);
    }

    // The click left the keyboard with the view, the bubble having shown and gone: Tab takes the path
    // before C, Shift+Tab the one before B among those overlapping it, and the tracer follows.
    EXPECT_EQ(QApplication::focusWidget(), view->GetWidget());
    TypeKey(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(view->GetSelLinkBezier(), b);
    EXPECT_EQ(tracer->GetLinkBezier(), b);
    CGlobalSet::Instance()->m_bActiveBezierTracer = true;
    TypeKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view->GetSelLinkBezier(), a);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(tracer->GetLinkBezier(), a);
    Repaint();
    EXPECT_TRUE(tracer->IsVisible()) << "shown after the next paint";
}

TEST_F(PageViewMouseTest, ClickOnALinkTextOpensItsDataWhereTheTurnedTextIs) {
    auto* link = static_cast<CCompRichTextHyperlink*>(CNetMap::CreateComponent(73));
    link->SetNormalRect(CRect(450, 250, 650, 450));
    link->SetLinkText("Open");
    link->SetDisplayType(2); // the icon with the link text beside it
    link->SetDevice("R0");
    link->SetDataFolder("f1");
    link->SetShowCommand("show version");
    link->SetExecTime("20240102");
    map->AddCreatedComponent(link, true, true);
    Repaint();
    const vexa::ui::RectF text = link->GetTextRect();
    ASSERT_GT(text.Width, 0) << "the icon form recorded where it wrote the link";
    const CPoint centre = link->GetCenterPoint();
    // The middle of the link text unturned, and turned a quarter counter-clockwise about the centre.
    const CPoint flat(static_cast<int>(text.X + text.Width / 2), static_cast<int>(text.Y + text.Height / 2));
    const CPoint turned(centre.x + (flat.y - centre.y), centre.y - (flat.x - centre.x));
    const double quarter = std::acos(-1.0) / 2;

    struct Case {
        double radian;
        CPoint at;
        bool opens;
    };
    const Case cases[] = {
        {0, flat, true},
        {0, turned, false},
        {quarter, turned, true},
        {quarter, flat, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.radian << " at " << k.at.x << "," << k.at.y);
        link->SetRadian(static_cast<float>(k.radian));
        Repaint();
        Edit().SelectClear();
        const auto opened = BrowserOpenedBy([&] { Click(k.at); });
        ASSERT_EQ(opened.has_value(), k.opens);
        if (!opened)
            continue;
        EXPECT_EQ(opened->dataKind, 12);
        EXPECT_EQ(opened->mediator, static_cast<INetMapMediator*>(Tabs()));
        EXPECT_EQ(opened->mapFullName, map->GetFullName());
        EXPECT_EQ(opened->device, "R0");
        EXPECT_EQ(opened->dataFolder, "f1");
        EXPECT_EQ(opened->showCommand, "show version");
        EXPECT_EQ(opened->execTime, "20240102");
    }

    link->SetRadian(0);
    Repaint();
    // A double click opens it from anywhere on the note; its first click, off the text, did not.
    const CPoint corner(640, 260);
    Edit().SelectClear();
    EXPECT_TRUE(BrowserOpenedBy([&] { DoubleClick(corner); }).has_value());
    // A link of another kind (an address) opens nothing.
    CCompRichTextHyperlink::FunParams params;
    link->SetLinkFunPara(params, 2, "Open");
    Edit().SelectClear();
    EXPECT_FALSE(BrowserOpenedBy([&] { Click(flat); }).has_value());
    EXPECT_FALSE(BrowserOpenedBy([&] { DoubleClick(corner); }).has_value());
    // Dragging the note by its text moves it and opens nothing, though the release is on the text.
    link->SetLinkFunPara(params, 0, "Open");
    Edit().SelectClear();
    const CRect before = link->GetNormalRect(1.0);
    EXPECT_FALSE(
        BrowserOpenedBy([&] {
            vexa::ui::testing::InputScript input(*view);
            input.Move(flat).Press(flat).Move(CPoint(flat.x + 2, flat.y)).Release(CPoint(flat.x + 2, flat.y));
            input.Run();
        }).has_value());
    EXPECT_NE(link->GetNormalRect(1.0), before);
}

TEST_F(PageViewMouseTest, DoubleClickOnANetworkDeviceOpensItsData) {
    CCompDevice* lan = AddDevice(1007, "L", CRect(100, 300, 140, 340));
    Repaint();
    const auto opened = BrowserOpenedBy([&] { DoubleClick(CPoint(120, 120)); });
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->dataKind, 3);
    EXPECT_EQ(opened->device, "R0");
    EXPECT_EQ(opened->mediator, static_cast<INetMapMediator*>(Tabs()));
    EXPECT_EQ(opened->mapFullName, map->GetFullName());
    // A LAN segment is no network device.
    Edit().SelectClear();
    EXPECT_FALSE(BrowserOpenedBy([&] { DoubleClick(lan->GetNormalRect(1.0).CenterPoint()); }).has_value());
}

TEST_F(PageViewMouseTest, DoubleClickOnEmptySpaceInEditModeFloatsThePanZoomPane) {
    vexa::ui::CDockingPane* pane = Frame()->FindPane(CMainFrame::kPanZoomPaneId);
    ASSERT_NE(pane, nullptr);
    CPanZoomBar* bar = GuiMapViewerCenterImpl::Instance()->GetPanZoomBar();
    ASSERT_NE(bar, nullptr);
    struct Case {
        const char* name;
        short mode;
        CPoint at;
        bool floats;
    };
    const Case cases[] = {
        {"browse mode", kBrowseMode, CPoint(600, 400), false},
        {"on a device", kEditMode, CPoint(120, 120), false},
        {"empty space in edit mode", kEditMode, CPoint(600, 400), true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Frame()->ClosePane(CMainFrame::kPanZoomPaneId);
        GuiMapViewerCenterImpl::Instance()->SetPanZoomBarMapView(nullptr, nullptr);
        Edit().SetType(k.mode);
        Edit().SelectClear();
        DoubleClick(k.at);
        QDockWidget* dock = pane->MadeDock();
        EXPECT_EQ(dock && dock->isVisible(), k.floats);
        EXPECT_EQ(bar->GetView() == view, k.floats);
        if (!k.floats)
            continue;
        EXPECT_TRUE(dock->isFloating());
        EXPECT_EQ(bar->GetNetMap(), map);
        // Near the top right of the view, on screen.
        const QPoint origin = view->GetWidget()->mapToGlobal(QPoint(0, 0));
        const int right = origin.x() + view->GetClientRect().Width();
        EXPECT_EQ(dock->geometry(), QRect(right - 200, origin.y() + 120, 180, 150));
    }
    Edit().SetType(kEditMode);
}

// With the start page closed, closing the last package window leaves the floating pane shown; painting it
// or clicking it read the page that had gone with the window.
TEST_F(PageViewMouseTest, ThePanZoomPaneLeftShownByTheLastWindowClosingForgetsItsPage) {
    CPanZoomBar* bar = GuiMapViewerCenterImpl::Instance()->GetPanZoomBar();
    ASSERT_NE(bar, nullptr);
    const std::string package = Doc()->GetPathName();
    Frame()->GetStartPageFrame()->SendMessage(vexa::ui::WM_CLOSE);
    vexa::ui::testing::PumpEvents();
    ASSERT_EQ(Frame()->GetStartPageFrame(), nullptr);
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"painted", [&] { vexa::ui::testing::RepaintNow(*bar); }},
        {"clicked",
         [&] {
             vexa::ui::testing::InputScript input(*bar);
             input.Move(CPoint(40, 40)).Click(CPoint(40, 40)).Run();
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (!Frame()->GetActivePageView()) {
            app->OpenExistingFile(package);
            vexa::ui::testing::PumpEvents();
        }
        view = Frame()->GetActivePageView();
        ASSERT_NE(view, nullptr);
        Edit().SetType(kEditMode);
        Edit().SelectClear();
        DoubleClick(CPoint(600, 400));
        QDockWidget* dock = Frame()->FindPane(CMainFrame::kPanZoomPaneId)->MadeDock();
        ASSERT_TRUE(dock && dock->isVisible());
        ASSERT_EQ(bar->GetView(), view);
        Frame()->SendMessage(vexa::ui::WM_COMMAND, vexa::ui::ID_FILE_CLOSE);
        vexa::ui::testing::PumpEvents();
        ASSERT_TRUE(Frame()->GetChildFrames().empty());
        ASSERT_TRUE(dock->isVisible());
        k.act();
        EXPECT_EQ(bar->GetNetMap(), nullptr);
        EXPECT_EQ(bar->GetView(), nullptr);
    }
}

TEST_F(PageViewMouseTest, RightPressShowsThePageMenuOnlyWithNothingSelected) {
    struct Case {
        const char* name;
        short mode;
        short tool;
        CPoint at;
        bool menu;
    };
    const Case cases[] = {
        {"on a device, which it selects", kEditMode, 0, CPoint(120, 120), false},
        {"on empty space", kEditMode, 0, CPoint(600, 400), true},
        {"freehand drawing takes it as a left press", kCreateMode, 8, CPoint(600, 400), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Edit().SelectClear();
        Edit().SetType(k.mode);
        if (k.mode == kCreateMode)
            Edit().SetSubType(k.tool);
        services->popupMenu.asked.clear();
        vexa::ui::testing::InputScript input(*view);
        input.Move(k.at).RightPress(k.at).Release(k.at, Qt::RightButton).Run();
        ASSERT_EQ(services->popupMenu.asked.size(), k.menu ? 1u : 0u);
        if (!k.menu) {
            EXPECT_EQ(Edit().GetSelectCount() != 0, k.mode == kEditMode);
            continue;
        }
        std::vector<uint32_t> ids;
        for (const auto& item : services->popupMenu.asked.front().menu.Items())
            ids.push_back(item.separator ? 0 : item.id);
        EXPECT_EQ(ids, (std::vector<uint32_t>{34811, 34812, 0, 33758, 34181, 0, 32981}));
    }
    Edit().SetType(kEditMode);
}

} // namespace
} // namespace reader_test
