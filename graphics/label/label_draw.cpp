// Drawing a label: its text at the zoom, turned along its link, over its background.
#include "graphics/comp/comp_bitmaps.h"
#include "graphics/comp/component_page.h"
#include "graphics/drawing/draw_functions.h"
#include "graphics/drawtool/global_color.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/label_page.h"
#include "graphics/label/label_pass_list.h"
#include "platform/ui/gdi/brush.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/font.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/gdi/pen.h"

#include <algorithm>
#include <cstdlib>

using vexa::ui::CDC;
using vexa::ui::COLORREF;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

constexpr COLORREF kAlarmFill = 0x000000FF;
constexpr COLORREF kDisabledText = 0x00C0C0C0;
constexpr COLORREF kMarkInner = 0x00A0FFFF;
constexpr COLORREF kMarkOuter = 0x0064A0A0;

// Only the four single flags have a colour. A combination such as 3 falls to the default, and
// CLR_INVALID makes DrawPlaced keep the label's own colour.
COLORREF DynamicColor(int flag) {
    const auto& colors = GlobalColor();
    switch (flag) {
    case 1:
        return colors.labelColor1;
    case 2:
        return colors.labelColor2;
    case 4:
        return colors.labelColor3;
    case 8:
        return colors.labelColor4;
    default:
        return vexa::ui::CLR_INVALID;
    }
}

} // namespace

// Copies what PlaceForDraw may change on the label: the search writes the polygon, offset, angle
// and zoom-1 rectangle, the text checks write alarm and visibility. Anything new that a pass
// writes must be added here and in SetPassState, or a restored state would be a mixture.
CCompLabel::PassState CCompLabel::GetPassState() const {
    PassState state;
    state.bound = m_boundRect.GetPlacement();
    state.xOffset = m_xOffset;
    state.radian = GetRadian();
    state.rect = CDrawObject::GetNormalRect(1.0);
    state.drawn = HasBeenDrawn();
    state.alarm = m_alarm;
    state.visible = IsVisible();
    return state;
}

// Angle and visibility go through their setters only when they differ; the other five values are
// written back unconditionally.
void CCompLabel::SetPassState(const PassState& state) {
    m_boundRect.SetPlacement(state.bound);
    m_xOffset = state.xOffset;
    if (GetRadian() != state.radian)
        SetRadian(state.radian); // a pass's angle, already normalised
    CDrawObject::SetNormalRect(state.rect);
    SetDrawnState(state.drawn);
    m_alarm = state.alarm;
    if (IsVisible() != state.visible)
        SetVisible(state.visible);
}

void CCompLabel::OnDraw(CDC* dc, double zoom, short mode) {
    DrawPlaced(dc, zoom, mode, PlaceForDraw(dc, zoom, mode));
}

// The stage of the result tells DrawPlaced how far to go: at 0 it returns at once, at 1 it sets
// only the context's background mode and text colour, at 2 it draws. An early return hands back
// the stage reached so far, though the label's own state may already have changed.
CCompLabel::DrawPlace CCompLabel::PlaceForDraw(CDC* dc, double zoom, short mode) {
    DrawPlace place;
    CNetMap* map = GetNetMap();
    if (!dc || !map || (IsBGPHighLightLabel() && label_page::IsMonitoring(*map)))
        return place;
    // Cleared before the checks that may skip the label, so that a mark from an earlier pass does
    // not survive: on a page with intelligent zoom IsPointIn accepts only drawn labels.
    SetDrawnState(false);
    const bool printing = dc->IsPrinting();
    const bool intelligent = component_page::IsIntelligentZoom(*map);
    // On a printer an intelligent page shows only labels whose polygon is already valid, so the
    // searches further down run for other contexts only.
    if (IsDeleted() || !IsVisible() || ZoomPercent(zoom) < 30 ||
        (printing && intelligent && !m_boundRect.IsValid()))
        return place;
    // The font shrinks with the zoom but does not grow past zoom 1. A height of -12 gives -5 at
    // zoom 0.4, which is dropped, and -6 at zoom 0.5, which is kept.
    if (std::abs(RoundToInt(m_font.lfHeight * std::min(zoom, 1.0))) < 6)
        return place;
    if (mode == Code(DrawMode::Outline)) {
        place.stage = 2;
        place.outline = true;
        return place;
    }
    const std::string text = ShortenPortChannel(m_showAlias ? m_alias : m_value);
    if (text.empty())
        return place;
    if (m_valueType == 9)
        m_alarm = text.front() != ' ';
    if (m_valueType == 28) {
        if (text == "[In]") {
            // Hiding outlasts this call: the next one stops at the IsVisible check unless the
            // visibility is set again, for instance by SetPassState.
            SetVisible(0);
            label_page::NoteChange(*map);
            return place;
        }
        m_alarm = text.find("error(s)") != std::string::npos;
    }

    CRect r;
    if (intelligent && !m_boundRect.IsValid() && !IsUnderIconLabel()) {
        if (m_boundRect.GetComputedFlag())
            return place; // its search in this pass has failed
        // InitCalcRect overwrites the zero anchor, angle and distance. The fraction is how far
        // along the visible link the label starts: on 200 pixels type 13 starts at 80 and the
        // others at 10.
        r = ReCalcRect(dc, CPoint(), 0, m_yPosType, 0, m_valueType == 13 ? 0.4f : 0.05f, zoom, printing,
                       &place);
    } else {
        r = GetNormalRect(zoom, printing);
    }
    // The colours are set before the search, whether or not it finds a place.
    place.stage = 1;

    // To the nearest tenth: 2699 would read the other way along a vertical line.
    const int t = AngleTenths(GetRadian());
    const CPoint centre((r.left + r.right + 1) / 2, (r.top + r.bottom + 1) / 2);
    const float angle = GetRadian();
    CPoint tl = RotatePoint(angle, centre, CPoint(r.left, r.top));
    CPoint tr = RotatePoint(angle, centre, CPoint(r.right, r.top));
    CPoint bl = RotatePoint(angle, centre, CPoint(r.left, r.bottom));
    CPoint br = RotatePoint(angle, centre, CPoint(r.right, r.bottom));
    int drawAngle = t;
    // From 900 to 2699 tenths the text would stand on its head, so it is turned by half a circle:
    // 1200 becomes 3000 and 2000 becomes 200. Each corner swaps with its opposite, which makes tl
    // the corner where the turned text begins.
    if (t >= 900 && t < 2700) {
        drawAngle = t < 1800 ? t + 1800 : t - 1800;
        std::swap(tl, br);
        std::swap(tr, bl);
    }
    const CPoint origin = tl;

    if (intelligent && !m_fixed && !m_boundRect.IsValid()) {
        label_page::NoteLabelPlacing(*map, *this);
        // The search starts from this box, which goes in as not valid; FindBestDrawnRect marks it
        // valid once it is clear of the earlier labels.
        m_boundRect = CCommonRect(tl, tr, bl, br, false);
        NoteStateChange();
        CLabelPassList& drawn = label_page::GetLabelsToDrawn(*map);
        if (!FindBestDrawnRect(zoom, drawn))
            return place;
        const auto truncated = [](const CDPoint& p) {
            return CPoint(TruncateToInt(p.x), TruncateToInt(p.y));
        };
        m_boundRect.SetRect(truncated(m_boundRect.TopLeft()), truncated(m_boundRect.TopRight()),
                            truncated(m_boundRect.BottomLeft()), truncated(m_boundRect.BottomRight()), true);
        if (!IsDeviceLabel() && !IsIpSlaLabel() && component_page::GetLinkLineOfLabel(*map, this, nullptr)) {
            // Carries the place found at this zoom back to the zoom-1 rectangle. At zoom 0.5, with
            // the own centre at x 200 and the placed centre at 110, the shift is (110 - 100) / 0.5
            // = 20 page units.
            const CDPoint c = m_boundRect.CenterPoint();
            const CPoint own = GetNormalRect(1.0).CenterPoint();
            const CRect before = GetNormalRect(1.0);
            CRect moved = before;
            moved.OffsetRect(TruncateToInt((c.x - zoom * own.x) / zoom),
                             TruncateToInt((c.y - zoom * own.y) / zoom));
            CDrawObject::SetNormalRect(moved);
            // A label that moved changes what the next pass lists and places.
            if (GetNormalRect(1.0) != before)
                label_page::NoteChange(*map);
        }
    }
    place.box = r;
    place.start = intelligent && !m_fixed && m_boundRect.IsValid()
                      ? CPoint(TruncateToInt(m_boundRect.TopLeft().x), TruncateToInt(m_boundRect.TopLeft().y))
                      : origin;
    place.tenths = drawAngle;
    place.stage = 2;
    return place;
}

// Works from a finished placement and does no search. The drawn state is set only on the paths
// that paint; stages 0 and 1 leave it as it was.
void CCompLabel::DrawPlaced(CDC* dc, double zoom, short mode, const DrawPlace& place, bool again) {
    if (place.stage == 0)
        return;
    if (place.outline) {
        CCompBase::OnDraw(dc, zoom, mode);
        SetDrawnState(true);
        return;
    }
    if (again && place.measured) {
        // Measuring selects the font and puts the previous one back.
        const vexa::ui::CFont previous = dc->SelectObject(vexa::ui::CFont(place.measureFont));
        dc->SelectObject(previous);
    }
    dc->SetBkMode(vexa::ui::TRANSPARENT);
    COLORREF textColor = m_valueColor;
    if (mode == Code(DrawMode::Print))
        textColor = 0;
    else if (COLORREF dynamic = DynamicColor(m_dynaFlag); dynamic != vexa::ui::CLR_INVALID)
        textColor = dynamic;
    dc->SetTextColor(textColor);
    if (place.stage == 1)
        return;
    CNetMap* map = GetNetMap();
    std::string text = ShortenPortChannel(m_showAlias ? m_alias : m_value);
    const CRect& r = place.box;

    vexa::ui::Graphics graphics(dc);
    graphics.SetTextRenderingHint(vexa::ui::TextRenderingHintAntiAlias);
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    // Shift before turn: the text is laid out from (0, 0), turned about that corner and then moved
    // to start. GDI+ turns clockwise in degrees while the tenths count the other way, so 3000
    // becomes -300.
    graphics.TranslateTransform(static_cast<float>(place.start.x), static_cast<float>(place.start.y));
    graphics.RotateTransform(-place.tenths / 10.0f);
    vexa::ui::LOGFONT font = m_font;
    font.lfHeight = RoundToInt(font.lfHeight * std::min(zoom, 1.0));
    const vexa::ui::Font gdiFont(dc, &font);

    COLORREF ink = m_valueColor;
    // The state bit wins over the alarm for the text only; the background below still takes the
    // alarm fill.
    if (GetState() & 0x40)
        ink = kDisabledText;
    else if (IsAlarm())
        ink = 0x00FFFFFF;
    if (m_valueType == 13 && (m_proxyPingDirection == 1 || m_proxyPingDirection == 2))
        text += m_proxyPingDirection == 1 ? "-->" : "<--";

    const CRect own = GetNormalRect(1.0);
    // The smaller of the two widths counts: 60 at the zoom and 50 at zoom 1 give 50, or 52 in
    // alarm.
    const float w = static_cast<float>(std::min(r.Width(), own.Width()) + (IsAlarm() ? 2 : 0));
    const float h = static_cast<float>(std::min(r.Height(), own.Height()));
    const COLORREF fill = IsAlarm() ? kAlarmFill : m_fillColor;
    const vexa::ui::SolidBrush back(vexa::ui::Color::FromCOLORREF(fill, m_transparence ? 0 : 255));
    graphics.FillRectangle(&back, 0.0f, 0.0f, w, h);
    const vexa::ui::SolidBrush brush(vexa::ui::Color::FromCOLORREF(ink));
    graphics.DrawString(text, &gdiFont, vexa::ui::PointF(0, 0), &brush);

    if (m_mark) {
        CRect frame = r;
        frame.InflateRect(1, 1);
        const vexa::ui::CPen inner(vexa::ui::PS_SOLID, 1, kMarkInner);
        const vexa::ui::CPen outer(vexa::ui::PS_SOLID, 1, kMarkOuter);
        const vexa::ui::CPen oldPen = dc->SelectObject(inner);
        // Without the null brush Rectangle would fill the frame and cover the text just drawn.
        dc->SelectStockObject(vexa::ui::NULL_BRUSH);
        dc->Rectangle(frame);
        frame.InflateRect(1, 1);
        dc->SelectObject(outer);
        dc->Rectangle(frame);
        dc->SelectObject(oldPen);
    }
    // The badge of a device whose data changed since the page was stored. The page's view context already
    // carries the scroll offset, so the polygon's own coordinates land where the window shows the label.
    if (IsDeviceNameLabel(true) && component_page::GetParentWnd(*map) &&
        label_page::IsDeviceInfoChanged(*map, GetDeviceNameEx())) {
        // A label the pass placed carries its place in its polygon; any other is drawn at its box.
        const CPoint at = m_boundRect.IsValid() ? CPoint(TruncateToInt(m_boundRect.CenterPoint().x),
                                                         TruncateToInt(m_boundRect.BottomRight().y))
                                                : CPoint((r.left + r.right) / 2, r.bottom);
        DrawBitmap(IDB_CHECK_MARK_2, dc, at, 0, true, 0x00FFFFFF);
    }
    SetDrawnState(true);
}
