/*
 * Implements a text box with a border, a fold button and a line from its centre to a link point,
 * which may belong to a named device. Changes to text, size or fold state only mark the box for
 * measuring; the next draw has the device context needed to fit the rectangle, and does so before
 * painting. Geometry is stored in page units, and the zoom is applied when rectangles are asked
 * for. A box without a linked device takes its link point along when it moves or is resized, while
 * a linked one leaves it in place. The line record and the XML record hold the same fields, and
 * each loader must match its writer.
 */
#include "graphics/text/comp_text_ex.h"

#include "graphics/comp/comp_records.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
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

// Contents are drawn at the zoom up to 1 and at their page size above it.
double ContentScale(double zoom) {
    return std::min(zoom, 1.0);
}

// Fractions are cut off after scaling: 5 gives 2 at zoom 0.5, and stays 5 at zoom 2.
int Scaled(double zoom, int value) {
    return TruncateToInt(ContentScale(zoom) * value);
}

vexa::ui::LOGFONT FontOfHeight(int height) {
    vexa::ui::LOGFONT lf;
    lf.lfHeight = height;
    lf.lfCharSet = 1; // DEFAULT_CHARSET
    return lf;
}

} // namespace

CCompTextEx::CCompTextEx() : CCompBase(Code(CompType::TextBox)) {}

// ---- text

void CCompTextEx::SetText(const char* text) {
    // The text is cut before the comparison, so setting the same overlong text twice does not
    // cause a second measuring.
    const std::string t = textgeom::CutText(text ? text : "", MAX_TEXT_LENGTH);
    if (t == m_text)
        return;
    m_text = t;
    m_remeasure = true;
}

std::string CCompTextEx::GetTextForSave() const {
    return textgeom::GetTextForSave(m_text);
}

void CCompTextEx::SetTextForSave(const char* stored) {
    // Going through SetText applies the length limit and the measuring mark to loaded text as
    // well.
    SetText(textgeom::SetTextForSave(stored ? stored : "").c_str());
}

// ---- geometry

CRect CCompTextEx::GetNormalRect(double zoom, bool) const {
    return textgeom::KeepSizeRect(CDrawObject::GetNormalRect(1.0), zoom);
}

CRect CCompTextEx::GetLinkPointRect(double zoom) const {
    const CPoint p = m_linkPoint;
    // The handle keeps its 6 x 6 size above zoom 1 and shrinks with the page below it. A link
    // point at (320, 320) gives (637, 637, 643, 643) at zoom 2 and (158, 158, 161, 161) at zoom
    // 0.5.
    if (zoom > 1.0) {
        const int x = TruncateToInt(p.x * zoom), y = TruncateToInt(p.y * zoom);
        return CRect(x - 3, y - 3, x + 3, y + 3);
    }
    return CRect(TruncateToInt((p.x - 3) * zoom), TruncateToInt((p.y - 3) * zoom), TruncateToInt((p.x + 3) * zoom),
                 TruncateToInt((p.y + 3) * zoom));
}

CRect CCompTextEx::GetFoldButtonRect(double zoom) const {
    if (zoom > 1.0) {
        const CRect r = GetNormalRect(zoom);
        const int cx = (r.left + r.right) / 2;
        return CRect(cx - 8, r.top - 14, cx + 8, r.top + 2);
    }
    // The button is 16 x 16 units, centred on the top edge and reaching 2 units into the box. A
    // box (20, 60, 220, 120) at zoom 1 has its button at (112, 46, 128, 62).
    const CRect r = CDrawObject::GetNormalRect(1.0);
    const int cx = (r.left + r.right) / 2, t = r.top;
    return CRect(TruncateToInt((cx - 8) * zoom), TruncateToInt((t - 14) * zoom), TruncateToInt((cx + 8) * zoom),
                 TruncateToInt((t + 2) * zoom));
}

CRect CCompTextEx::GetRealRect(double zoom) {
    // Box and link handle together also span the connecting line, since its two ends lie inside
    // them. The extra margin grows with the zoom.
    CRect r = GetNormalRect(zoom) | GetLinkPointRect(zoom) | GetFoldButtonRect(zoom);
    const int grow = TruncateToInt(10 * zoom);
    r.InflateRect(grow, grow);
    return r;
}

void CCompTextEx::OnAdjustRect(CRect rect, double zoom) {
    const CRect r = textgeom::ScreenToPage(rect, zoom);
    CDrawObject::SetNormalRect(r);
    m_remeasure = true;
    // A link point of (0, 0) counts as not set, so it is replaced even when a device is linked.
    if (m_linkPoint == CPoint(0, 0) || m_devLinkTo.empty())
        m_linkPoint = CPoint(r.right - 5, r.bottom - 5);
}

CRect CCompTextEx::OnOffset(int dx, int dy, double zoom) {
    // Taken before the shift, since afterwards the old place could no longer be worked out from
    // the members.
    const CRect old = GetRealRect(zoom);
    const CPoint step = ShiftByScreenDelta(dx, dy, zoom);
    // A linked point stays where it is, and only the box end of the line moves.
    if (m_devLinkTo.empty())
        m_linkPoint.Offset(step.x, step.y);
    CRect moved = old;
    moved.OffsetRect(dx, dy);
    const CRect now = GetNormalRect(zoom);
    // The line is computed from the positions after the move. The link point may lie left of or
    // above the centre, so the rectangle is normalized before it joins the result, which covers
    // the old place, the new place and the line.
    CRect line((now.left + now.right) / 2, (now.top + now.bottom) / 2, TruncateToInt(zoom * m_linkPoint.x),
               TruncateToInt(zoom * m_linkPoint.y));
    line.NormalizeRect();
    return old | moved | line;
}

void CCompTextEx::OffsetLinkPoint(int dx, int dy, double zoom) {
    // The fraction lost by truncation is carried to the next call, so that slow dragging while
    // zoomed in still moves the point. At zoom 2, a first step of 1 gives 0.5 and no movement; the
    // second gives 1.0, moves the point by 1 and leaves 0.
    const double fx = dx / zoom + m_doubleOffsetX;
    const double fy = dy / zoom + m_doubleOffsetY;
    const int ix = TruncateToInt(fx), iy = TruncateToInt(fy);
    m_doubleOffsetX = fx - ix;
    m_doubleOffsetY = fy - iy;
    m_linkPoint.Offset(ix, iy);
}

void CCompTextEx::SetFold(int fold) {
    // The width is recorded only while the box is open, and before the state changes. Folding a
    // folded box again therefore does not replace the open width with the narrow one.
    if (!m_fold)
        m_widthBeforeFold = CDrawObject::GetNormalRect(1.0).Width();
    m_fold = fold;
    m_remeasure = true;
}

bool CCompTextEx::HitTestLinkPoint(const CPoint& point, double zoom) {
    // Both hit tests need a selected box because OnDraw paints the two handles only then.
    return IsSelected() && GetLinkPointRect(zoom).PtInRect(point);
}

bool CCompTextEx::HitTestFoldButton(const CPoint& point, double zoom) {
    return IsSelected() && GetFoldButtonRect(zoom).PtInRect(point);
}

// ---- fitting and drawing

void CCompTextEx::ReCalcSize(vexa::ui::CDC* dc) {
    // Fits the rectangle to the text in page units, whatever the zoom of the current draw. Without
    // a device context the mark stays set and the work waits for the next draw.
    if (!m_remeasure || !dc)
        return;
    const CRect r0 = CDrawObject::GetNormalRect(1.0);
    const CSize margins = textgeom::HeldMargins(m_margins);
    CRect t = r0;
    t.DeflateRect(margins.cx, margins.cy);
    const vexa::ui::CFont previous = dc->SelectObject(vexa::ui::CFont(FontOfHeight(m_fontSize)));
    if (m_fold) {
        dc->DrawTextEx(m_text, &t, vexa::ui::DT_CALCRECT | vexa::ui::DT_SINGLELINE);
        // A folded box shows one line of at most 100 units plus margins; with margins of 8 on each
        // side it is at most 116 wide.
        if (t.Width() > 100)
            t.right = t.left + 100;
    } else {
        // The current rectangle may still have the folded width, so wrapping uses the recorded
        // one. Clearing it to 0 afterwards lets later measurings follow the box's current width,
        // for instance after the user resizes it.
        if (m_widthBeforeFold != 0) {
            t = CRect(r0.left, r0.top, r0.left + PageCoordinate(m_widthBeforeFold), r0.bottom);
            t.DeflateRect(margins.cx, margins.cy);
            m_widthBeforeFold = 0;
        }
        dc->DrawTextEx(m_text, &t, vexa::ui::DT_CALCRECT | vexa::ui::DT_WORDBREAK);
    }
    t.InflateRect(margins.cx, margins.cy);
    OnAdjustRect(t, 1.0);
    // Must come after OnAdjustRect, which sets the mark again; otherwise each draw would measure
    // anew.
    m_remeasure = false;
    dc->SelectObject(previous);
}

void CCompTextEx::OnDraw(vexa::ui::CDC* dc, double zoom, short) {
    if (IsDeleted() || !dc)
        return;
    // Measuring can change both the rectangle and an unlinked link point, so it runs before either
    // is read.
    ReCalcSize(dc);
    const CRect r = GetNormalRect(zoom);
    CRect textArea = r;
    const CSize margins = textgeom::HeldMargins(m_margins);
    textArea.DeflateRect(Scaled(zoom, margins.cx), Scaled(zoom, margins.cy));
    const vexa::ui::CFont font(FontOfHeight(Scaled(zoom, m_fontSize)));

    const vexa::ui::CPen borderPen(vexa::ui::PS_SOLID, Scaled(zoom, m_borderWidth), m_borderColor);
    const vexa::ui::CBrush backBrush(m_backColor);
    const vexa::ui::CPen oldPen = dc->SelectObject(borderPen);
    const vexa::ui::CBrush oldBrush = dc->SelectObject(backBrush);
    // The line starts at the centre and is drawn first, so that the filled box painted later
    // covers its inner part.
    dc->MoveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    dc->LineTo(TruncateToInt(zoom * m_linkPoint.x), TruncateToInt(zoom * m_linkPoint.y));

    if (IsSelected()) {
        const CRect b = GetFoldButtonRect(zoom);
        dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, Scaled(zoom, 1), m_foreColor));
        const int a = Scaled(zoom, 3), c = Scaled(zoom, 5);
        dc->RoundRect(b, CPoint(a, a));
        // The sign is a horizontal stroke, crossed by a vertical one when folded, which makes a
        // plus. For a button (112, 46, 128, 62) at zoom 1, the strokes run from x 115 to 125 at y
        // 53 and from y 49 to 57 at x 120.
        const int y = ((b.top + a) + (b.bottom - c)) / 2;
        dc->MoveTo(b.left + a, y);
        dc->LineTo(b.right - a, y);
        if (m_fold) {
            const int x = ((b.left + a) + (b.right - a)) / 2;
            dc->MoveTo(x, b.top + a);
            dc->LineTo(x, b.bottom - c);
        }
        // The button's pen was selected in between, so the border pen has to return before the box
        // outline.
        dc->SelectObject(borderPen);
    }
    dc->RoundRect(r, CPoint(Scaled(zoom, m_roundSize.cx), Scaled(zoom, m_roundSize.cy)));
    // The link handle comes after the box, so it stays visible when the point lies inside it.
    if (IsSelected()) {
        dc->SelectObject(vexa::ui::CBrush(vexa::ui::RGB(250, 250, 0)));
        dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, Scaled(zoom, 1), vexa::ui::RGB(0, 0, 0)));
        dc->Rectangle(GetLinkPointRect(zoom));
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);

    const vexa::ui::CFont oldFont = dc->SelectObject(font);
    const int oldMode = dc->SetBkMode(vexa::ui::TRANSPARENT);
    const vexa::ui::COLORREF oldColor = dc->SetTextColor(m_foreColor);
    // The flags match those used for measuring. Folded text may be wider than the capped width,
    // hence the ellipsis.
    dc->DrawTextEx(m_text, &textArea,
                   m_fold ? vexa::ui::DT_END_ELLIPSIS | vexa::ui::DT_SINGLELINE : vexa::ui::DT_WORDBREAK);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

// ---- editing

void CCompTextEx::StartEdit(vexa::ui::CEdit* edit, CPoint& centre) {
    m_edit = edit;
    if (!edit)
        return;
    CPoint shift;
    CRect r = textgeom::CentredEditRect(CDrawObject::GetNormalRect(1.0), centre, shift);
    textgeom::KeepNonNegative(r);
    edit->SetWindowText(m_text);
    edit->MoveWindow(r, true);
    edit->ShowWindow(vexa::ui::SW_SHOW);
    edit->SetFocus();
    edit->SetSel(0, -1);
}

void CCompTextEx::EndEdit() {
    if (!m_edit)
        return;
    // Empty text is accepted here, unlike in CCompText, and SetText cuts whatever exceeds the
    // limit.
    SetText(m_edit->GetWindowText().c_str());
    m_edit->ShowWindow(vexa::ui::SW_HIDE);
    m_edit = nullptr;
}

// ---- records

int CCompTextEx::CopyObject(const CDrawObject* source, bool copyId) {
    CCompBase::CopyObject(source, copyId);
    const auto* box = dynamic_cast<const CCompTextEx*>(source);
    // For any other source the base part has already been copied by now; the result 0 tells that
    // the box fields were left alone.
    if (!box || !IsType(source, CompType::TextBox))
        return 0;
    m_text = box->m_text;
    m_fontSize = box->m_fontSize;
    m_margins = box->m_margins;
    m_roundSize = box->m_roundSize;
    m_foreColor = box->m_foreColor;
    m_backColor = box->m_backColor;
    m_borderColor = box->m_borderColor;
    m_borderWidth = box->m_borderWidth;
    m_linkPoint = box->m_linkPoint;
    m_devLinkTo = box->m_devLinkTo;
    m_fold = box->m_fold;
    return 1;
}

bool CCompTextEx::Load(CRWFileEx& file) {
    if (!CCompBase::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    // When the end flag comes early, the record is still accepted and the remaining fields keep
    // their earlier values. Running out of input without the flag fails.
    if (!ReadLine(file, line, endFound))
        return endFound;
    long long mx, my, rx, ry, lx, ly, fold, before, kind;
    if (!textgeom::ReadNumbers(line, {&mx, &my, &rx, &ry, &lx, &ly, &fold, &before, &kind}))
        return false;
    m_margins = CSize(int(mx), int(my));
    m_roundSize = CSize(int(rx), int(ry));
    m_linkPoint =
        CPoint(TruncateToInt(PageCoordinate(double(lx))), TruncateToInt(PageCoordinate(double(ly))));
    m_fold = int(fold);
    m_widthBeforeFold = int(before);
    m_kind = int(kind);
    // Set explicitly because SetText marks the box only when the text differs, while margins, font
    // and fold state affect the fit too.
    m_remeasure = true;

    if (!ReadLine(file, line, endFound))
        return endFound;
    long long fore, back, border, width, font;
    if (!textgeom::ReadNumbers(line, {&fore, &back, &border, &width, &font}))
        return false;
    m_foreColor = static_cast<vexa::ui::COLORREF>(fore);
    m_backColor = static_cast<vexa::ui::COLORREF>(back);
    m_borderColor = static_cast<vexa::ui::COLORREF>(border);
    m_borderWidth = int(width);
    m_fontSize = int(font);

    if (!ReadLine(file, line, endFound))
        return endFound;
    std::string device = line.str();
    // The linked device changes only after the stored name has been converted; a failure rejects
    // the record.
    if (!ConvertString(device, true))
        return false;
    m_devLinkTo = std::move(device);

    if (!ReadLine(file, line, endFound))
        return endFound;
    SetTextForSave(line.str().c_str());
    // Skips further lines, leaving the file behind this record's end flag.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

void CCompTextEx::DoSave(std::ostream& out) {
    CCompBase::DoSave(out);
    // The order of the numbers in both lines is the order in which Load reads them back, so the
    // two must change together.
    textgeom::PutNumbers(out, {m_margins.cx, m_margins.cy, m_roundSize.cx, m_roundSize.cy, m_linkPoint.x,
                               m_linkPoint.y, m_fold, m_widthBeforeFold, m_kind});
    textgeom::PutNumbers(out, {m_foreColor, m_backColor, m_borderColor, m_borderWidth, m_fontSize});
    out << '!' << m_devLinkTo << '\n' << GetTextForSave() << '\n';
    AddEndFlag(out);
}

bool CCompTextEx::LoadXml(CMarkup& xml) {
    if (!CCompBase::LoadXml(xml))
        return false;
    int mx, my, rx, ry, lx, ly, fold, before, kind, width, font;
    uint32_t fore, back, border;
    std::string device, stored;
    // Every element is required. The values go to locals first, so a missing one leaves the box's
    // own fields unchanged, although the base part has been loaded by then.
    if (!(xml.GetData("SizeMarginsCx", mx) && xml.GetData("SizeMarginsCy", my) && xml.GetData("SizeRoundCx", rx) &&
          xml.GetData("SizeRoundCy", ry) && xml.GetData("LinkPointx", lx) && xml.GetData("LinkPointy", ly) &&
          xml.GetData("Fold", fold) && xml.GetData("WidthBeforeFold", before) &&
          xml.GetData("CompTextExType", kind) && comprec::ReadU32(xml, "ColorForeGround", fore) &&
          comprec::ReadU32(xml, "ColorBackGround", back) && comprec::ReadU32(xml, "ColorBorder", border) &&
          xml.GetData("BorderWidth", width) && xml.GetData("FontSize", font) &&
          xml.GetData("DevLinkedTo", device) && xml.GetData("TextForSave", stored)))
        return false;
    m_margins = CSize(mx, my);
    m_roundSize = CSize(rx, ry);
    m_linkPoint = CPoint(PageCoordinate(lx), PageCoordinate(ly));
    // Values other than 1 count as open.
    m_fold = fold == 1 ? 1 : 0;
    m_widthBeforeFold = before;
    m_kind = kind;
    m_foreColor = fore;
    m_backColor = back;
    m_borderColor = border;
    m_borderWidth = width;
    m_fontSize = font;
    m_devLinkTo = device;
    SetTextForSave(stored.c_str());
    m_remeasure = true;
    return true;
}

void CCompTextEx::DoSaveXml(CMarkup& xml) {
    CCompBase::DoSaveXml(xml);
    xml.AddElem("SizeMarginsCx", m_margins.cx);
    xml.AddElem("SizeMarginsCy", m_margins.cy);
    xml.AddElem("SizeRoundCx", m_roundSize.cx);
    xml.AddElem("SizeRoundCy", m_roundSize.cy);
    xml.AddElem("LinkPointx", m_linkPoint.x);
    xml.AddElem("LinkPointy", m_linkPoint.y);
    xml.AddElem("Fold", m_fold);
    xml.AddElem("WidthBeforeFold", m_widthBeforeFold);
    xml.AddElem("CompTextExType", m_kind);
    // Colours go through the unsigned 32-bit helpers, matching ReadU32 in LoadXml.
    comprec::AddU32(xml, "ColorForeGround", m_foreColor);
    comprec::AddU32(xml, "ColorBackGround", m_backColor);
    comprec::AddU32(xml, "ColorBorder", m_borderColor);
    xml.AddElem("BorderWidth", m_borderWidth);
    xml.AddElem("FontSize", m_fontSize);
    xml.AddElem("DevLinkedTo", m_devLinkTo);
    xml.AddElem("TextForSave", GetTextForSave());
}
