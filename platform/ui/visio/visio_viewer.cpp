/*
 * Shows the pages of a drawing as one scrollable, zoomable column and can also draw a single page
 * into a rectangle on another device context. The layout is not stored: page rectangles are worked
 * out from the page sizes and m_zoom in content coordinates, and subtracting m_pos turns them into
 * client coordinates. Loading, zooming and resizing go through UpdateBars, which sets the bar
 * ranges and then has ScrollToPosition clamp the position. Scroll bar and wheel input end in
 * ScrollToPosition or SetZoom, and painting draws just the pages that meet the area to be painted.
 */
#include "platform/ui/visio/visio_viewer.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/gdi/image.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/scroll_bar.h"

#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vexa::ui {
namespace {

constexpr int kLineStep = 20;

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Rounds to whole pixels but never below 1, so a tiny page at a small zoom still has a rectangle.
// Content size and page rectangles both add up these rounded values, which keeps them in step.
int Scaled(double length, double zoom) {
    return std::max(1, int(std::lround(length * zoom)));
}

// The largest rectangle of the page's proportions inside rect, centred.
QRectF Fitted(const QSizeF& page, const CRect& rect) {
    if (page.isEmpty() || rect.IsRectEmpty())
        return {};
    // The smaller ratio makes both sides fit: a 200 x 100 page in a 300 x 300 rectangle gets scale
    // 1.5, becomes 300 x 150 and starts 75 below the top.
    const double scale = std::min(rect.Width() / page.width(), rect.Height() / page.height());
    const QSizeF size = page * scale;
    return QRectF(rect.left + (rect.Width() - size.width()) / 2, rect.top + (rect.Height() - size.height()) / 2,
                  size.width(), size.height());
}

} // namespace

CVisioViewer::CVisioViewer() = default;
CVisioViewer::~CVisioViewer() = default;

bool CVisioViewer::LoadDrawing(const std::string& path) {
    const bool ok = m_drawing.Load(path);
    // Must precede UpdateBars, which takes m_pos as the position to keep. After a failed load the
    // drawing has no pages, so the repaint shows just the background.
    m_pos = CPoint();
    UpdateBars();
    Invalidate();
    return ok;
}

void CVisioViewer::SetZoom(double zoom) {
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(zoom > 0) || zoom == m_zoom)
        return;
    // Keep the content point at the window's centre where it is.
    const CSize client = ClientSize();
    // Taken before m_zoom changes, since UpdateBars may clamp m_pos. With position 100, client
    // width 400 and zoom 1, cx is 300; at zoom 2 the new position is 600 - 200 = 400.
    const double cx = (m_pos.x + client.cx / 2.0) / m_zoom;
    const double cy = (m_pos.y + client.cy / 2.0) / m_zoom;
    m_zoom = zoom;
    UpdateBars();
    ScrollToPosition(CPoint(int(std::lround(cx * m_zoom - client.cx / 2.0)),
                            int(std::lround(cy * m_zoom - client.cy / 2.0))));
    Invalidate();
}

void CVisioViewer::SetBackColor(COLORREF color) {
    m_back = color;
    Invalidate();
}

void CVisioViewer::SetWheelZoom(double step, double minZoom, double maxZoom) {
    // A step of 0, which a negative one becomes, makes the wheel scroll instead of zoom.
    m_wheelStep = std::max(0.0, step);
    m_wheelMin = minZoom;
    m_wheelMax = maxZoom;
    m_wheelRest = 0;
}

// ---- layout ----

CSize CVisioViewer::GetContentSize() const {
    int width = 0;
    // One gap above the first page and one below each page, the same stacking GetPageRect follows.
    int height = kGap;
    for (const VisioPage& page : m_drawing.Pages()) {
        width = std::max(width, Scaled(page.size.width(), m_zoom));
        height += Scaled(page.size.height(), m_zoom) + kGap;
    }
    return m_drawing.IsEmpty() ? CSize() : CSize(width + 2 * kGap, height);
}

// In content coordinates at the current zoom; callers subtract m_pos. An index out of range gives
// an empty rectangle.
CRect CVisioViewer::GetPageRect(int index) const {
    const auto& pages = m_drawing.Pages();
    if (index < 0 || index >= int(pages.size()))
        return {};
    // Pages narrower than the widest, or than the window, stand in the middle.
    const int width = std::max(GetContentSize().cx, ClientSize().cx);
    int top = kGap;
    for (int i = 0; i < index; ++i)
        top += Scaled(pages[i].size.height(), m_zoom) + kGap;
    const int w = Scaled(pages[index].size.width(), m_zoom);
    const int h = Scaled(pages[index].size.height(), m_zoom);
    const int left = (width - w) / 2;
    return CRect(left, top, left + w, top + h);
}

std::vector<int> CVisioViewer::PagesInClientRect(const CRect& rect) const {
    std::vector<int> shown;
    for (int i = 0; i < GetPageCount(); ++i) {
        CRect r = GetPageRect(i);
        r.OffsetRect(-m_pos.x, -m_pos.y);
        // Strict comparisons: a page that merely touches the edge of rect does not count.
        if (r.left < rect.right && rect.left < r.right && r.top < rect.bottom && rect.top < r.bottom)
            shown.push_back(i);
    }
    return shown;
}

CSize CVisioViewer::ClientSize() const {
    return IsWindow() ? GetClientRect().Size() : CSize();
}

void CVisioViewer::ScrollToPosition(CPoint pt) {
    const CSize content = GetContentSize();
    const CSize client = ClientSize();
    // The inner max keeps the upper limit at 0 when the content is smaller than the window;
    // std::clamp requires a limit that is not below the lower one.
    pt.x = std::clamp(pt.x, 0, std::max(0, content.cx - client.cx));
    pt.y = std::clamp(pt.y, 0, std::max(0, content.cy - client.cy));
    if (pt == m_pos)
        return;
    m_pos = pt;
    if (IsWindow()) {
        SetScrollPos(SB_HORZ, m_pos.x);
        SetScrollPos(SB_VERT, m_pos.y);
        Invalidate();
    }
}

void CVisioViewer::UpdateBars() {
    if (!IsWindow())
        return;
    const CSize content = GetContentSize();
    // Twice: a bar that appears narrows the client area, which may call for the other bar.
    for (int pass = 0; pass < 2; ++pass) {
        const CSize client = ClientSize();
        for (int bar : {SB_HORZ, SB_VERT}) {
            SCROLLINFO info;
            info.fMask = SIF_RANGE | SIF_PAGE;
            info.nMin = 0;
            // The range includes its last value, hence the - 1. For content 1000 and client 300
            // the thumb stops at 999 - 300 + 1 = 700, the same limit ScrollToPosition clamps to.
            info.nMax = std::max(0, (bar == SB_HORZ ? content.cx : content.cy) - 1);
            info.nPage = uint32_t(std::max(0, bar == SB_HORZ ? client.cx : client.cy));
            SetScrollInfo(bar, info, false);
        }
    }
    const CPoint wanted = m_pos;
    m_pos = CPoint(-1, -1); // no position equals it, so the bars take the clamped one
    ScrollToPosition(wanted);
}

// ---- painting ----

bool CVisioViewer::OnEraseBkgnd(CDC*) {
    return true; // the paint fills everything
}

void CVisioViewer::OnPaint() {
    const CRect area = GetPaintRect().IsRectEmpty() ? GetClientRect() : GetPaintRect();
    QPainter p(GetWidget());
    p.setClipRect(area.left, area.top, area.Width(), area.Height());
    p.fillRect(area.left, area.top, area.Width(), area.Height(), ToQColor(m_back));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (int i : PagesInClientRect(area)) {
        CRect r = GetPageRect(i);
        r.OffsetRect(-m_pos.x, -m_pos.y);
        const QRect page(r.left, r.top, r.Width(), r.Height());
        p.fillRect(page.translated(3, 3), QColor(0, 0, 0, 60)); // a shadow under the sheet
        p.fillRect(page, Qt::white);
        m_drawing.Pages()[size_t(i)].renderer->render(&p, QRectF(page));
    }
}

void CVisioViewer::DrawPageFitted(CDC* dc, int index, const CRect& rect) const {
    if (!dc || index < 0 || index >= GetPageCount())
        return;
    const VisioPage& page = m_drawing.Pages()[size_t(index)];
    const QRectF dest = Fitted(page.size, rect);
    if (dest.isEmpty())
        return;
    // The page's vectors recorded once, so printers and PDF writers get lines rather than pixels and a
    // recording context notes the picture.
    const QSize natural(Scaled(page.size.width(), 1.0), Scaled(page.size.height(), 1.0));
    QPicture picture;
    {
        // The inner scope ends the painter, which completes the recording before picture is used.
        QPainter recorder(&picture);
        page.renderer->render(&recorder, QRectF(QPointF(0, 0), QSizeF(natural)));
    }
    Metafile sheet(picture, natural);
    Graphics g(dc);
    // rect is in device units, also on a printer (whose default unit is a hundredth of an inch).
    g.SetPageUnit(UnitPixel);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.DrawImage(&sheet, RectF(float(dest.x()), float(dest.y()), float(dest.width()), float(dest.height())));
}

// ---- input ----

void CVisioViewer::OnSize(uint32_t, int, int) {
    UpdateBars();
}

void CVisioViewer::OnHScroll(uint32_t code, int32_t pos, CWnd*) {
    Scroll(SB_HORZ, code, pos);
}

void CVisioViewer::OnVScroll(uint32_t code, int32_t pos, CWnd*) {
    Scroll(SB_VERT, code, pos);
}

void CVisioViewer::Scroll(int bar, uint32_t code, int32_t pos) {
    const CSize client = ClientSize();
    // At least one line step, so paging still moves when the client area is tiny or empty.
    const int page = std::max(kLineStep, bar == SB_HORZ ? client.cx : client.cy);
    int32_t at = bar == SB_HORZ ? m_pos.x : m_pos.y;
    switch (code) {
    case SB_LINEUP:
        at -= kLineStep;
        break;
    case SB_LINEDOWN:
        at += kLineStep;
        break;
    case SB_PAGEUP:
        at -= page;
        break;
    case SB_PAGEDOWN:
        at += page;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        at = pos;
        break;
    case SB_TOP:
        at = 0;
        break;
    case SB_BOTTOM:
        // Any value past the end will do, as ScrollToPosition clamps it to the last position.
        at = std::numeric_limits<int32_t>::max() / 2;
        break;
    default:
        return;
    }
    ScrollToPosition(bar == SB_HORZ ? CPoint(at, m_pos.y) : CPoint(m_pos.x, at));
}

bool CVisioViewer::OnMouseWheel(uint32_t, int16_t delta, CPoint) {
    if (m_wheelStep <= 0) {
        const int lines = WheelScrollLines();
        // A positive delta moves towards the top. Multiplying before dividing keeps partial
        // notches: delta 40 with 3 lines gives 40 * 3 * 20 / 120 = 20 pixels, where dividing first
        // would give 0.
        ScrollToPosition(CPoint(m_pos.x, m_pos.y - delta * lines * kLineStep / WHEEL_DELTA));
        return true;
    }
    m_wheelRest += delta;
    const int notches = m_wheelRest / WHEEL_DELTA;
    // Keeps what falls short of a notch for the next event. Three deltas of 50 add up to 150: one
    // notch of 120, with 30 left over. Division truncates towards zero, so turning the other way
    // works alike.
    m_wheelRest -= notches * WHEEL_DELTA;
    if (notches == 0)
        return true;
    double zoom = m_zoom;
    // Limits each step, so zooming stops exactly at the bound; once there, SetZoom sees an
    // unchanged value and does nothing.
    for (int i = 0; i < std::abs(notches); ++i)
        zoom = notches > 0 ? std::min(zoom + m_wheelStep, m_wheelMax) : std::max(zoom - m_wheelStep, m_wheelMin);
    SetZoom(zoom);
    return true;
}

} // namespace vexa::ui
