#include "platform/ui/wnd/rect_tracker.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/drag_surface.h"
#include "platform/ui/wnd/input_state.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cstdlib>
#include <functional>

namespace vexa::ui {
namespace {

// Default side of a resize handle in pixels.
constexpr int kHandleSize = 4;
// Thickness of the band's frame.
constexpr int kBorder = 1;

using Coord = int32_t CRect::*;

// Where each handle sits: the rectangle coordinates it is measured from, whether it is centred on an axis,
// how far (in handle sizes) it is pulled back inside, and the handle it becomes when the rectangle is
// inverted along x or y.
struct HandleInfo {
    Coord x;
    Coord y;
    int centerX;
    int centerY;
    int handleX;
    int handleY;
    int invertX;
    int invertY;
};

constexpr HandleInfo kHandles[8] = {
    {&CRect::left, &CRect::top, 0, 0, 0, 0, 1, 3},       // top-left
    {&CRect::right, &CRect::top, 0, 0, -1, 0, 0, 2},     // top-right
    {&CRect::right, &CRect::bottom, 0, 0, -1, -1, 3, 1}, // bottom-right
    {&CRect::left, &CRect::bottom, 0, 0, 0, -1, 2, 0},   // bottom-left
    {&CRect::left, &CRect::top, 1, 0, 0, 0, 4, 6},       // top
    {&CRect::right, &CRect::top, 0, 1, -1, 0, 7, 5},     // right
    {&CRect::left, &CRect::bottom, 1, 0, 0, -1, 6, 4},   // bottom
    {&CRect::left, &CRect::top, 0, 1, 0, 0, 5, 7},       // left
};

// For a coordinate that a handle moves: the opposite coordinate and the sign of the direction across.
struct Across {
    Coord coord;
    Coord opposite;
    int sign;
};

constexpr Across kAcross[4] = {
    {&CRect::left, &CRect::right, +1},
    {&CRect::top, &CRect::bottom, +1},
    {&CRect::right, &CRect::left, -1},
    {&CRect::bottom, &CRect::top, -1},
};

// The cursor of each normalised hit, and of the area between handles of a hatched tracker (last).
constexpr uint32_t kCursors[10] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS,
                                   IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE,   IDC_SIZEALL,  IDC_SIZEALL};

// Hands the application's events to the tracking loop before any window sees them.
class EventTap : public QObject {
public:
    explicit EventTap(std::function<bool(QEvent*)> handler) : m_handler(std::move(handler)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EventTap() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* ev) override { return m_handler(ev); }

private:
    std::function<bool(QEvent*)> m_handler;
};

} // namespace

// ---- CRectTracker -----------------------------------------------------------------------------------------

CRectTracker::CRectTracker() {
    Construct();
}

CRectTracker::CRectTracker(const CRect& rect, uint32_t nStyle) {
    Construct();
    m_rect = rect;
    m_nStyle = nStyle;
}

CRectTracker::~CRectTracker() = default;

void CRectTracker::Construct() {
    m_nStyle = 0;
    m_nHandleSize = kHandleSize;
    m_sizeMin = CSize(m_nHandleSize * 2, m_nHandleSize * 2);
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    m_bErase = false;
    m_bFinalErase = false;
    m_bAllowInvert = false;
}

void CRectTracker::Draw(CDC* pDC) const {
    if (!pDC)
        return;
    pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);

    CRect rect = m_rect;
    rect.NormalizeRect();

    if (m_nStyle & (dottedLine | solidLine)) {
        if (m_nStyle & dottedLine)
            pDC->SelectObject(CPen(PS_DOT, 0, RGB(0, 0, 0)));
        else
            pDC->SelectStockObject(BLACK_PEN);
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->SetROP2(R2_COPYPEN);
        rect.InflateRect(1, 1); // the line lies one pixel outside the rectangle
        pDC->Rectangle(rect);
    }
    if (m_nStyle & hatchInside) {
        CBrush hatch;
        hatch.CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
        pDC->SelectStockObject(NULL_PEN);
        pDC->SelectObject(hatch);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetROP2(R2_MASKNOTPEN);
        pDC->Rectangle(rect.left + 1, rect.top + 1, rect.right, rect.bottom);
        pDC->SetROP2(R2_COPYPEN);
    }
    if (m_nStyle & hatchedBorder) {
        // Light hatching on black: the inverse of a black hatch on white.
        CBrush hatch;
        hatch.CreateHatchBrush(HS_BDIAGONAL, RGB(255, 255, 255));
        pDC->SelectObject(hatch);
        pDC->SetBkMode(OPAQUE);
        pDC->SetBkColor(RGB(0, 0, 0));
        CRect rectTrue;
        GetTrueRect(&rectTrue);
        pDC->PatBlt(rectTrue.left, rectTrue.top, rectTrue.Width(), rect.top - rectTrue.top, PATCOPY);
        pDC->PatBlt(rectTrue.left, rect.bottom, rectTrue.Width(), rectTrue.bottom - rect.bottom, PATCOPY);
        pDC->PatBlt(rectTrue.left, rect.top, rect.left - rectTrue.left, rect.Height(), PATCOPY);
        pDC->PatBlt(rect.right, rect.top, rectTrue.right - rect.right, rect.Height(), PATCOPY);
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const uint32_t mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (mask & (1u << i)) {
                CRect handle;
                GetHandleRect(i, &handle);
                pDC->FillSolidRect(handle, RGB(0, 0, 0));
            }
        }
    }
    pDC->RestoreDC(-1);
}

void CRectTracker::GetTrueRect(CRect* lpTrueRect) const {
    CRect rect = m_rect;
    rect.NormalizeRect();
    int inflateBy = 0;
    if (m_nStyle & (resizeOutside | hatchedBorder))
        inflateBy += GetHandleSize() - 1;
    if (m_nStyle & (solidLine | dottedLine))
        ++inflateBy;
    rect.InflateRect(inflateBy, inflateBy);
    *lpTrueRect = rect;
}

int CRectTracker::GetHandleSize(const CRect* lpRect) const {
    if (!lpRect)
        lpRect = &m_rect;
    int size = m_nHandleSize;
    if (!(m_nStyle & resizeOutside)) {
        // Handles inside must leave room for each other.
        const int sizeMax = std::min(std::abs(lpRect->Width()), std::abs(lpRect->Height()));
        if (size * 2 > sizeMax)
            size = sizeMax / 2;
    }
    return size;
}

uint32_t CRectTracker::GetHandleMask() const {
    uint32_t mask = 0x0F; // the corners always
    const int size = m_nHandleSize * 3;
    if (std::abs(m_rect.Width()) - size > 4)
        mask |= 0x50; // top and bottom
    if (std::abs(m_rect.Height()) - size > 4)
        mask |= 0xA0; // right and left
    return mask;
}

int CRectTracker::NormalizeHit(int nHandle) const {
    if (nHandle < hitTopLeft || nHandle > hitLeft)
        return nHandle;
    if (m_rect.Width() < 0)
        nHandle = kHandles[nHandle].invertX;
    if (m_rect.Height() < 0)
        nHandle = kHandles[nHandle].invertY;
    return nHandle;
}

void CRectTracker::GetHandleRect(int nHandle, CRect* pHandleRect) const {
    CRect rectT = m_rect;
    rectT.NormalizeRect();
    if (m_nStyle & (solidLine | dottedLine))
        rectT.InflateRect(1, 1);
    // The rectangle was normalised, so the handle is too.
    nHandle = NormalizeHit(nHandle);
    const int size = GetHandleSize();
    if (m_nStyle & resizeOutside)
        rectT.InflateRect(size - 1, size - 1);

    const HandleInfo& info = kHandles[nHandle];
    CRect rect;
    rect.left = rectT.*info.x + size * info.handleX + info.centerX * (rectT.Width() - size) / 2;
    rect.top = rectT.*info.y + size * info.handleY + info.centerY * (rectT.Height() - size) / 2;
    rect.right = rect.left + size;
    rect.bottom = rect.top + size;
    *pHandleRect = rect;
}

int CRectTracker::HitTestHandles(CPoint point) const {
    CRect rect;
    GetTrueRect(&rect);
    if (!rect.PtInRect(point))
        return hitNothing;
    const uint32_t mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
        if (mask & (1u << i)) {
            GetHandleRect(i, &rect);
            if (rect.PtInRect(point))
                return i;
        }
    }
    // Without a hatched border the space around the rectangle between the handles is no hit.
    if (!(m_nStyle & hatchedBorder)) {
        rect = m_rect;
        rect.NormalizeRect();
        if (m_nStyle & (dottedLine | solidLine))
            rect.InflateRect(1, 1);
        if (!rect.PtInRect(point))
            return hitNothing;
    }
    return hitMiddle;
}

int CRectTracker::HitTest(CPoint point) const {
    CRect rectTrue;
    GetTrueRect(&rectTrue);
    if (!rectTrue.PtInRect(point))
        return hitNothing;
    if (m_nStyle & (resizeInside | resizeOutside))
        return HitTestHandles(point);
    return hitMiddle;
}

bool CRectTracker::SetCursor(CWnd* pWnd, uint32_t nHitTest) const {
    if (nHitTest != static_cast<uint32_t>(HTCLIENT) || !pWnd)
        return false;
    // The position of the mouse message being answered, which is where the cursor is.
    CPoint point = GetMessagePos();
    pWnd->ScreenToClient(point);
    int nHandle = HitTestHandles(point);
    if (nHandle < 0)
        return false;
    nHandle = NormalizeHit(nHandle);
    // Between the handles of a hatched border: a move, with its own cursor.
    if (nHandle == hitMiddle && !m_rect.PtInRect(point) && (m_nStyle & hatchedBorder))
        nHandle = 9;
    ::vexa::ui::SetCursor(Resources::Instance().LoadCursor(kCursors[nHandle]));
    return true;
}

void CRectTracker::GetModifyPointers(int nHandle, int32_t** ppx, int32_t** ppy, int32_t* px, int32_t* py) {
    if (nHandle == hitMiddle)
        nHandle = hitTopLeft; // a move drags the top-left corner, the size follows
    *ppx = nullptr;
    *ppy = nullptr;
    if (nHandle < hitTopLeft || nHandle > hitLeft)
        return;
    // A handle that stays itself when an axis is inverted sits in the middle of that axis: it moves nothing
    // there.
    const HandleInfo& info = kHandles[nHandle];
    if (info.invertX != nHandle) {
        *ppx = &(m_rect.*info.x);
        if (px)
            *px = **ppx;
    } else if (px) {
        *px = m_rect.left + std::abs(m_rect.Width()) / 2;
    }
    if (info.invertY != nHandle) {
        *ppy = &(m_rect.*info.y);
        if (py)
            *py = **ppy;
    } else if (py) {
        *py = m_rect.top + std::abs(m_rect.Height()) / 2;
    }
}

void CRectTracker::AdjustRect(int nHandle, CRect* /*lpRect*/) {
    if (nHandle == hitMiddle)
        return;
    int32_t* px = nullptr;
    int32_t* py = nullptr;
    GetModifyPointers(nHandle, &px, &py, nullptr, nullptr);

    // The moved coordinate is put back at the minimum distance from the opposite one, on the side the
    // rectangle points to (an inverted one stays inverted when inverting is allowed).
    auto enforce = [this](int32_t* p, int32_t extent, int32_t minimum) {
        const int32_t absExtent = m_bAllowInvert ? std::abs(extent) : extent;
        if (!p || absExtent >= minimum)
            return;
        const int32_t direction = absExtent != 0 ? extent / absExtent : 1;
        for (const Across& a : kAcross) {
            if (&(m_rect.*a.coord) == p) {
                *p = m_rect.*a.opposite + direction * minimum * -a.sign;
                return;
            }
        }
    };
    enforce(px, m_rect.Width(), m_sizeMin.cx);
    enforce(py, m_rect.Height(), m_sizeMin.cy);
}

void CRectTracker::OnChangedRect(const CRect& /*rectOld*/) {}

void CRectTracker::DrawTrackerRect(const CRect* lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd) {
    if (!lpRect || !pDC)
        return;
    CRect rect = *lpRect;
    rect.NormalizeRect();
    if (pWndClipTo && pWnd) {
        pWnd->ClientToScreen(rect);
        pWndClipTo->ScreenToClient(rect);
    }
    CSize size(0, 0);
    if (!m_bFinalErase) {
        if (m_nStyle & hatchedBorder) {
            size.cx = size.cy = std::max(1, GetHandleSize(&rect) - 1);
            rect.InflateRect(size.cx, size.cy);
        } else {
            size = CSize(kBorder, kBorder);
        }
    }
    // An erase alone draws nothing: the next drawing moves the band from the last rectangle in one step.
    if (m_bFinalErase || !m_bErase)
        pDC->DrawDragRect(&rect, size, &m_rectLast, m_sizeLast);
    m_rectLast = rect;
    m_sizeLast = size;
}

bool CRectTracker::Track(CWnd* pWnd, CPoint point, bool bAllowInvert, CWnd* pWndClipTo) {
    const int nHandle = HitTestHandles(point);
    if (nHandle < 0)
        return false;
    m_bAllowInvert = bAllowInvert;
    return TrackHandle(nHandle, pWnd, point, pWndClipTo);
}

bool CRectTracker::TrackRubberBand(CWnd* pWnd, CPoint point, bool bAllowInvert) {
    m_bAllowInvert = bAllowInvert;
    m_rect.SetRect(point.x, point.y, point.x, point.y);
    return TrackHandle(hitBottomRight, pWnd, point, nullptr);
}

bool CRectTracker::TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo) {
    if (CWnd::GetCapture() || !pWnd || !pWnd->IsWindow() || !QCoreApplication::instance())
        return false;
    if (nHandle < hitTopLeft || nHandle > hitMiddle)
        return false;

    const int32_t width = m_rect.Width();
    const int32_t height = m_rect.Height();
    pWnd->SetCapture();
    pWnd->UpdateWindow();
    if (pWndClipTo)
        pWndClipTo->UpdateWindow();
    const CRect rectSave = m_rect;

    int32_t* px = nullptr;
    int32_t* py = nullptr;
    int32_t xDiff = 0;
    int32_t yDiff = 0;
    GetModifyPointers(nHandle, &px, &py, &xDiff, &yDiff);
    xDiff = point.x - xDiff;
    yDiff = point.y - yDiff;

    // The window may go away inside the loop; its handle tells.
    const WndHandle handle = pWnd->GetSafeHwnd();
    auto holdsCapture = [&] { return CWnd::FromHandle(handle) == pWnd && CWnd::GetCapture() == pWnd; };

    bool moved = false;
    bool finished = false;
    {
        DragSurface surface(pWndClipTo ? pWndClipTo : pWnd);
        CDC* dc = surface.GetDC();

        auto step = [&](CPoint at, bool release) {
            const CRect rectOld = m_rect;
            if (px)
                *px = at.x - xDiff;
            if (py)
                *py = at.y - yDiff;
            if (nHandle == hitMiddle) {
                m_rect.right = m_rect.left + width;
                m_rect.bottom = m_rect.top + height;
            }
            AdjustRect(nHandle, &m_rect);

            m_bFinalErase = release;
            if (!rectOld.EqualRect(m_rect) || m_bFinalErase) {
                if (moved) {
                    m_bErase = true;
                    DrawTrackerRect(&rectOld, pWndClipTo, dc, pWnd);
                }
                OnChangedRect(rectOld);
                if (!release)
                    moved = true;
            }
            if (m_bFinalErase) {
                finished = true;
            } else if (!rectOld.EqualRect(m_rect)) {
                m_bErase = false;
                DrawTrackerRect(&m_rect, pWndClipTo, dc, pWnd);
            }
            surface.Flush();
        };
        auto cancel = [&] {
            if (moved) {
                m_bErase = m_bFinalErase = true;
                DrawTrackerRect(&m_rect, pWndClipTo, dc, pWnd);
                surface.Flush();
            }
            m_rect = rectSave;
            finished = true;
        };

        EventTap tap([&](QEvent* ev) -> bool {
            if (finished)
                return false;
            if (!holdsCapture()) {
                finished = true;
                return false;
            }
            switch (ev->type()) {
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease: {
                auto* me = static_cast<QMouseEvent*>(ev);
                if (ev->type() == QEvent::MouseButtonRelease && me->button() != Qt::LeftButton)
                    return false;
                NoteInputState(me->buttons(), me->modifiers());
                NoteMousePos(me->globalPosition().toPoint());
                const QPoint p = pWnd->GetWidget()->mapFromGlobal(me->globalPosition().toPoint());
                step(CPoint(p.x(), p.y()), ev->type() == QEvent::MouseButtonRelease);
                return true;
            }
            case QEvent::MouseButtonPress: {
                auto* me = static_cast<QMouseEvent*>(ev);
                if (me->button() != Qt::RightButton)
                    return false;
                NoteInputState(me->buttons(), me->modifiers());
                cancel();
                return true;
            }
            case QEvent::ShortcutOverride:
                // Claimed, so no shortcut acts on the key: it comes as a key press and is swallowed there.
                ev->accept();
                return true;
            case QEvent::KeyPress: {
                // Keys other than Escape are swallowed: they must not act behind the band.
                auto* ke = static_cast<QKeyEvent*>(ev);
                NoteModifiers(ke->modifiers());
                if (ke->key() == Qt::Key_Escape)
                    cancel();
                return true;
            }
            default:
                return false;
            }
        });
        PumpMessagesUntil([&] { return finished || !holdsCapture(); });
    }

    // Only our own capture is released; a window that took it over keeps it.
    if (holdsCapture())
        CWnd::ReleaseCapture();
    if (!moved)
        m_rect = rectSave;
    m_bFinalErase = false;
    m_bErase = false;
    return !rectSave.EqualRect(m_rect);
}

} // namespace vexa::ui
