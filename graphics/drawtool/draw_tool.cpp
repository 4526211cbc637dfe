/*
 * Turns mouse events on a scroll view into drawing. A press captures the mouse and sets the shared
 * last point; the freehand tool then draws a segment from that point to each new one and moves the
 * point on. The ink lies on a transparent child widget over the view, so the view's own content is
 * not touched. CDrawTools owns the tools and looks them up by type.
 */
#include "graphics/drawtool/draw_tool.h"

#include "graphics/drawtool/draw_context.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/scroll_view.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>

using vexa::ui::CPoint;
using vexa::ui::CScrollView;

namespace drawtool {

namespace {

constexpr uint32_t kScribbleCursor = 102;
constexpr const char* kInkName = "scribbleInk";

// Ink over the view's client area. It goes away at the first repaint of the view after the stroke ended.
class InkLayer : public QWidget {
public:
    // The image is cleared before the CDC is opened on it. Mouse events pass through to the view
    // below, which must go on receiving the moves of the stroke, and the event filter lets the
    // layer see the view's repaints.
    explicit InkLayer(QWidget* view)
        : QWidget(view), m_ink(view->size(), QImage::Format_ARGB32_Premultiplied), m_dc(nullptr) {
        setObjectName(kInkName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        m_ink.fill(Qt::transparent);
        m_dc = std::make_unique<vexa::ui::CDC>(&m_ink);
        setGeometry(view->rect());
        view->installEventFilter(this);
        show();
    }

    static InkLayer* Of(QWidget* view, bool make) {
        // The class has no Q_OBJECT of its own, so the object name is what singles out the layer
        // among the view's direct children.
        auto* layer = view->findChild<InkLayer*>(kInkName, Qt::FindDirectChildrenOnly);
        return layer || !make ? layer : new InkLayer(view);
    }

    vexa::ui::CDC* DC() { return m_dc.get(); }
    void EndStroke() { m_stroking = false; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, m_ink);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Deletion is deferred because this runs while an event is being delivered. The result is
        // false in either case, so the view still paints itself.
        if (watched == parent() && event->type() == QEvent::Paint && !m_stroking)
            deleteLater();
        return false;
    }

private:
    QImage m_ink;
    // Declared after m_ink so that it is destroyed first, as it draws on that image.
    std::unique_ptr<vexa::ui::CDC> m_dc;
    bool m_stroking = true;
};

bool HoldsCapture(CScrollView* view) {
    return view && vexa::ui::CWnd::GetCapture() == view;
}

} // namespace

CPoint CDrawTool::m_down;
CPoint CDrawTool::m_last;
uint32_t CDrawTool::m_uDownFlags = 0;

void CDrawTool::OnLButtonDown(CScrollView* view, uint32_t flags, CPoint point) {
    if (view)
        view->SetCapture();
    // Sets the start of a stroke for the freehand tool too, which does not override the press.
    m_down = m_last = point;
    m_uDownFlags = flags;
}

void CDrawTool::OnLButtonDblClk(CScrollView*, uint32_t, CPoint) {}

void CDrawTool::OnLButtonUp(CScrollView*, uint32_t, CPoint point) {
    m_last = point;
    vexa::ui::CWnd::ReleaseCapture();
}

void CDrawTool::OnMouseMove(CScrollView*, uint32_t, CPoint point) {
    m_last = point;
    vexa::ui::SetCursor(vexa::ui::Resources::Instance().LoadCursor(vexa::ui::IDC_ARROW));
}

void CDrawTool::SetDrawContext(const CDrawContext&) {}

// ---- freehand

void CScribbleDrawTool::Ink(CScrollView* view, CPoint to) {
    QWidget* widget = view->GetWidget();
    InkLayer* layer = widget ? InkLayer::Of(widget, true) : nullptr;
    if (!layer)
        return;
    vexa::ui::CDC* dc = layer->DC();
    const vexa::ui::CPen old = dc->SelectObject(vexa::ui::CPen(uint32_t(penStyle), penWidth, penColor));
    // Uses the shared last point as the start, so the caller must move m_last on after the call: a
    // press at (10, 10) and a move to (14, 12) draw that segment, and the next one starts at (14,
    // 12).
    dc->MoveTo(m_last);
    dc->LineTo(to);
    dc->SelectObject(old);
    layer->update();
}

void CScribbleDrawTool::OnMouseMove(CScrollView* view, uint32_t, CPoint point) {
    // Set before the capture test, so the cursor also shows while no button is held.
    vexa::ui::SetCursor(vexa::ui::Resources::Instance().LoadCursor(kScribbleCursor));
    if (!HoldsCapture(view))
        return;
    Ink(view, point);
    m_last = point;
}

void CScribbleDrawTool::OnLButtonUp(CScrollView* view, uint32_t flags, CPoint point) {
    if (!HoldsCapture(view))
        return;
    // The last segment must be drawn before the base method overwrites m_last and releases the
    // capture.
    Ink(view, point);
    if (InkLayer* layer = view->GetWidget() ? InkLayer::Of(view->GetWidget(), false) : nullptr)
        layer->EndStroke();
    CDrawTool::OnLButtonUp(view, flags, point);
}

void CScribbleDrawTool::OnLButtonDblClk(CScrollView*, uint32_t, CPoint) {
    vexa::ui::SetCursor(vexa::ui::Resources::Instance().LoadCursor(kScribbleCursor));
}

void CScribbleDrawTool::SetDrawContext(const CDrawContext& context) {
    penStyle = context.lineStyle;
    penWidth = context.lineWidth;
    penColor = context.lineColor;
}

// ---- the set

bool CDrawTools::AddDrawTool(CDrawTool* tool) {
    // The same pointer held twice would be deleted twice. Two different tools of one type are
    // accepted, and the one added first is found.
    if (!tool || std::any_of(m_tools.begin(), m_tools.end(), [tool](const auto& t) { return t.get() == tool; }))
        return false;
    m_tools.emplace_back(tool);
    return true;
}

CDrawTool* CDrawTools::FindDrawTool(int type) const {
    // A current type of 0 blocks the lookup of any type, not just of the current one.
    if (curToolType == 0)
        return nullptr;
    for (const auto& tool : m_tools)
        if (tool->GetToolType() == type)
            return tool.get();
    return nullptr;
}

// Pointers obtained earlier from FindDrawTool for this tool are dangling afterwards. The current
// type stays, even when it names the removed tool.
void CDrawTools::RemoveDrawTool(int type) {
    auto it = std::find_if(m_tools.begin(), m_tools.end(), [type](const auto& t) { return t->GetToolType() == type; });
    if (it != m_tools.end())
        m_tools.erase(it);
}

} // namespace drawtool
