#pragma once
// The viewer's one top-level window: menu bar, standard tool bar, the document tabs, the pan-and-zoom pane
// and the command icons. It handles the help, web, update and start-page commands, the shell's open
// commands, dropped files and the linked data a map note asks for, and its close handler runs the ordered
// shutdown (and the launcher restart after an update asked for one).

#include "platform/ui/app/mdi_frame_wnd.h"
#include "reader/startpage/start_page_host.h"

#include <string>
#include <vector>

class CTopologyView;
struct LinkedDataInfo;

class CMainFrame : public vexa::ui::CMDIFrameWnd, public IStartPageHost {
public:
    // Messages the update engine posts to the main window.
    static constexpr uint32_t WM_UPDATE_REQUEST_REBOOT = 0xB400;
    static constexpr uint32_t WM_UPDATE_REQUEST_RELOAD = 0xB401;
    static constexpr uint32_t kPanZoomPaneId = 167;
    static constexpr uint32_t kPanZoomWndId = 102;
    static constexpr uint32_t kStandardBarId = 3490;

    CMainFrame();
    ~CMainFrame() override;

    // Activates the start page's window, or makes it.
    void CreateStartPage();
    // The start page made without taking the activation from the window that has it.
    void CreateStartPageBehind();
    // The update engine's window and its automatic checks: nothing of them shows at start, so they wait for
    // the window's first paint.
    void StartUpdates();
    vexa::ui::CMDIChildWnd* GetStartPageFrame() const { return m_pStartPageFrame; }
    // ---- IStartPageHost
    void OpenExistingFile(const std::string& path) override;
    void OnStartPageClosed() override { m_pStartPageFrame = nullptr; }
    // The page view of the active document window, or null.
    CTopologyView* GetActivePageView() const;

    // A shell command: refused (false) at 520 characters or more; otherwise taken, and handed to the
    // application while the frame is enabled and no modal window is up.
    bool OnDdeExecute(const std::string& command);
    // One supported file opens; anything else is refused with a message.
    void DropFiles(const std::vector<std::string>& paths);

    // The text cut to limit bytes with "..." in place of its end, never inside a UTF-8 character.
    static std::string ShortenCaption(const std::string& text, size_t limit);
    // The ticket address: "{pd}", "{ver}" and "{pid}" of the template replaced.
    static std::string TicketAddress(const std::string& feedbackTemplate);
    // Asks where to save the technical support archive, builds it and says how that went.
    void MakeSupportLog();

protected:
    int OnCreate() override;
    void OnClose() override;
    void OnTabRightClick(vexa::ui::CMDIChildWnd* child, vexa::ui::CPoint screenPt) override;
    // A package's document window always joins the first tab group; other windows the active one's.
    int TabGroupForNewWindow(const vexa::ui::CMDIChildWnd* child) const override;
    // "&<n> <file name>" with the name's own '&' doubled, cut to 51 bytes.
    std::string RecentFileCaption(size_t index, const std::string& path) const override;

private:
    void BindCommands();
    void SetCommandIcons();
    void SetStandardBarImages(vexa::ui::CToolBar& bar);
    void OnShowLinkedData(const LinkedDataInfo& info);
    void OnOptions();
    void CloseTab(vexa::ui::CMDIChildWnd* child);

    vexa::ui::CMDIChildWnd* m_pStartPageFrame = nullptr; // owned by the tab area
};
