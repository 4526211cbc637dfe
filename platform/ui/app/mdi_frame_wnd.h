#pragma once
// The multi-document frames: the main frame whose document windows are tabs, in one tab group or (with tab
// groups enabled) in several side by side, and the document (child) frame holding a document's view inside it.

#include "platform/ui/app/frame_wnd.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSplitter>
#include <QTabBar>

#include <memory>
#include <vector>

namespace vexa::ui {

class CMDIFrameWnd;

// A document window: a frame inside the main frame's tab area.
class CMDIChildWnd : public CFrameWnd {
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    bool LoadFrame(uint32_t resourceId, uint32_t style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    CMDIFrameWnd* GetMDIFrame() const { return m_mdiFrame; }
    void MDIActivate();
    void ActivateFrame(int showCmd = -1) override;
    // Closes the window without asking (the document already agreed); the object is deleted later.
    void DestroyFrame();
    CDocument* GetActiveDocument() const override;
    QMdiSubWindow* SubWindow() const { return m_sub.data(); }
    // The icon also marks the window's tab.
    QIcon SetIcon(const QIcon& icon, bool bigIcon) override;

protected:
    // WM_MDIACTIVATE: activate is true when this frame becomes the active one.
    virtual void OnMDIActivate(bool activate, CWnd* activateWnd, CWnd* deactivateWnd);
    LRESULT DefWindowProc(Message& msg) override;
    void OnClose() override;

private:
    friend class CMDIFrameWnd;
    CMDIFrameWnd* m_mdiFrame = nullptr;
    QPointer<QMdiSubWindow> m_sub;
};

class CMDIFrameWnd : public CFrameWnd {
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // The active document window, or null.
    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CMDIChildWnd* child);
    // Document windows in tab order, group after group.
    std::vector<CMDIChildWnd*> GetChildFrames() const;
    CDocument* GetActiveDocument() const override;
    // The tab area of the first tab group.
    QMdiArea* MdiArea() const { return m_area.data(); }

    // ---- tab groups ----
    // Commands of the tab groups (handled while tab groups are enabled): the active document window moves
    // into a new last group below or beside the others, or into the next or previous group. A group left
    // without windows goes.
    static constexpr uint32_t ID_TAB_GROUP_NEW_BELOW = 9155;
    static constexpr uint32_t ID_TAB_GROUP_NEW_BESIDE = 9156;
    static constexpr uint32_t ID_TAB_GROUP_MOVE_NEXT = 9157;
    static constexpr uint32_t ID_TAB_GROUP_MOVE_PREVIOUS = 9158;
    void EnableTabGroups(bool enable) { m_tabGroupsEnabled = enable; }
    bool TabGroupsEnabled() const { return m_tabGroupsEnabled; }
    int GetTabGroupCount() const;
    // The group of a document window (0 the first), or -1 when the window is none of this frame's.
    int GetTabGroup(const CMDIChildWnd* child) const;
    // Moves the window into an existing group and activates it there; false when it cannot.
    bool MoveToTabGroup(CMDIChildWnd* child, int group);
    // Moves the window into a new last group, below or beside the others (the second group decides for
    // all); false when it is the only window of its group or the groups run the other way.
    bool MoveToNewTabGroup(CMDIChildWnd* child, bool below);

    // Takes a new document window into the tab area (the frame keeps it until it is destroyed).
    void AddChild(std::unique_ptr<CMDIChildWnd> child);
    // Closes every document window that agrees; false when one refused.
    bool CloseAllChildren();

    bool OnCmdMsg(uint32_t id) override;
    bool OnUpdateCmdMsg(CCmdUI& ui) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnClose() override;
    // A right button press on a document tab (screen coordinates). The default does nothing.
    virtual void OnTabRightClick(CMDIChildWnd* /*child*/, CPoint /*screenPt*/) {}
    // The group a new document window joins: by default the active window's group.
    virtual int TabGroupForNewWindow(const CMDIChildWnd* child) const;

private:
    friend class CMDIChildWnd;
    void ChildGone(CMDIChildWnd* child);
    // A window of a tabbed area shows maximized, filling the area.
    static void FillTab(QMdiSubWindow* sub);
    void SubWindowActivated(QMdiSubWindow* sub);
    void WatchTabBar();
    QMdiArea* MakeTabArea(QWidget* parent);
    QMdiArea* AreaForNewWindow(const CMDIChildWnd* child) const;
    QMdiArea* AreaOf(const CMDIChildWnd* child) const;
    // Moves the window's tab from its area into another one.
    void MoveSubWindow(CMDIChildWnd* child, QMdiArea* to);
    void DropEmptyGroups();
    // Whether the command is a tab group command, and then whether it can run now.
    bool TabGroupCommandEnabled(uint32_t id) const;

    QPointer<QMdiArea> m_area; // the first group's
    // Made with the second group; holds the groups' areas in order.
    QPointer<QSplitter> m_groupSplitter;
    std::vector<QPointer<QMdiArea>> m_groups;
    std::vector<QPointer<QTabBar>> m_watchedTabs;
    std::vector<std::unique_ptr<CMDIChildWnd>> m_children;
    CMDIChildWnd* m_lastActive = nullptr;
    bool m_tabGroupsEnabled = false;
};

} // namespace vexa::ui
