/*
 * Runs a map window's side panes with three window messages and two flags that tell which pane is
 * in front. The bar's commands go through TogglePane, which opens or closes the group by message
 * and then shows the pane; OnPaneShowing gives a pane its content when it has none. The first
 * activation with a view starts a one-shot timer for a page with a map, and OnTimer then opens the
 * notes or closes the group. A pane counts as shown only while its flag is set and the group is
 * open, since a plain close leaves the flags alone.
 */
#include "reader/docframe/child_frame.h"

#include "adaptor/locator/gui_map_viewer_center.h"
#include "core/settings/conf.h"
#include "core/settings/ov_environment.h"
#include "graphics/map/net_map.h"
#include "mapviewer/notes/dlg_map_note_tab.h"
#include "platform/ui/app/document.h"
#include "platform/ui/gdi/dc.h"
#include "reader/frame/main_frame.h"
#include "reader/pages/excel_tab_view.h"
#include "reader/view/topology_view.h"

using namespace vexa::ui;

CChildFrame::CChildFrame() {
    BindCommands();
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::BindCommands() {
    // The message is captured by value because the handlers outlive the loop variable.
    for (uint32_t message : {WM_OPEN_PANE_GROUP, WM_CLOSE_PANE_GROUP, WM_CLOSE_PANE_GROUP_RESET})
        OnMessage(message, [this, message](Message&) { return OnPaneGroupMessage(message); });
    OnCommandId(ID_MAP_NOTE, [this] { TogglePane(true); });
    OnCommandId(ID_MAP_DATA, [this] { TogglePane(false); });
    OnUpdateCommand(ID_MAP_NOTE,
                    [this](CCmdUI& ui) { ui.SetCheck(m_bNotePaneShown && m_paneGroup.IsOpen()); });
    OnUpdateCommand(ID_MAP_DATA,
                    [this](CCmdUI& ui) { ui.SetCheck(m_bDataPaneShown && m_paneGroup.IsOpen()); });
    OnCommandId(ID_MAP_BAR, [this] {
        if (CToolBar* bar = FindToolBar(kMapBarId))
            ShowControlBar(bar, !bar->IsVisible());
    });
    OnUpdateCommand(ID_MAP_BAR, [this](CCmdUI& ui) {
        CToolBar* bar = FindToolBar(kMapBarId);
        ui.SetCheck(bar && bar->IsVisible());
    });
}

int CChildFrame::OnCreate() {
    if (CMDIChildWnd::OnCreate() == -1)
        return -1;
    // The pane group is built on the main window, so without one the creation fails.
    if (!MainWindow())
        return -1;
    SetCommandIcon(32827, 3999);
    SetCommandIcon(34179, 3993);
    // The side panes are made when their group first opens: a new window shows only the group's bar.
    m_paneGroup = CDockingPaneGroup(
        MainWindow(), DockPosition::Left, [this] { return MakePanes(); }, true);
    // The painter is called through this frame; m_paintManager is declared before m_paneGroup and
    // so is destroyed after it.
    m_paneGroup.CreateSplitterBar(
        [this](CDC& dc, const CRect& client, bool open) { m_paintManager.DrawSplitter(dc, client, open); });
    if (!AddToolBar(kMapBarId, "Map Bar", {ID_MAP_NOTE, ID_MAP_DATA}, DockPosition::Left))
        return -1;
    return 0;
}

// A pane that could not be made stays in the list as null and just gets no icon.
std::vector<CDockingPane*> CChildFrame::MakePanes() {
    CDockingPane* note = CreatePane(kNotePaneId, "Map Note", DockPosition::Left, CRect(0, 0, 0, 120));
    CDockingPane* data = CreatePane(kDataPaneId, "Map Data", DockPosition::Left, CRect(0, 0, 0, 120));
    if (note)
        note->Dock()->setWindowIcon(GetCommandIcon(32827));
    if (data)
        data->Dock()->setWindowIcon(GetCommandIcon(34179));
    return {note, data};
}

// The timer goes first, so that no tick arrives while the base class closes the window.
void CChildFrame::OnClose() {
    if (m_nNoteTimer) {
        KillTimer(m_nNoteTimer);
        m_nNoteTimer = 0;
    }
    CMDIChildWnd::OnClose();
}

CTopologyView* CChildFrame::GetActivePageView() const {
    CView* view = GetActiveView();
    if (auto* page = dynamic_cast<CTopologyView*>(view))
        return page;
    if (auto* tabs = dynamic_cast<CExcelTabView*>(view))
        return dynamic_cast<CTopologyView*>(tabs->GetActiveView());
    // The page-tab view stays the frame's central view while its pages take turns as the active one.
    for (const auto& owned : m_ownedViews)
        if (auto* tabs = dynamic_cast<CExcelTabView*>(owned.get()))
            return dynamic_cast<CTopologyView*>(tabs->GetActiveView());
    return nullptr;
}

void CChildFrame::ActivateFrame(int showCmd) {
    // The frame is made hidden; its window shows inside the tab area with its first activation.
    if (!IsWindowVisible())
        ShowWindow(SW_SHOW);
    CMDIChildWnd::ActivateFrame(showCmd);
    // Without an active view the flag stays set, so a later activation can still start the timer.
    if (!m_bFirstActivation || !GetActiveView())
        return;
    m_bFirstActivation = false;
    CTopologyView* view = GetActivePageView();
    if (view && view->GetNetMap())
        StartNoteTimer();
}

void CChildFrame::StartNoteTimer() {
    // A negative setting is raised to 0, because the cast to unsigned would turn -1 into a wait of
    // about 49 days.
    const int ms = CConf("Graphics.ini").GetIntValue("MapNote", "ShowTimer", 800);
    m_nNoteTimer = SetTimer(kNoteTimerId, static_cast<uint32_t>(ms < 0 ? 0 : ms));
}

void CChildFrame::OnTimer(uint32_t id) {
    if (id == kNoteTimerId && m_nNoteTimer) {
        // The timer is stopped before anything else, which makes it fire once per start; only a
        // page whose client area is still empty starts it again, to wait for its layout.
        KillTimer(m_nNoteTimer);
        m_nNoteTimer = 0;
        CTopologyView* view = GetActivePageView();
        if (view) {
            if (view->GetClientRect().IsRectEmpty())
                StartNoteTimer();
            else if (view->GetNetMap() && view->GetNetMap()->IsShowNotePane())
                TogglePane(true);
            else
                SendMessage(WM_CLOSE_PANE_GROUP);
        }
    }
    CMDIChildWnd::OnTimer(id);
}

// ClickHandle flips the group's state, so each message looks at IsOpen first: an open message to
// an open group changes nothing. Only the reset message also clears both flags.
vexa::ui::LRESULT CChildFrame::OnPaneGroupMessage(uint32_t message) {
    const int runModel = OVEnvironment::Instance()->GetCurrentVersion().GetRunModel();
    if (runModel == 2 || runModel == 3)
        return 0;
    if (message == WM_OPEN_PANE_GROUP) {
        if (!m_paneGroup.IsOpen())
            m_paneGroup.ClickHandle();
    } else if (m_paneGroup.IsOpen()) {
        m_paneGroup.ClickHandle();
        if (message == WM_CLOSE_PANE_GROUP_RESET)
            m_bNotePaneShown = m_bDataPaneShown = false;
    }
    return 0;
}

// With the group closed, the command opens it and shows its pane. With the group open, it closes
// the group if its own pane is in front, and otherwise switches panes. For example, Map Data
// pressed while the notes show keeps the group open and swaps the flags.
void CChildFrame::TogglePane(bool note) {
    if (!m_paneGroup.IsOpen()) {
        SendMessage(WM_OPEN_PANE_GROUP);
    } else if (note ? m_bNotePaneShown : m_bDataPaneShown) {
        // In run models 2 and 3 the message is ignored, so the flag is cleared here as well and
        // the next press shows the pane again.
        SendMessage(WM_CLOSE_PANE_GROUP_RESET);
        (note ? m_bNotePaneShown : m_bDataPaneShown) = false;
        return;
    }
    // A group that would not open still shows the pane by itself.
    m_paneGroup.MakePanes();
    ShowPane(note ? kNotePaneId : kDataPaneId);
    m_bNotePaneShown = note;
    m_bDataPaneShown = !note;
}

// Fills a pane that has no child yet; one with content returns at once. The note window is
// borrowed from the document's page-tab view, while the data window returned by the centre is
// owned by this frame through m_dataPane. Without a page-tab view the note pane stays empty.
void CChildFrame::OnPaneShowing(CDockingPane& pane) {
    if (pane.GetChild())
        return;
    CExcelTabView* tabs = nullptr;
    if (CDocument* doc = GetActiveDocument())
        for (CView* v : doc->GetViews())
            if ((tabs = dynamic_cast<CExcelTabView*>(v)))
                break;
    if (pane.GetID() == kNotePaneId) {
        if (CDlgMapNoteTab* notes = tabs ? tabs->GetNoteWindow() : nullptr) {
            pane.Attach(notes);
            // The note window waits hidden for its pane; showing it makes the active page's notes.
            notes->ShowWindow(SW_SHOW);
        }
    } else if (pane.GetID() == kDataPaneId) {
        m_dataPane.reset(GuiMapViewerCenter::Instance()->GetMapInnerDataDlg(this, tabs));
        if (m_dataPane)
            pane.Attach(m_dataPane.get());
    }
}

// Keeps the flags in step when a pane is activated without a command, so the bar's check marks
// follow the front pane.
void CChildFrame::OnPaneActivated(CDockingPane& pane) {
    if (pane.GetID() == kNotePaneId) {
        m_bNotePaneShown = true;
        m_bDataPaneShown = false;
    } else if (pane.GetID() == kDataPaneId) {
        m_bNotePaneShown = false;
        m_bDataPaneShown = true;
    }
}

// The page's child windows are shown on activation and hidden on deactivation. The pan and zoom
// pane belongs to the main frame, so the window being left closes it there.
void CChildFrame::OnMDIActivate(bool activate, CWnd* activateWnd, CWnd* deactivateWnd) {
    CMDIChildWnd::OnMDIActivate(activate, activateWnd, deactivateWnd);
    CTopologyView* view = GetActivePageView();
    if (activate) {
        if (view) {
            view->ShowChildWnd(1);
            view->Invalidate();
        }
        return;
    }
    if (view)
        view->ShowChildWnd(0);
    if (auto* main = dynamic_cast<CMainFrame*>(GetMDIFrame()))
        main->ClosePane(CMainFrame::kPanZoomPaneId);
}
