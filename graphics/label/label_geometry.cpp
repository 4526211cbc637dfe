// Where a label is and how big: measuring its text, placing it along a direction, its rectangle at a zoom,
// moving and hitting it.
#include "graphics/comp/component_page.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/label_page.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/scroll_view.h"
#include "platform/ui/wnd/wnd.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;
using vexa::ui::CWnd;
using vexa::ui::LOGFONT;

namespace {

// A measuring context of the window, or of no window at all (measures alike: text metrics follow the
// font's pixel size only); handed back when it goes.
class MeasuringDC {
public:
    explicit MeasuringDC(CWnd* wnd) : m_wnd(wnd), m_dc(wnd ? wnd->GetDC() : new CDC()) {}
    ~MeasuringDC() {
        if (m_wnd)
            m_wnd->ReleaseDC(m_dc);
        else
            delete m_dc;
    }
    // A copy would release or delete the same context twice.
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;
    CDC* Get() const { return m_dc; }

private:
    CWnd* m_wnd;
    CDC* m_dc;
};

// Text measures already taken, by font, text, the context's window and viewport extents and its
// resolution. Bounded: a full memo starts over.
class MeasureKey {
public:
    // Keys are compared as raw bytes, hence the assertion: padding in LOGFONT could make equal
    // fonts differ. The font and the five numbers have a fixed size and the text comes last, so no
    // separators are needed to keep two keys apart.
    MeasureKey(const LOGFONT& font, const std::string& text, CSize windowExt, CSize viewportExt, int dpi) {
        static_assert(std::has_unique_object_representations_v<LOGFONT>);
        const int32_t scale[5] = {windowExt.cx, windowExt.cy, viewportExt.cx, viewportExt.cy, dpi};
        m_bytes.reserve(sizeof font + sizeof scale + text.size());
        m_bytes.append(reinterpret_cast<const char*>(&font), sizeof font);
        m_bytes.append(reinterpret_cast<const char*>(scale), sizeof scale);
        m_bytes += text;
    }
    bool operator==(const MeasureKey&) const = default;
    std::size_t Hash() const { return std::hash<std::string>()(m_bytes); }

private:
    std::string m_bytes;
};

class MeasureCache {
public:
    // The pointer holds only until the next Keep, which may clear the map; MeasureText copies the
    // size at once.
    const CSize* Find(const MeasureKey& key) const {
        const auto it = m_sizes.find(key);
        return it == m_sizes.end() ? nullptr : &it->second;
    }
    void Keep(MeasureKey key, CSize size) {
        if (m_sizes.size() >= kLimit)
            m_sizes.clear();
        m_sizes.emplace(std::move(key), size);
    }

private:
    struct KeyHash {
        std::size_t operator()(const MeasureKey& key) const { return key.Hash(); }
    };
    static constexpr std::size_t kLimit = 1 << 15;
    std::unordered_map<MeasureKey, CSize, KeyHash> m_sizes;
};

MeasureCache& MeasureMemo() {
    thread_local MeasureCache memo;
    return memo;
}

bool IsLayer2Page(const CNetMap* map) {
    return map && component_page::GetNetMapType(*map) == Code(PageType::Layer2);
}

} // namespace

// ---- measuring

std::string CCompLabel::ShortenPortChannel(const std::string& text) {
    static constexpr std::string_view kLong = "p-channel";
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    // "p-channel12" becomes "po12". The append after the loop copies what follows the last match,
    // which is the whole text when nothing matched.
    for (std::size_t at = text.find(kLong); at != std::string::npos; at = text.find(kLong, from)) {
        out.append(text, from, at - from);
        out += "po";
        from = at + kLong.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

// Type 13 is measured with an arrow whatever its direction, so that the box has room for the one
// DrawPlaced may add.
std::string CCompLabel::GetMeasureText() const {
    std::string text = m_showAlias ? m_alias : m_value;
    if (m_valueType == 13)
        text += "-->";
    return ShortenPortChannel(text);
}

// The width is the text extent plus overhangs plus a fifteenth in whole units, so 100 becomes 106.
// Unless bare, two trailing spaces are measured along as padding. The previous font is selected
// again on both ways out.
CSize CCompLabel::MeasureText(CDC* dc, const LOGFONT& font, const std::string& text, bool bare) const {
    const std::string measured = bare ? text : text + "  ";
    const vexa::ui::CFont previous = dc->SelectObject(vexa::ui::CFont(font));
    // Measuring shapes the text, which the label passes would otherwise pay for every label on every paint;
    // a measure depends only on the font, the text and the context's scaling.
    MeasureKey key(font, measured, dc->GetWindowExt(), dc->GetViewportExt(),
                   dc->GetDeviceCaps(vexa::ui::LOGPIXELSY));
    if (const CSize* known = MeasureMemo().Find(key)) {
        dc->SelectObject(previous);
        return *known;
    }
    CSize size = dc->GetTextExtent(measured);
    // Characters that lean past their advance widen the box by their overhang.
    std::u32string wide;
    // Decodes UTF-8, because the widths are asked for by code point. The mask keeps the payload
    // bits of the lead byte: C3 A9 gives 3 << 6 | 0x29 = 0xE9. The inner loop also checks the end
    // of the text, so a cut-off sequence is not read past it.
    for (std::size_t i = 0; i < measured.size();) {
        const unsigned char lead = static_cast<unsigned char>(measured[i]);
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < measured.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(measured[i + k]) & 0x3F);
        wide.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    for (char32_t c : wide) {
        vexa::ui::ABC abc;
        if (dc->GetCharABCWidths(c, c, &abc) && abc.abcC < 0)
            size.cx -= abc.abcC;
    }
    dc->SelectObject(previous);
    size.cx += size.cx / 15;
    MeasureMemo().Keep(std::move(key), size);
    return size;
}

// Fits the zoom-1 rectangle to the text. The top edge stays; with centre the middle stays too, so
// 100..200 and a width of 60 give 120..180, otherwise the left edge stays. The polygon belonged to
// the old size and is marked not valid.
void CCompLabel::AdjustSize(CDC* dc, bool centre) {
    const CSize size = MeasureText(dc, m_font, GetMeasureText(), false);
    const CRect old = GetOriginalRect();
    CRect r;
    r.left = centre ? (old.left + old.right) / 2 - size.cx / 2 : std::min(old.left, old.right);
    r.top = std::min(old.top, old.bottom);
    r.right = r.left + size.cx;
    r.bottom = r.top + size.cy;
    CDrawObject::SetNormalRect(r);
    m_boundRect.SetValidFlag(false);
}

void CCompLabel::AdjustSize(CWnd* wnd, bool centre) {
    MeasuringDC dc(wnd);
    AdjustSize(dc.Get(), centre);
}

// Moves both sides equally to suit the given text and leaves the height alone. The added 1 rounds
// growth up: a box 50 wide for a text 55 wide grows by 3 on each side, to 56.
void CCompLabel::AdjusttoText(CDC* dc, const std::string& text) {
    const CSize size = MeasureText(dc, m_font, text, IsDeviceLabel());
    CRect r = GetOriginalRect();
    const int grow = (size.cx - (r.right - r.left) + 1) / 2;
    r.left -= grow;
    r.right += grow;
    CDrawObject::SetNormalRect(r);
    m_boundRect.SetValidFlag(false);
}

void CCompLabel::ShowAlias(bool show, CWnd* wnd) {
    NoteStateChange();
    m_showAlias = show ? 1 : 0;
    if (wnd)
        AdjustSize(wnd, true);
}

// ---- placing along a direction

CPoint CCompLabel::OffsetAlongLine(CPoint base, float sinA, float cosA, double along, double across) {
    // y grows downwards, hence the minus signs: at angle 0, base (100, 100), along 10 and across
    // 20 give (110, 80), so a positive across lies above the line.
    return CPoint(RoundToInt(base.x + cosA * along - sinA * across),
                  RoundToInt(base.y - sinA * along - cosA * across));
}

// across places the label's top edge relative to the link, centreAcross its middle. With h = 16
// off layer 2, kind 0 reaches from 22 to 6 above the link and kind 2 from 42 to 26, stacked over
// it; kinds 1 and 3 lie below, from -8 to -24 and from -28 to -44. An unknown kind gets 0 for
// both.
void CCompLabel::GetAcrossOffsets(int kind, bool layer2, double h, double& across, double& centreAcross) {
    switch (kind) {
    case 0:
        across = layer2 ? h + 2 : h + 6;
        centreAcross = across - h / 2;
        break;
    case 1:
        across = layer2 ? -4 : -8;
        centreAcross = across - h / 2;
        break;
    case 2:
        across = layer2 ? h + 6 : 2 * h + 10;
        centreAcross = across - h / 2;
        break;
    case 3:
        across = layer2 ? -(h + 8) : -(h + 12);
        centreAcross = across - h / 2;
        break;
    default:
        across = centreAcross = 0;
        break;
    }
}

void CCompLabel::CalcRect(CWnd* wnd, CPoint anchor, float angle, int kind, float distance, float xOffset) {
    CSize size;
    {
        MeasuringDC dc(wnd);
        size = MeasureText(dc.Get(), m_font, GetMeasureText(), IsDeviceLabel());
    }
    SetRadian(angle);
    m_yPosType = kind;
    // Zero or a negative value keeps the offset the label already has.
    if (xOffset > 0)
        SetXOffset(xOffset);
    // A damaged page may give an x offset far behind the link (there is no lower bound): the label stays
    // within the page's coordinates, so that zooming and placing its box cannot leave the integer range.
    double along = PageCoordinate(m_xOffset * distance);
    if (CNetMap* map = GetNetMap(); map && IsIpSlaLabel()) {
        if (CLinkLine* link = component_page::GetLinkLineOfLabel(*map, this, nullptr)) {
            along = -(size.cx / 2);
            anchor = GetLinkMidOffsetPoint(link, 1.0);
        }
    }
    double across = 0, centreAcross = 0;
    GetAcrossOffsets(kind, IsLayer2Page(GetNetMap()), size.cy, across, centreAcross);
    const float s = std::sin(angle), c = std::cos(angle);
    // p1 is the top left corner of the turned box. Turning it back about the centre gives the
    // corner of the unturned rectangle, which is stored beside the angle. At angle 0, with anchor
    // (100, 100), along 10, kind 0 off layer 2 and a 40 by 16 text, the result is 110..150 by
    // 78..94.
    const CPoint p1 = OffsetAlongLine(anchor, s, c, along, across);
    const CPoint centre = OffsetAlongLine(anchor, s, c, size.cx * 0.5 + along, centreAcross);
    const CPoint turned = RotatePoint(-angle, centre, p1);
    const CPoint t(PageCoordinate(turned.x), PageCoordinate(turned.y));
    CDrawObject::SetNormalRect(CRect(t.x, t.y, t.x + size.cx, t.y + size.cy));
    if (auto* view = dynamic_cast<vexa::ui::CScrollView*>(wnd))
        view->Invalidate(true);
}

// ---- rectangles at a zoom

CRect CCompLabel::GetNormalRect(double zoom, bool printing) const {
    const CRect rect = CDrawObject::GetNormalRect(1.0);
    if (zoom == 1.0)
        return rect;
    CRect r(TruncateToInt(rect.left * zoom), TruncateToInt(rect.top * zoom), TruncateToInt(rect.right * zoom),
            TruncateToInt(rect.bottom * zoom));
    if (zoom <= 1.0)
        return r;
    // Past zoom 1 the position scales but the size does not: edges 100 and 140 at zoom 2 give 200
    // and 280, and taking 20 off each side leaves 220 to 260 about the same centre.
    r.DeflateRect((r.Width() - rect.Width()) / 2, (r.Height() - rect.Height()) / 2);
    CNetMap* map = GetNetMap();
    if (!map || !component_page::IsIntelligentZoom(*map) || !IsUnderIconLabel())
        return r;
    CCompBase* main = component_page::GetComponentByID(*map, static_cast<uint32_t>(m_parentCompID));
    // A switch's labels move beside its symbol once switches draw one; until then they stay centred.
    if (!main || main == this || IsType(main, CompType::Switch))
        return r;
    // Keep the zoom-1 vertical gap to the main component.
    const CRect mainAtOne = main->GetNormalRect(1.0, printing);
    // The centres decide on which side the label lies. With the component's bottom at 50 and the
    // label's top at 54 at zoom 1, a component bottom of 80 at the zoom puts the label's top at
    // 84.
    const CRect mainAtZoom = main->GetNormalRect(zoom, printing);
    if ((mainAtZoom.top + mainAtZoom.bottom) / 2 < (r.top + r.bottom) / 2)
        r.OffsetRect(0, mainAtZoom.bottom + (rect.top - mainAtOne.bottom) - r.top);
    else
        r.OffsetRect(0, mainAtZoom.top - (mainAtOne.top - rect.bottom) - r.bottom);
    return r;
}

CRect CCompLabel::GetRealRect(double zoom) {
    const CRect base = GetOriginalRect();
    const float radian = GetRadian();
    CRect r;
    if (!IsTurned(radian)) {
        // Unturned: worked out as fast as the memo is read, and without reading it.
        r = RealRectOf(base, zoom);
    } else {
        // Two slots, so that asking at zoom 1 and at another zoom in turn does not push either
        // out. Comparing base, angle and zoom makes a changed label miss the memo, so nothing has
        // to clear it.
        TurnedExtent& memo = zoom == 1.0 ? m_turnedExtentAtOne : m_turnedExtentZoomed;
        if (!memo.known || memo.base != base || memo.radian != radian || memo.zoom != zoom)
            memo = {base, RealRectOf(base, zoom), zoom, radian, true};
        r = memo.extent;
    }
    if (CNetMap* map = GetNetMap(); map && component_page::IsIntelligentZoom(*map))
        r |= GetNormalRect(zoom);
    return r;
}

// Returns the area to repaint: the old one, taken before the shift, joined with its moved copy.
// The polygon is kept at the zoom and moves by dx and dy as they are, while ShiftByScreenDelta
// also needs the zoom.
CRect CCompLabel::OnOffset(int dx, int dy, double zoom) {
    CRect repaint = GetRealRect(zoom);
    if (IsDeviceLabel())
        repaint |= GetNormalRect(zoom);
    ShiftByScreenDelta(dx, dy, zoom);
    CRect moved = repaint;
    moved.OffsetRect(dx, dy);
    repaint |= moved;
    m_boundRect.OffsetRect(dx, dy);
    if (zoom > 1.0 && IsDeviceLabel())
        m_boundRect.SetValidFlag(false);
    return repaint;
}

void CCompLabel::OnAdjustRect(CRect rect, double zoom) {
    // The reverse of GetNormalRect: past zoom 1 only the centre is divided, so 220..260 at zoom 2
    // goes back to 100..140; otherwise each edge is divided.
    if (zoom > 1.0) {
        const CPoint c = rect.CenterPoint();
        rect.OffsetRect(TruncateToInt(c.x / zoom - c.x), TruncateToInt(c.y / zoom - c.y));
    } else {
        rect = CRect(TruncateToInt(rect.left / zoom), TruncateToInt(rect.top / zoom),
                     TruncateToInt(rect.right / zoom), TruncateToInt(rect.bottom / zoom));
    }
    CDrawObject::SetNormalRect(rect);
    m_boundRect.SetValidFlag(false);
}

bool CCompLabel::IsPointIn(CPoint point, double zoom) {
    if (!CCompBase::IsPointIn(point, zoom))
        return false;
    CNetMap* map = GetNetMap();
    if (!map)
        return true;
    if (!label_page::IsGreaterThanZoomTH(*map, *this, zoom))
        return false;
    if (component_page::GetNetMapType(*map) == Code(PageType::Layer2) && IsDeviceNameLabel(false) &&
        !IsDeviceNameLabel(true))
        return false;
    // With intelligent zoom a label that was skipped or found no place cannot be hit, even though
    // its rectangle contains the point.
    return !component_page::IsIntelligentZoom(*map) || HasBeenDrawn();
}
