/*
 * Turns mouse input into a zoom or into repeated part actions. DoMouseMove finds the part under
 * the mouse, and DoButtonDown acts on that stored part, so a move must come before a press. Plus,
 * minus and track change the zoom and report it at once; a thumb drag changes it on each move but
 * reports it at release. Parts 1 to 4 run on a timer that TimerProc stops and starts anew. The
 * part rectangles are kept in the owner's client coordinates, and Draw moves the thumb's rectangle
 * to match the zoom.
 */
#include "guitoolkit/controls/bmp_zoom_bar.h"

#include "guitoolkit/controls/control_resources.h"
#include "guitoolkit/controls/trans_bmp.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/timer_manager.h"
#include "platform/ui/wnd/wnd.h"

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Steps such as 0.1 are not exact in binary, so repeated adding can miss a limit by a tiny amount;
// a difference this small counts as equal.
constexpr double kTolerance = 0.00001;
constexpr uint32_t kFirstRepeatMs = 1;
constexpr uint32_t kRepeatMs = 20;
constexpr int kThumb = BZB_THUMB - 1; // index of the thumb's rectangle

// +1 when x lies above y by more than the tolerance, -1 below it, else 0.
int Compare(double x, double y) {
    const double d = x - y;
    return d > kTolerance ? 1 : d < -kTolerance ? -1 : 0;
}

} // namespace

CBmpZoomBar::CBmpZoomBar()
    : m_pBarBmp(std::make_unique<CTransBmp>()), m_pThumbBmp(std::make_unique<CTransBmp>()) {}

CBmpZoomBar::~CBmpZoomBar() {
    if (m_nTimer)
        vexa::ui::TimerManager::Instance().KillCallbackTimer(m_nTimer);
}

int CBmpZoomBar::LoadBitmap(uint32_t barId, uint32_t thumbId) {
    m_pBarBmp = std::make_unique<CTransBmp>();
    m_pThumbBmp = std::make_unique<CTransBmp>();
    m_pBarBmp->LoadBitmap(barId);
    m_pThumbBmp->LoadBitmap(thumbId);
    // Only the size matters here: the thumb waits at the bar's corner until Draw puts it on the
    // track.
    m_rects[kThumb] = CRect(0, 0, m_pThumbBmp->GetWidth(), m_pThumbBmp->GetHeight());
    m_rects[kThumb].OffsetRect(m_ptBar);
    return 1;
}

// Parts count from 1 and the array from 0. The thumb is left out because Draw works out its
// rectangle from the track.
CRect* CBmpZoomBar::GetPosRect(enumBmpZoomBarPos part) {
    return part >= BZB_REPEAT1 && part <= BZB_TRACK ? &m_rects[part - 1] : nullptr;
}

void CBmpZoomBar::SetRect(enumBmpZoomBarPos part, CRect rect) {
    if (CRect* r = GetPosRect(part)) {
        *r = rect;
        r->OffsetRect(m_ptBar);
    }
}

void CBmpZoomBar::SetBarPos(CPoint point) {
    for (CRect& r : m_rects) {
        // Taking off the old position before adding the new one keeps each rectangle's offset
        // within the bar, however often the bar is moved.
        r.OffsetRect(-m_ptBar.x, -m_ptBar.y);
        r.OffsetRect(point);
    }
    m_ptBar = point;
}

void CBmpZoomBar::SetRange(double maximum, double minimum, double step, double normal) {
    m_dMaxZoom = maximum;
    m_dMinZoom = minimum;
    m_dZoomStep = step;
    m_dNormalZoom = normal;
    if (Compare(m_dCurZoom, maximum) > 0)
        m_dCurZoom = maximum;
    if (Compare(m_dCurZoom, minimum) < 0)
        m_dCurZoom = minimum;
}

void CBmpZoomBar::SetZoom(double zoom) {
    m_dCurZoom = zoom;
    DoInvalidate();
}

bool CBmpZoomBar::DoInvalidate() {
    if (!m_pOwnerWnd || !m_pBarBmp)
        return false;
    const CRect area(m_ptBar, vexa::ui::CSize(m_pBarBmp->GetWidth(), m_pBarBmp->GetHeight()));
    m_pOwnerWnd->InvalidateRect(&area, true);
    return true;
}

// Distance in pixels from the bottom of the track. With the default range and a length of 100,
// zoom 1.3 gives 0.3 / 0.6 * 50 + 50 = 75; the maximum gives 100 and the minimum 0.
int CBmpZoomBar::GetPosFromZoom(int length, double zoom) const {
    const int half = length / 2;
    if (zoom > m_dNormalZoom)
        return int((zoom - m_dNormalZoom) / (m_dMaxZoom - m_dNormalZoom) * half + half);
    if (zoom < m_dNormalZoom)
        return int((zoom - m_dMinZoom) / (m_dNormalZoom - m_dMinZoom) * half);
    return half;
}

double CBmpZoomBar::GetZoomFromPos(int length, int position) const {
    const int half = length / 2;
    if (position > half)
        return m_dNormalZoom + double(position - half) / half * (m_dMaxZoom - m_dNormalZoom);
    if (position < half)
        return m_dMinZoom + double(position) / half * (m_dNormalZoom - m_dMinZoom);
    return m_dNormalZoom;
}

// Rows grow downwards but positions grow upwards, so the row is measured from the bottom: with the
// bottom at 120 and a height of 100, row 45 is position 75.
double CBmpZoomBar::ZoomAtRow(int y) const {
    const CRect& track = m_rects[BZB_TRACK - 1];
    return GetZoomFromPos(track.Height(), track.bottom - y);
}

bool CBmpZoomBar::Draw(vexa::ui::CDC* dc, int dx, int dy) {
    m_pBarBmp->DrawTrans(dc, m_ptBar.x + dx, m_ptBar.y + dy);
    const CRect& track = m_rects[BZB_TRACK - 1];
    const int position = GetPosFromZoom(track.Height(), m_dCurZoom);
    const int thumbHeight = m_pThumbBmp->GetHeight();
    CRect& thumb = m_rects[kThumb];
    // Centres the thumb on the position: bottom 120, position 75 and a thumb 10 high give a top of
    // 40. The rectangle stored here is also the one DoMouseMove tests, so the thumb is hit where
    // it was last drawn; dx and dy move only the pixels.
    thumb.top = track.bottom - position - thumbHeight / 2;
    thumb.bottom = thumb.top + thumbHeight;
    thumb.left = track.left;
    thumb.right = track.right;
    m_pThumbBmp->DrawTrans(dc, thumb.left + dx, thumb.top + dy);
    return true;
}

bool CBmpZoomBar::DoMouseMove(CPoint point) {
    if (m_nPressedPart == BZB_THUMB && m_bButtonDown) {
        const CRect& track = m_rects[BZB_TRACK - 1];
        // Beyond the ends of the track the drag holds its last zoom. The hovered part is not
        // updated during a drag either.
        if (point.y > track.bottom || point.y < track.top)
            return false;
        m_dCurZoom = ZoomAtRow(point.y);
        DoInvalidate();
        return true;
    }
    // The thumb (9) is tested before plus, minus and track, because it lies over the track and
    // would otherwise be taken for it.
    static constexpr int kOrder[] = {1, 2, 3, 4, 5, 9, 6, 7, 8};
    m_nHoverPart = 0;
    for (int part : kOrder)
        if (m_rects[part - 1].PtInRect(point)) {
            m_nHoverPart = part;
            break;
        }
    return m_nHoverPart != 0;
}

void CBmpZoomBar::Capture() {
    if (m_pOwnerWnd && vexa::ui::CWnd::GetCapture() != m_pOwnerWnd) {
        m_pOwnerWnd->SetCapture();
        // Remembers that the bar itself took the capture, so DoButtonUp does not release one the
        // owner already held.
        m_bCaptured = true;
    }
}

void CBmpZoomBar::Report() {
    if (m_pAction)
        m_pAction->OnSetZoom(m_dCurZoom);
}

bool CBmpZoomBar::DoButtonDown(CPoint point) {
    m_bButtonDown = true;
    switch (m_nHoverPart) {
    case BZB_REPEAT1:
    case BZB_REPEAT2:
    case BZB_REPEAT3:
    case BZB_REPEAT4:
        StartRepeat(kFirstRepeatMs);
        Capture();
        m_nPressedPart = m_nHoverPart;
        return true;
    case BZB_THUMB:
        Capture();
        m_nPressedPart = BZB_THUMB;
        return true;
    // Plus, minus and track finish their work at the press and leave m_nPressedPart alone, so the
    // release that follows has nothing to do for them. A step past the limit stops there: 1.55 +
    // 0.1 becomes 1.6.
    case BZB_PLUS:
        m_dCurZoom += m_dZoomStep;
        if (Compare(m_dCurZoom, m_dMaxZoom) > 0)
            m_dCurZoom = m_dMaxZoom;
        DoInvalidate();
        Report();
        return true;
    case BZB_MINUS:
        m_dCurZoom -= m_dZoomStep;
        if (Compare(m_dCurZoom, m_dMinZoom) < 0)
            m_dCurZoom = m_dMinZoom;
        DoInvalidate();
        Report();
        return true;
    case BZB_TRACK:
        m_dCurZoom = ZoomAtRow(point.y);
        DoInvalidate();
        Report();
        return true;
    default:
        return false;
    }
}

bool CBmpZoomBar::DoButtonUp(CPoint /*point*/) {
    m_bButtonDown = false;
    if (m_bCaptured && m_pOwnerWnd && vexa::ui::CWnd::GetCapture() == m_pOwnerWnd)
        vexa::ui::CWnd::ReleaseCapture();
    m_bCaptured = false;
    // The thumb started no timer, so its release only reports the zoom the drag has reached.
    if (m_nPressedPart == BZB_THUMB) {
        Report();
        m_nPressedPart = 0;
        return true;
    }
    if (m_nPressedPart != 0) {
        m_nPressedPart = 0;
        StopRepeat(m_nTimer);
        return true;
    }
    return false;
}

// A double-click message takes the place of the second press, so it is treated as one; otherwise
// fast clicking on plus or minus would lose every other step.
bool CBmpZoomBar::DoButtonDbClick(CPoint point) {
    if (m_nHoverPart != BZB_PLUS && m_nHoverPart != BZB_MINUS)
        return false;
    DoButtonDown(point);
    return true;
}

bool CBmpZoomBar::DoSetCursor() {
    if (m_nHoverPart < BZB_REPEAT1 || m_nHoverPart > BZB_THUMB)
        return false;
    vexa::ui::SetCursor(vexa::ui::Resources::Instance().LoadCursor(IDC_ZOOM_BAR_HAND));
    return true;
}

bool CBmpZoomBar::GetRect(CRect& rect) {
    if (!m_pBarBmp || m_pBarBmp->IsNull())
        return false;
    rect = CRect(0, 0, m_pBarBmp->GetWidth() - 1, m_pBarBmp->GetHeight() - 1);
    return true;
}

bool CBmpZoomBar::GetRgn(vexa::ui::CRgn& region) {
    CRect bounds;
    if (!GetRect(bounds))
        return false;
    // The rectangle less every pixel of the key colour (the top-left pixel's), built row by row from the
    // runs of other pixels.
    const QImage pixels = m_pBarBmp->Image().convertToFormat(QImage::Format_RGB32);
    const QRgb key = pixels.pixel(0, 0) & 0xFFFFFF;
    QRegion shape;
    for (int y = bounds.top; y < bounds.bottom && y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        // Each pass skips key pixels and then takes one run of others: in a row K K x x x K the
        // run starts at 2 and is 3 wide. A row of key pixels alone adds nothing.
        int x = bounds.left;
        while (x < bounds.right) {
            while (x < bounds.right && (line[x] & 0xFFFFFF) == key)
                ++x;
            const int start = x;
            while (x < bounds.right && (line[x] & 0xFFFFFF) != key)
                ++x;
            if (x > start)
                shape += QRect(start, y, x - start, 1);
        }
    }
    region.DeleteObject();
    region.Region() = shape;
    return true;
}

void CBmpZoomBar::StartRepeat(uint32_t elapseMs) {
    // One repeat at a time: a press whose release never came leaves its repeat running, and only the
    // latest identifier is kept to stop it.
    StopRepeat(m_nTimer);
    const uint32_t id = vexa::ui::TimerManager::Instance().SetCallbackTimer(
        elapseMs, [this](uint32_t fired) { TimerProc(fired); });
    if (id)
        m_nTimer = id;
}

void CBmpZoomBar::StopRepeat(uint32_t id) {
    if (id)
        vexa::ui::TimerManager::Instance().KillCallbackTimer(id);
}

// Killing the timer that fired and starting another moves the repeat from its first 1 ms delay to
// the 20 ms pace. A release sets the pressed part to 0, so a late tick with the mouse still on a
// part ends here too.
void CBmpZoomBar::TimerProc(uint32_t id) {
    StopRepeat(id);
    // Leaving the part ends the repeat for this press; coming back does not restart it.
    if (m_nHoverPart != m_nPressedPart)
        return;
    if (m_pAction)
        m_pAction->OnPartAction(m_nHoverPart);
    StartRepeat(kRepeatMs);
}
