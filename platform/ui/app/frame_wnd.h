#pragma once
// Frame windows: the main window with its menu bar, tool bars and docking panes; the multi-document main
// frame whose document windows are tabs; and the document (child) frame holding a document's view.
// Commands from menus and tool bars route to the active view, its document, the frames and the application.

#include "platform/ui/app/docking_pane.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/wnd/wnd.h"

#include <QIcon>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMainWindow;
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

namespace vexa::ui {

class Document;
class DocTemplate;
class MDIChildWnd;
class MDIFrameWnd;
class View;

// What a new frame needs to make its view.
struct CreateContext {
    Document* m_pCurrentDoc = nullptr;
    DocTemplate* m_pNewDocTemplate = nullptr;
    std::function<std::unique_ptr<View>()> m_makeView;
};

// Id of the first view of a frame.
constexpr uint32_t AFX_IDW_PANE_FIRST = 0xE900;

class FrameWnd : public Wnd {
public:
    FrameWnd();
    ~FrameWnd() override;

    // Creates the frame with menu, title and accelerators of the resource id (when registered).
    virtual bool LoadFrame(uint32_t resourceId, uint32_t style = WS_OVERLAPPEDWINDOW, Wnd* parent = nullptr,
                           CreateContext* context = nullptr);

    // ---- menus, tool bars and commands ----
    void SetMenu(const Menu& menu);
    const Menu& GetMenu() const { return m_menu; }
    // A tool bar of command buttons (0 = separator) docked at the top or a side.
    ToolBar* AddToolBar(uint32_t id, const std::string& title, const std::vector<uint32_t>& commands,
                        DockPosition where = DockPosition::Top);
    ToolBar* FindToolBar(uint32_t id) const;
    void ShowControlBar(ToolBar* bar, bool show);
    // Shows a tool bar button with its caption beside the icon (or the icon only).
    void SetButtonCaption(uint32_t commandId, const std::string& caption, bool withIcon = true);
    // The action of a command id shared by menu items and buttons (made on first use).
    QAction* GetAction(uint32_t id);
    // The icon resource shown for a command; a later assignment replaces an earlier one.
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
    DockingPane* CreatePane(uint32_t id, const std::string& title, DockPosition where,
                            const CRect& rect = {});
    DockingPane* FindPane(uint32_t id) const;
    // Joins pane to target as a tab of the same group.
    void AttachPane(DockingPane* pane, DockingPane* target);
    // Shows (and activates) a pane; a pane without a window first asks OnPaneShowing for one.
    void ShowPane(uint32_t id);
    void ClosePane(uint32_t id);
    void FloatPane(uint32_t id, const CRect& screenRect);
    const std::vector<std::unique_ptr<DockingPane>>& Panes() const { return m_panes; }

    // ---- views ----
    View* GetActiveView() const { return m_activeView; }
    void SetActiveView(View* view, bool notify = true);
    virtual Document* GetActiveDocument() const;
    // Places a view (or another window) as the frame's central window.
    void SetCentralWindow(Wnd* wnd);
    virtual void RecalcLayout() {}
    // Sends WM_INITIALUPDATE to every view of the frame.
    void InitialUpdateViews();
    // The views' initial update, then (when visible) ActivateFrame.
    virtual void InitialUpdateFrame(Document* doc, bool makeVisible);
    // Shows and activates the frame (a document window becomes the current tab).
    virtual void ActivateFrame(int showCmd = -1);

    void SetTitle(const std::string& title) { m_title = title, SetWindowText(title); }
    const std::string& GetTitle() const { return m_title; }
    QMainWindow* MainWindow() const;

    bool OnCmdMsg(uint32_t id) override;
    bool OnUpdateCmdMsg(CmdUI& ui) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // A pane is about to be shown without a window: attach one here. Default: nothing.
    virtual void OnPaneShowing(DockingPane& /*pane*/) {}
    // A pane became the shown one of its place: by ShowPane, or by the user picking its tab. Default:
    // nothing.
    virtual void OnPaneActivated(DockingPane& /*pane*/) {}
    // Makes the frame's view from the context (the document's view class).
    virtual bool OnCreateClient(CreateContext* context);
    void OnClose() override;
    bool OnCommand(uint32_t id) override;

    std::vector<std::unique_ptr<View>> m_ownedViews;

private:
    void BindAction(QAction* action, uint32_t id);

    Menu m_menu;
    std::string m_title;
    std::map<uint32_t, QPointer<QAction>> m_actions;
    std::map<uint32_t, QIcon> m_commandIcons;
    std::vector<std::unique_ptr<ToolBar>> m_toolBars;
    std::vector<std::unique_ptr<DockingPane>> m_panes;
    View* m_activeView = nullptr;
    bool m_showingPane = false;
};

// A document window: a frame inside the main frame's tab area.
class MDIChildWnd : public FrameWnd {
public:
    MDIChildWnd();
    ~MDIChildWnd() override;

    bool LoadFrame(uint32_t resourceId, uint32_t style = WS_OVERLAPPEDWINDOW, Wnd* parent = nullptr,
                   CreateContext* context = nullptr) override;
    MDIFrameWnd* GetMDIFrame() const { return m_mdiFrame; }
    void MDIActivate();
    void ActivateFrame(int showCmd = -1) override;
    // Closes the window without asking (the document already agreed); the object is deleted later.
    void DestroyFrame();
    Document* GetActiveDocument() const override;
    QMdiSubWindow* SubWindow() const { return m_sub.data(); }
    // The icon also marks the window's tab.
    QIcon SetIcon(const QIcon& icon, bool bigIcon) override;

protected:
    // WM_MDIACTIVATE: activate is true when this frame becomes the active one.
    virtual void OnMDIActivate(bool activate, Wnd* activateWnd, Wnd* deactivateWnd);
    LRESULT DefWindowProc(Message& msg) override;
    void OnClose() override;

private:
    friend class MDIFrameWnd;
    MDIFrameWnd* m_mdiFrame = nullptr;
    QPointer<QMdiSubWindow> m_sub;
};

class MDIFrameWnd : public FrameWnd {
public:
    MDIFrameWnd();
    ~MDIFrameWnd() override;

    // The active document window, or null.
    MDIChildWnd* MDIGetActive() const;
    void MDIActivate(MDIChildWnd* child);
    // Document windows in tab order.
    std::vector<MDIChildWnd*> GetChildFrames() const;
    Document* GetActiveDocument() const override;
    QMdiArea* MdiArea() const { return m_area.data(); }

    // Takes a new document window into the tab area (the frame keeps it until it is destroyed).
    void AddChild(std::unique_ptr<MDIChildWnd> child);
    // Closes every document window that agrees; false when one refused.
    bool CloseAllChildren();

    bool OnCmdMsg(uint32_t id) override;
    bool OnUpdateCmdMsg(CmdUI& ui) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnClose() override;
    // A right button press on a document tab (screen coordinates). The default does nothing.
    virtual void OnTabRightClick(MDIChildWnd* /*child*/, CPoint /*screenPt*/) {}

private:
    friend class MDIChildWnd;
    void ChildGone(MDIChildWnd* child);
    void SubWindowActivated(QMdiSubWindow* sub);
    void WatchTabBar();

    QPointer<QMdiArea> m_area;
    QPointer<QTabBar> m_watchedTabs;
    std::vector<std::unique_ptr<MDIChildWnd>> m_children;
    MDIChildWnd* m_lastActive = nullptr;
};

} // namespace vexa::ui
