#pragma once
// The frame window: a main window with its menu bar, tool bars and docking panes, holding a view. Commands
// from menus and tool bars route to the active view, its document, the frame and the application.

#include "platform/ui/app/docking_pane.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/wnd/wnd.h"

#include <QIcon>
#include <QKeySequence>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QDockWidget;
class QMenu;
class QMainWindow;

namespace vexa::ui {

class CDocument;
class CDocTemplate;
class CView;

// What a new frame needs to make its view.
struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    std::function<std::unique_ptr<CView>()> m_makeView;
};

// The key sequence of an accelerator's keys in Qt's portable words ("Ctrl+O", "Shift+F5", "Del").
QKeySequence KeySequenceOf(const std::string& keys);

// Id of the first view of a frame.
constexpr uint32_t AFX_IDW_PANE_FIRST = 0xE900;

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame with menu, title and accelerators of the resource id (when registered).
    virtual bool LoadFrame(uint32_t resourceId, uint32_t style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);

    // ---- menus, tool bars and commands ----
    void SetMenu(const CMenu& menu);
    const CMenu& GetMenu() const { return m_menu; }
    // A tool bar of command buttons (0 = separator) docked at the top or a side.
    CToolBar* AddToolBar(uint32_t id, const std::string& title, const std::vector<uint32_t>& commands,
                         DockPosition where = DockPosition::Top);
    CToolBar* FindToolBar(uint32_t id) const;
    void ShowControlBar(CToolBar* bar, bool show);
    // Shows a tool bar button with its caption beside the icon (or the icon only).
    void SetButtonCaption(uint32_t commandId, const std::string& caption, bool withIcon = true);
    // The action of a command id shared by menu items and buttons (made on first use).
    QAction* GetAction(uint32_t id);
    // The icon resource shown for a command; a later assignment replaces an earlier one. The resource is
    // read when the command's action is made (or its icon asked for), not before.
    void SetCommandIcon(uint32_t commandId, uint32_t iconId);
    void SetCommandQIcon(uint32_t commandId, const QIcon& icon);
    // Cuts a bitmap resource into square images of the given size, one per command from the left.
    void SetCommandIconStrip(uint32_t bitmapId, const std::vector<uint32_t>& commands, int size = 16);
    // The icon assigned to a command (null when none).
    QIcon GetCommandIcon(uint32_t commandId) const;
    // Runs the update handlers of every command and applies them to menu items and buttons. Commands
    // nobody handles are disabled.
    void UpdateCommandUI();

    // ---- docking panes ----
    // makeDockLater: the pane starts closed, its dock made when it is first shown or its Dock() asked for.
    CDockingPane* CreatePane(uint32_t id, const std::string& title, DockPosition where,
                             const CRect& rect = {}, bool makeDockLater = false);
    CDockingPane* FindPane(uint32_t id) const;
    // Joins pane to target as a tab of the same group.
    void AttachPane(CDockingPane* pane, CDockingPane* target);
    // Shows (and activates) a pane; a pane without a window first asks OnPaneShowing for one.
    void ShowPane(uint32_t id);
    void ClosePane(uint32_t id);
    void FloatPane(uint32_t id, const CRect& screenRect);
    const std::vector<std::unique_ptr<CDockingPane>>& Panes() const { return m_panes; }

    // ---- views ----
    CView* GetActiveView() const { return m_activeView; }
    void SetActiveView(CView* view, bool notify = true);
    virtual CDocument* GetActiveDocument() const;
    // Places a view (or another window) as the frame's central window.
    void SetCentralWindow(CWnd* wnd);
    virtual void RecalcLayout() {}
    // Sends WM_INITIALUPDATE to every view of the frame.
    void InitialUpdateViews();
    // The views' initial update, then (when visible) ActivateFrame.
    virtual void InitialUpdateFrame(CDocument* doc, bool makeVisible);
    // Shows and activates the frame (a document window becomes the current tab).
    virtual void ActivateFrame(int showCmd = -1);

    void SetTitle(const std::string& title) { m_title = title, SetWindowText(title); }
    const std::string& GetTitle() const { return m_title; }
    QMainWindow* MainWindow() const;

    bool OnCmdMsg(uint32_t id) override;
    bool OnUpdateCmdMsg(CCmdUI& ui) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // A pane is about to be shown without a window: attach one here. Default: nothing.
    virtual void OnPaneShowing(CDockingPane& /*pane*/) {}
    // A pane became the shown one of its place: by ShowPane, or by the user picking its tab. Default:
    // nothing.
    virtual void OnPaneActivated(CDockingPane& /*pane*/) {}
    // Makes the frame's view from the context (the document's view class).
    virtual bool OnCreateClient(CCreateContext* context);
    void OnClose() override;
    bool OnCommand(uint32_t id) override;
    // The menu text of recent file index (0 the newest). Default: "&<index + 1> <file name>".
    virtual std::string RecentFileCaption(size_t index, const std::string& path) const;

    std::vector<std::unique_ptr<CView>> m_ownedViews;

private:
    void BindAction(QAction* action, uint32_t id);
    const uint32_t* PendingIconOf(uint32_t commandId) const;
    QDockWidget* MakeDock(uint32_t id, const std::string& title, DockPosition where, const CRect& rect,
                          bool closed);
    void UpdateActionUI(uint32_t id, QAction* action);
    void AddLazyMenu(QMenu* qm, const CMenu& m);
    void FillMenu(QMenu* qm, const CMenu& m);
    // Puts the application's recent files, newest first, in place of the menu's recent-file item.
    void UpdateRecentFileMenu(QMenu* qm);

    CMenu m_menu;
    std::string m_title;
    std::map<uint32_t, QPointer<QAction>> m_actions;
    // The menu bar's menus made from m_menu (their sub-menus are their children).
    std::vector<QPointer<QMenu>> m_barMenus;
    bool m_commandUiUpdated = false;
    std::map<uint32_t, QIcon> m_commandIcons;
    // Icon resources assigned to commands that have no action yet, read on first use: (command, icon) in
    // the order assigned.
    std::vector<std::pair<uint32_t, uint32_t>> m_commandIconIds;
    std::vector<std::unique_ptr<CToolBar>> m_toolBars;
    std::vector<std::unique_ptr<CDockingPane>> m_panes;
    CView* m_activeView = nullptr;
    bool m_showingPane = false;
};

} // namespace vexa::ui
