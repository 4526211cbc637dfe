#pragma once
// Docking panes and tool bars of a frame: a pane has an id, a title and one window; panes dock at an edge,
// join each other as tabs, float at a screen rectangle, and are shown or closed (hidden) by id.

#include "platform/ui/gdi/types.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QDockWidget>
#include <QToolBar>

class QMainWindow;

namespace vexa::ui {

class CDC;
class CWnd;

enum class DockPosition { Left, Right, Top, Bottom };
// The main window's dock area for a side.
Qt::DockWidgetArea DockAreaOf(DockPosition where);

class CDockingPane {
public:
    CDockingPane(uint32_t id, QDockWidget* dock) : m_id(id), m_dock(dock) {}
    // A pane whose dock make makes when first needed; until then the pane is closed and holds its title and
    // window itself.
    using DockMaker = std::function<QDockWidget*(CDockingPane&)>;
    CDockingPane(uint32_t id, std::string title, DockMaker make)
        : m_id(id), m_title(std::move(title)), m_make(std::move(make)) {}

    uint32_t GetID() const { return m_id; }
    std::string GetTitle() const;
    void SetTitle(const std::string& title);
    // The pane's window, borrowed; null until attached. A window attached to a pane whose dock is not made
    // yet is hidden until the dock takes it.
    CWnd* GetChild() const { return m_child; }
    void Attach(CWnd* wnd);
    bool IsClosed() const;
    bool IsFloating() const;
    // The pane's dock, made now when it was left for later.
    QDockWidget* Dock();
    // The dock when made, else null.
    QDockWidget* MadeDock() const { return m_dock.data(); }

private:
    uint32_t m_id;
    QPointer<QDockWidget> m_dock;
    CWnd* m_child = nullptr;
    std::string m_title;
    DockMaker m_make;
    // The attached window was hidden by Attach while it waited for the dock, and shows with it.
    bool m_childWaiting = false;
};

// ---- pane group with a collapse handle (the document frame's side panes)
// A tabbed group of docked panes that collapses to nothing and opens again to a width; a click on the handle
// in the middle of its splitter bar toggles it. A new group is collapsed.
class CDockingPaneGroup {
public:
    static constexpr int kOpenWidth = 386;

    CDockingPaneGroup() = default;
    // Tabbed: the panes become tabs of one place when the group first opens (nothing is laid out for the
    // tabs while the group has never been open).
    explicit CDockingPaneGroup(const std::vector<CDockingPane*>& panes, bool tabbed = false);
    // A group whose panes are made by make when it first opens (or MakePanes is called): until then it
    // holds no dock, only its splitter bar at the where side of host.
    using PaneMaker = std::function<std::vector<CDockingPane*>()>;
    CDockingPaneGroup(QMainWindow* host, DockPosition where, PaneMaker make, bool tabbed = false);

    // Makes the panes when they are still to be made (a made pane starts closed); the splitter bar stays
    // between them and the view. False when the group has no pane.
    bool MakePanes();

    bool IsOpen() const { return m_open; }
    // Opening shows every pane of the group (the last raised one on top) at width pixels; collapsing hides
    // them.
    void SetOpen(bool open, int width = kOpenWidth);
    void ClickHandle() { SetOpen(!m_open); }
    // The handle in a splitter bar of that client size: the whole width, 50 pixels high across the middle.
    static CRect HandleRect(int width, int height);

    // Draws the splitter bar of the given client rectangle, open or collapsed.
    using SplitterPaint = std::function<void(CDC& dc, const CRect& client, bool open)>;
    // Makes the group's splitter bar: a thin bar docked beside the panes, between them and the frame's view,
    // that stays while the group is collapsed. A press inside its handle toggles the group; paint draws it
    // (null: a plain bar). The group must stay where it is while the bar lives.
    bool CreateSplitterBar(SplitterPaint paint, int width = kSplitterWidth);
    QWidget* GetSplitterBar() const { return m_splitter.data(); }
    static constexpr int kSplitterWidth = 7;

private:
    // The main window the panes (or, before they are made, the group) belong to.
    QMainWindow* Host() const;
    // Adds the splitter bar as the column of the panes' area nearest the view.
    void PlaceBar(QMainWindow* mw, QDockWidget* bar) const;

    std::vector<QPointer<QDockWidget>> m_docks;
    QPointer<QMainWindow> m_host;
    DockPosition m_where = DockPosition::Left;
    PaneMaker m_make;
    bool m_tabbed = false;
    QPointer<QDockWidget> m_splitterDock;
    QPointer<QWidget> m_splitter;
    bool m_open = false;
    bool m_tabPending = false;
    // Gives the open group back its width after its window was hidden or narrow.
    QPointer<QObject> m_widthKeeper;
};

class CToolBar {
public:
    CToolBar(uint32_t id, QToolBar* bar) : m_id(id), m_bar(bar) {}
    uint32_t GetID() const { return m_id; }
    bool IsVisible() const;
    QToolBar* Bar() const { return m_bar.data(); }
    // The command ids of the buttons in order; 0 is a separator.
    const std::vector<uint32_t>& Commands() const { return m_commands; }

private:
    friend class CFrameWnd;
    uint32_t m_id;
    QPointer<QToolBar> m_bar;
    std::vector<uint32_t> m_commands;
};

} // namespace vexa::ui
