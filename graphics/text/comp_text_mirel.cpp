/*
 * Fits, draws, edits, copies and stores a titled text box that is laid out at page scale. Changes
 * that affect the layout only raise m_remeasure. The next OnDraw passes through ReCalcSize, which
 * wraps both texts, stretches the box downward and leaves the two text areas in page coordinates
 * for AreaToScreen and StartEdit. Moving the box shifts those areas with it, so a plain move needs
 * no new fit. Records are read in the same order as they are written, and device names from older
 * records wait in m_oldDevices until OnMapLoadFinished can look them up.
 */
#include "graphics/text/comp_text_mirel.h"

#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_records.h"
#include "graphics/comp/component_page.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/storage/map_version.h"
#include "graphics/text/text_geometry.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/messages.h"

#include <algorithm>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// Measuring and drawing share these flags so that both wrap by the same rules; DT_NOPREFIX keeps
// an ampersand in the text as a plain character.
constexpr uint32_t kTextFormat = vexa::ui::DT_EDITCONTROL | vexa::ui::DT_NOPREFIX | vexa::ui::DT_WORDBREAK;

vexa::ui::CFont FontOfHeight(int height) {
    vexa::ui::LOGFONT lf;
    lf.lfHeight = height;
    return vexa::ui::CFont(lf);
}

} // namespace

CCompTextMirel::CCompTextMirel() : CCompBase(Code(CompType::NoteBox)) {}

// ---- texts

void CCompTextMirel::SetTitle(const char* title) {
    // A null title leaves the old one in place, whereas SetText takes null as an empty text.
    if (!title)
        return;
    // The cut comes before the comparison, so setting the same overlong title again compares equal
    // and asks for no new fit.
    const std::string t = textgeom::CutText(title, MAX_TEXT_LENGTH);
    if (t == m_title)
        return;
    m_title = t;
    m_remeasure = true;
}

void CCompTextMirel::SetText(const char* text) {
    const std::string t = textgeom::CutText(text ? text : "", MAX_TEXT_LENGTH);
    if (t == m_text)
        return;
    m_text = t;
    m_remeasure = true;
}

std::string CCompTextMirel::GetTextForSave(const char* text) {
    return textgeom::GetTextForSave(text ? text : "");
}

void CCompTextMirel::SetTextForSave(const char* stored, std::string& target) {
    target = textgeom::SetTextForSave(stored ? stored : "");
}

// ---- geometry

CRect CCompTextMirel::GetNormalRect(double zoom, bool) const {
    // The base is asked at zoom 1 because KeepSizeRect needs the unscaled page rectangle and
    // applies the zoom itself.
    return textgeom::KeepSizeRect(CDrawObject::GetNormalRect(1.0), zoom);
}

void CCompTextMirel::OnAdjustRect(CRect rect, double zoom) {
    CDrawObject::SetNormalRect(textgeom::ScreenToPage(rect, zoom));
    // The stored title and text areas were wrapped for the previous rectangle, so any resize makes
    // them stale.
    m_remeasure = true;
}

CRect CCompTextMirel::OnOffset(int dx, int dy, double zoom) {
    // Taken before the shift, so the returned area still covers the place the box leaves.
    const CRect old = GetRealRect(zoom);
    const CPoint step = ShiftByScreenDelta(dx, dy, zoom);
    // The text areas hold absolute page coordinates. They must follow the box by the page step,
    // not by the screen delta, or the texts would stay behind until the next fit.
    m_titleRect.OffsetRect(step.x, step.y);
    m_textRect.OffsetRect(step.x, step.y);
    CRect area = old;
    CRect moved = old;
    moved.OffsetRect(dx, dy);
    area |= moved;
    // Anchors lie on other components and do not travel with the box, so their squares are added
    // again at their own places.
    for (const auto& [id, anchor] : m_anchors) {
        CRect square;
        if (CalcLinkAnchorRect(id, anchor, square, zoom))
            area |= square;
    }
    return area;
}

// Up to zoom 1 the area is scaled, with its right edge taken from the box. Above that it keeps its
// size and moves with the box, which stays at page size in the middle of its scaled rectangle. For
// example, a box from x 100 to 200 at zoom 2 scales to 200 to 400; dx is (200 - 100) / 2 + 200 -
// 100 = 150, so an area starting at 110 is drawn from 260.
CRect CCompTextMirel::AreaToScreen(const CRect& a, double zoom) const {
    const CRect box = CDrawObject::GetNormalRect(1.0);
    if (zoom <= 1.0)
        return CRect(TruncateToInt(zoom * a.left), TruncateToInt(zoom * a.top), TruncateToInt(zoom * box.right),
                     TruncateToInt(zoom * a.bottom));
    const int zl = TruncateToInt(zoom * box.left), zr = TruncateToInt(zoom * box.right);
    const int zt = TruncateToInt(zoom * box.top), zb = TruncateToInt(zoom * box.bottom);
    const int dx = (box.left - box.right - zl + zr) / 2 + zl - box.left;
    const int dy = (box.top - box.bottom - zt + zb) / 2 + zt - box.top;
    CRect r = a;
    r.OffsetRect(dx, dy);
    return r;
}

// ---- fitting and drawing

void CCompTextMirel::ReCalcSize(vexa::ui::CDC* dc, double) {
    // Without a device context the flag stays set, so the fit is only postponed.
    if (IsDeleted() || !m_remeasure || !dc)
        return;
    CRect inner = CDrawObject::GetNormalRect(1.0);
    const CSize margins = textgeom::HeldMargins(m_margins);
    inner.DeflateRect(margins.cx, margins.cy);
    m_titleRect = inner;
    // Starts at zero height, so an empty title takes no room and adds no gap below it.
    m_titleRect.bottom = m_titleRect.top;
    if (!m_title.empty()) {
        const vexa::ui::CFont previous = dc->SelectObject(FontOfHeight(m_titleFontSize));
        // DT_CALCRECT draws nothing; it wraps the text at the given width and moves the bottom
        // edge to fit.
        dc->DrawTextEx(m_title, &m_titleRect, kTextFormat | vexa::ui::DT_CALCRECT);
        dc->SelectObject(previous);
    }
    m_textRect = inner;
    // With the inner top at 10 and a title 20 high, the title ends at 30 and the text starts at
    // 36.
    m_textRect.top = m_titleRect.bottom + (m_titleRect.Height() != 0 ? 6 : 0);
    const vexa::ui::CFont previous = dc->SelectObject(FontOfHeight(m_fontSize));
    dc->DrawTextEx(m_text, &m_textRect, kTextFormat | vexa::ui::DT_CALCRECT);
    dc->SelectObject(previous);
    m_textRect.right += 10;
    // The width comes from inner, not from the measured text, so fitting leaves it alone. The
    // bottom takes the larger value, so a short text does not shrink the box: with margins of 10,
    // text ending at 136 in a box ending at 100 moves the bottom to 146.
    CRect box(inner.left, inner.top, inner.right, std::max(inner.bottom, m_textRect.bottom));
    box.InflateRect(margins.cx, margins.cy);
    OnAdjustRect(box, 1.0);
    // Has to follow OnAdjustRect, which sets the flag again; in the other order every drawing
    // would fit the box anew.
    m_remeasure = false;
}

void CCompTextMirel::OnDraw(vexa::ui::CDC* dc, double zoom, short) {
    if (IsDeleted() || !dc)
        return;
    // Must run before the rectangle is read below, since it may lengthen the box and it sets both
    // text areas.
    ReCalcSize(dc, zoom);
    // Border, corners and fonts shrink with the page below zoom 1 but do not grow above it.
    const double s = std::min(zoom, 1.0);
    const CRect r = GetNormalRect(zoom);
    // A box with a valid object id gets a border one unit thicker.
    const int width = m_borderWidth + (GetObjectGuid().IsValid() ? 1 : 0);
    const vexa::ui::CPen oldPen =
        dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, TruncateToInt(width * s), m_borderColor));
    const vexa::ui::CBrush oldBrush = dc->SelectObject(vexa::ui::CBrush(m_backColor));
    dc->RoundRect(r, CPoint(TruncateToInt(s * m_roundSize.cx), TruncateToInt(s * m_roundSize.cy)));
    const int oldMode = dc->SetBkMode(vexa::ui::TRANSPARENT);
    const vexa::ui::COLORREF oldColor = dc->GetTextColor();
    // The font found in the context is kept here, before either text font goes in; the second
    // SelectObject below drops its result because this one is what must be restored.
    const vexa::ui::CFont oldFont = dc->SelectObject(FontOfHeight(TruncateToInt(m_titleFontSize * s)));
    if (!m_title.empty()) {
        dc->SetTextColor(m_titleColor);
        CRect area = AreaToScreen(m_titleRect, zoom);
        dc->DrawTextEx(m_title, &area, kTextFormat);
    }
    dc->SetTextColor(m_foreColor);
    dc->SelectObject(FontOfHeight(TruncateToInt(m_fontSize * s)));
    CRect area = AreaToScreen(m_textRect, zoom);
    dc->DrawTextEx(m_text, &area, kTextFormat);
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

// ---- editing

void CCompTextMirel::StartEdit(vexa::ui::CEdit* edit, CPoint& centre) {
    // Stored even when null, which makes a following EndEdit do nothing.
    m_edit = edit;
    if (!edit)
        return;
    CPoint shift;
    CRect r = textgeom::CentredEditRect(CDrawObject::GetNormalRect(1.0), centre, shift);
    // Only the text is edited, so the window starts below the title and leaves it visible. The
    // title area is in page coordinates and needs the same shift as the rest of the rectangle.
    if (!m_titleRect.IsRectEmpty())
        r.top = m_titleRect.bottom + shift.y;
    textgeom::KeepNonNegative(r);
    edit->SetWindowText(m_text);
    edit->MoveWindow(r, true);
    edit->ShowWindow(vexa::ui::SW_SHOW);
    edit->SetLimitText(MAX_TEXT_LENGTH);
    edit->SetFocus();
    // Selects the whole text, so typing replaces it.
    edit->SetSel(0, -1);
}

void CCompTextMirel::EndEdit() {
    if (!m_edit)
        return;
    const std::string text = m_edit->GetWindowText();
    // An empty edit window keeps the old text; otherwise SetText cuts the text and asks for a fit
    // if it changed.
    if (!text.empty())
        SetText(text.c_str());
    m_edit->ShowWindow(vexa::ui::SW_HIDE);
    m_edit = nullptr;
}

// ---- end of reading and copies

void CCompTextMirel::OnMapLoadFinished(CNetMap* map) {
    // Runs after reading because a named device may come later in the page than this note. Names
    // with no device are skipped, and an anchor already held for the same id keeps its offset. New
    // anchors are visible and sit at the device's centre.
    if (!map)
        return;
    for (const std::string& name : m_oldDevices) {
        CCompDevice* device = component_page::FindDevice(*map, name.c_str());
        if (!device)
            continue;
        const int id = static_cast<int>(device->GetObjectID());
        if (id >= 0 && !m_anchors.contains(id))
            m_anchors[id] = _LinkInfo{0, 0, true};
    }
}

int CCompTextMirel::CopyObject(const CDrawObject* source, bool copyId) {
    CCompBase::CopyObject(source, copyId);
    const auto* note = dynamic_cast<const CCompTextMirel*>(source);
    // Both tests must pass: the cast gives access to the fields, and the type code turns away
    // objects of a derived class that carry another code.
    if (!note || !IsType(source, CompType::NoteBox))
        return 0;
    SetObjectGuid(note->GetObjectGuid());
    SetObjectName(note->GetObjectName());
    m_title = note->m_title;
    m_text = note->m_text;
    m_fontSize = note->m_fontSize;
    m_titleFontSize = note->m_titleFontSize;
    m_titleColor = note->m_titleColor;
    m_margins = note->m_margins;
    m_roundSize = note->m_roundSize;
    m_foreColor = note->m_foreColor;
    m_backColor = note->m_backColor;
    m_borderColor = note->m_borderColor;
    m_borderWidth = note->m_borderWidth;
    m_anchors = note->m_anchors;
    // The title and text areas are not copied, so they have to be measured again for this box.
    m_remeasure = true;
    return 1;
}

// ---- records

bool CCompTextMirel::Load(CRWFileEx& file) {
    // Reads line by line in the order DoSave writes. A block that ends early still succeeds and
    // leaves the remaining fields as they were, while a line that must hold numbers but does not
    // parse fails the whole load.
    if (!CCompBase::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    // Each step: false with endFound set is an early, successful end of the block.
    auto next = [&] { return ReadLine(file, line, endFound); };

    if (!next())
        return endFound;
    long long mx, my, rx, ry;
    if (!textgeom::ReadNumbers(line, {&mx, &my, &rx, &ry}))
        return false;
    m_margins = CSize(int(mx), int(my));
    m_roundSize = CSize(int(rx), int(ry));
    m_remeasure = true;

    if (!next())
        return endFound;
    // Taken as far as it parses.
    long long v[9] = {m_foreColor, m_backColor, m_borderColor, m_borderWidth, m_fontSize,
                      m_linkLineWidth, m_linkLineColor, m_titleColor, m_titleFontSize};
    textgeom::ReadNumbers(line, {&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]});
    m_foreColor = static_cast<vexa::ui::COLORREF>(v[0]);
    m_backColor = static_cast<vexa::ui::COLORREF>(v[1]);
    m_borderColor = static_cast<vexa::ui::COLORREF>(v[2]);
    m_borderWidth = int(v[3]);
    m_fontSize = int(v[4]);
    m_linkLineWidth = int(v[5]);
    m_linkLineColor = static_cast<vexa::ui::COLORREF>(v[6]);
    m_titleColor = static_cast<vexa::ui::COLORREF>(v[7]);
    m_titleFontSize = int(v[8]);

    if (!next())
        return endFound;
    long long guid;
    if (!(line >> guid))
        return false;
    SetObjectGuid(OVGuid2(guid));

    // Older records list device names here, each followed by a line with a position and a flag.
    // That second line has to be read to keep the stream in step, but its values are dropped; only
    // the name is kept.
    if (GetCurrentMapVersion() < 14) {
        if (!next())
            return endFound;
        long long count;
        if (!(line >> count))
            return false;
        for (long long i = 0; i < count; ++i) {
            if (!next())
                return endFound;
            std::string name = line.str();
            if (!ConvertString(name, true))
                return false;
            m_oldDevices.insert(name);
            if (!next())
                return endFound;
            long long x, y, visible;
            if (!textgeom::ReadNumbers(line, {&x, &y, &visible}))
                return false;
        }
    }

    if (!next())
        return endFound;
    std::string text;
    SetTextForSave(line.str().c_str(), text);
    SetText(text.c_str());

    if (!next())
        return endFound;
    long long count;
    if (!(line >> count))
        return false;
    for (long long i = 0; i < count; ++i) {
        if (!next())
            return endFound;
        long long id;
        if (!(line >> id))
            return false;
        if (!next())
            return endFound;
        long long x, y, visible;
        if (!textgeom::ReadNumbers(line, {&x, &y, &visible}))
            return false;
        // Both lines of an anchor are consumed before this check, so an id outside the int range
        // is skipped without disturbing the next entry. A repeated id overwrites the earlier one.
        if (id >= 0 && id <= INT32_MAX)
            m_anchors[int(id)] = _LinkInfo{TruncateToInt(PageCoordinate(double(x))),
                                           TruncateToInt(PageCoordinate(double(y))), visible != 0};
    }

    if (!next())
        return endFound;
    std::string title;
    SetTextForSave(line.str().c_str(), title);
    SetTitle(title.c_str());
    // Lines after the title are skipped up to the end of the block, so longer records still load;
    // running out of input without the end mark gives false.
    while (next()) {
    }
    return endFound;
}

// The order of lines is the format and must stay in step with Load. The old device names are not
// written; they reach a saved record only as anchors, after OnMapLoadFinished has resolved them.
void CCompTextMirel::DoSave(std::ostream& out) {
    CCompBase::DoSave(out);
    textgeom::PutNumbers(out, {m_margins.cx, m_margins.cy, m_roundSize.cx, m_roundSize.cy});
    textgeom::PutNumbers(out, {m_foreColor, m_backColor, m_borderColor, m_borderWidth, m_fontSize, m_linkLineWidth,
                               m_linkLineColor, m_titleColor, m_titleFontSize});
    textgeom::PutNumbers(out, {static_cast<long long>(GetObjectGuid())});
    out << GetTextForSave(m_text.c_str()) << '\n';
    textgeom::PutNumbers(out, {static_cast<long long>(m_anchors.size())});
    for (const auto& [id, anchor] : m_anchors) {
        textgeom::PutNumbers(out, {id});
        textgeom::PutNumbers(out, {anchor.x, anchor.y, anchor.visible ? 1 : 0});
    }
    out << GetTextForSave(m_title.c_str()) << '\n';
    AddEndFlag(out);
}

bool CCompTextMirel::LoadXml(CMarkup& xml) {
    if (!CCompBase::LoadXml(xml))
        return false;
    // Everything is read into locals first, so a missing element fails the load before any of this
    // class's own fields has changed.
    int mx, my, rx, ry, width, font, lineWidth, titleFont;
    uint32_t fore, back, border, lineColor, titleColor;
    std::string guid, text, title;
    if (!(xml.GetData("SizeMarginsCx", mx) && xml.GetData("SizeMarginsCy", my) && xml.GetData("SizeRoundCx", rx) &&
          xml.GetData("SizeRoundCy", ry) && comprec::ReadU32(xml, "ColorForeGround", fore) &&
          comprec::ReadU32(xml, "ColorBackGround", back) && comprec::ReadU32(xml, "ColorBorder", border) &&
          xml.GetData("BorderWidth", width) && xml.GetData("FontSize", font) &&
          xml.GetData("LinklineWidth", lineWidth) && comprec::ReadU32(xml, "CrLinklineColor", lineColor) &&
          comprec::ReadU32(xml, "ColorTitleText", titleColor) && xml.GetData("TitleFontSize", titleFont) &&
          xml.GetData("Guid", guid) && xml.GetData("TextForSave", text) && xml.GetData("TitleForSave", title)))
        return false;
    m_margins = CSize(mx, my);
    m_roundSize = CSize(rx, ry);
    m_foreColor = fore;
    m_backColor = back;
    m_borderColor = border;
    m_borderWidth = width;
    m_fontSize = font;
    m_linkLineWidth = lineWidth;
    m_linkLineColor = lineColor;
    m_titleColor = titleColor;
    m_titleFontSize = titleFont;
    SetObjectGuid(FromElementText(guid));
    std::string plain;
    SetTextForSave(text.c_str(), plain);
    SetText(plain.c_str());
    SetTextForSave(title.c_str(), plain);
    SetTitle(plain.c_str());
    // Set explicitly because the setters above raise it only when a text differs, while margins
    // and font sizes may have changed on their own.
    m_remeasure = true;
    return LoadAnchorsXml(xml);
}

bool CCompTextMirel::LoadAnchorsXml(CMarkup& xml) {
    // The list is optional, so its absence is a success.
    if (!xml.FindElem("Units"))
        return true;
    xml.IntoElem();
    while (xml.FindElem("Unit")) {
        xml.IntoElem();
        int id, x, y, visible;
        const bool whole = xml.GetData("First", id) && xml.GetData("Pointx", x) && xml.GetData("Pointy", y) &&
                           xml.GetData("Visible", visible);
        // Leaves the Unit before the check, so the OutOfElem after the loop leaves Units whether
        // the loop ended normally or by the break.
        xml.OutOfElem();
        // An incomplete entry ends the list; anchors read before it stay and the load still
        // succeeds.
        if (!whole)
            break;
        if (id >= 0)
            m_anchors[id] = _LinkInfo{PageCoordinate(x), PageCoordinate(y), visible == 1};
    }
    xml.OutOfElem();
    return true;
}

void CCompTextMirel::DoSaveXml(CMarkup& xml) {
    CCompBase::DoSaveXml(xml);
    xml.AddElem("SizeMarginsCx", m_margins.cx);
    xml.AddElem("SizeMarginsCy", m_margins.cy);
    xml.AddElem("SizeRoundCx", m_roundSize.cx);
    xml.AddElem("SizeRoundCy", m_roundSize.cy);
    comprec::AddU32(xml, "ColorForeGround", m_foreColor);
    comprec::AddU32(xml, "ColorBackGround", m_backColor);
    comprec::AddU32(xml, "ColorBorder", m_borderColor);
    xml.AddElem("BorderWidth", m_borderWidth);
    xml.AddElem("FontSize", m_fontSize);
    xml.AddElem("LinklineWidth", m_linkLineWidth);
    comprec::AddU32(xml, "CrLinklineColor", m_linkLineColor);
    comprec::AddU32(xml, "ColorTitleText", m_titleColor);
    xml.AddElem("TitleFontSize", m_titleFontSize);
    xml.AddElem("Guid", ToElementText(GetObjectGuid()));
    xml.AddElem("TextForSave", GetTextForSave(m_text.c_str()));
    xml.AddElem("TitleForSave", GetTextForSave(m_title.c_str()));
    // Written even without anchors, giving an empty list that LoadAnchorsXml reads back as none.
    xml.AddElem("Units");
    xml.IntoElem();
    for (const auto& [id, anchor] : m_anchors) {
        xml.AddElem("Unit");
        xml.IntoElem();
        xml.AddElem("First", id);
        xml.AddElem("Pointx", static_cast<int>(anchor.x));
        xml.AddElem("Pointy", static_cast<int>(anchor.y));
        xml.AddElem("Visible", anchor.visible ? 1 : 0);
        xml.OutOfElem();
    }
    xml.OutOfElem();
}
