#pragma once
// The multi-document frames: the main frame whose document windows are tabs of one area, and the document
// (child) frame holding a document's view inside it.

#include "platform/ui/app/frame_wnd.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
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
    // Document windows in tab order.
    std::vector<CMDIChildWnd*> GetChildFrames() const;
    CDocument* GetActiveDocument() const override;
    QMdiArea* MdiArea() const { return m_area.data(); }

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

private:
    friend class CMDIChildWnd;
    void ChildGone(CMDIChildWnd* child);
    void SubWindowActivated(QMdiSubWindow* sub);
    void WatchTabBar();

    QPointer<QMdiArea> m_area;
    QPointer<QTabBar> m_watchedTabs;
    std::vector<std::unique_ptr<CMDIChildWnd>> m_children;
    CMDIChildWnd* m_lastActive = nullptr;
};

} // namespace vexa::ui
