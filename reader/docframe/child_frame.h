#pragma once
// The document window of a map package: the page-tab view, the side pane group "Map Note" / "Map Data"
// (one tabbed group that collapses and opens through its handle), the "Map Bar" that toggles the two panes,
// and a timer that opens the notes of a page that asks for them once the window shows.

#include "platform/ui/app/docking_pane.h"
#include "platform/ui/app/mdi_frame_wnd.h"
#include "reader/docframe/ov_docking_pane_paint_manager.h"

#include <memory>
#include <vector>

class CTopologyView;

class CChildFrame : public vexa::ui::CMDIChildWnd {
public:
    static constexpr uint32_t kNotePaneId = 1864;
    static constexpr uint32_t kDataPaneId = 1891;
    static constexpr uint32_t kMapBarId = 7059;
    static constexpr uint32_t ID_MAP_NOTE = 7060;
    static constexpr uint32_t ID_MAP_DATA = 7061;
    static constexpr uint32_t ID_MAP_BAR = 34813;
    static constexpr uint32_t kNoteTimerId = 8000;
    static constexpr uint32_t WM_OPEN_PANE_GROUP = 0x04C9;
    static constexpr uint32_t WM_CLOSE_PANE_GROUP = 0x04CA;
    static constexpr uint32_t WM_CLOSE_PANE_GROUP_RESET = 0x04CB;

    CChildFrame();
    ~CChildFrame() override;

    void ActivateFrame(int showCmd = -1) override;
    // Starts the note timer with "Graphics.ini" [MapNote] ShowTimer milliseconds (800 when unset).
    void StartNoteTimer();
    // The active page view, directly or through the page-tab view.
    CTopologyView* GetActivePageView() const;

    bool IsNotePaneShown() const { return m_bNotePaneShown; }
    bool IsDataPaneShown() const { return m_bDataPaneShown; }
    bool IsPaneGroupOpen() const { return m_paneGroup.IsOpen(); }
    // The pane group's splitter bar with its handle, or null.
    QWidget* GetPaneGroupSplitter() const { return m_paneGroup.GetSplitterBar(); }
    uint32_t GetNoteTimer() const { return m_nNoteTimer; }

protected:
    int OnCreate() override;
    void OnClose() override;
    void OnTimer(uint32_t id) override;
    void OnMDIActivate(bool activate, vexa::ui::CWnd* activateWnd, vexa::ui::CWnd* deactivateWnd) override;
    void OnPaneShowing(vexa::ui::CDockingPane& pane) override;
    void OnPaneActivated(vexa::ui::CDockingPane& pane) override;

private:
    void BindCommands();
    // The note and data panes, made when the pane group first needs them.
    std::vector<vexa::ui::CDockingPane*> MakePanes();
    // The Map Note (note true) or Map Data command.
    void TogglePane(bool note);
    // The three pane-group messages; nothing at all for run models 2 and 3.
    vexa::ui::LRESULT OnPaneGroupMessage(uint32_t message);

    COVDockingPanePaintManager m_paintManager;
    vexa::ui::CDockingPaneGroup m_paneGroup;
    std::unique_ptr<vexa::ui::CWnd> m_dataPane; // the Map Data window, made when its pane first shows
    bool m_bNotePaneShown = false;
    bool m_bDataPaneShown = false;
    bool m_bFirstActivation = true;
    uint32_t m_nNoteTimer = 0;
};
