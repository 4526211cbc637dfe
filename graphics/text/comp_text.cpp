/*
 * Places, draws, stores and edits one text on a page, with the text itself held by an owned draw
 * text. The component's rectangle in page units is the source for the geometry: drawing converts
 * it to the zoomed view, and a rectangle changed while drawing is converted back and stored.
 * Records hold the base component's part first and the draw text's part after it, so loading keeps
 * that order. Editing in place takes two calls, StartEdit and then EndEdit, joined by the
 * remembered edit control.
 */
#include "graphics/text/comp_text.h"

#include "graphics/drawing/draw_text.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/text/text_geometry.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/messages.h"

#include <algorithm>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::RectF;

namespace {

// The draw text as the component holds it: its XML elements are written as part of the component's level.
class OwnedDrawText : public CDrawText {
public:
    using CDrawText::CDrawText;
    void SaveXmlBody(CMarkup& xml) { DoSaveXml(xml); }
};

} // namespace

// The draw text gets only the size, with its corner at (0, 0); the place on the page stays with
// the component.
CCompText::CCompText(const std::string& text, CRect rect)
    : CCompBase(Code(CompType::Text)),
      m_drawText(std::make_unique<OwnedDrawText>(CRect(0, 0, rect.Width(), rect.Height()), 0.0f, text)) {
    SetBaseType(Code(BaseType::Text));
    CDrawObject::SetNormalRect(rect);
}

// Defined here, where CDrawText is a complete type, because unique_ptr needs that to delete it.
CCompText::~CCompText() = default;

bool CCompText::Load(CRWFileEx& file) {
    if (!CCompBase::Load(file) || !m_drawText->Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    // Lines left over after the draw text are skipped up to the end flag; a record without that
    // flag counts as failed.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

bool CCompText::LoadXml(CMarkup& xml) {
    return CCompBase::LoadXml(xml) && m_drawText->LoadXml(xml);
}

void CCompText::DoSave(std::ostream& out) {
    CCompBase::DoSave(out);
    const std::string drawText = m_drawText->GetSave();
    // The draw text's blocks without its own "OBJ" header line.
    out << drawText.substr(drawText.find('\n') + 1);
    AddEndFlag(out);
}

void CCompText::DoSaveXml(CMarkup& xml) {
    CCompBase::DoSaveXml(xml);
    // The cast holds because the constructor creates an OwnedDrawText and CopyObject copies into
    // that object instead of replacing it.
    static_cast<OwnedDrawText*>(m_drawText.get())->SaveXmlBody(xml);
}

CRect CCompText::GetNormalRect(double zoom, bool) const {
    return textgeom::KeepSizeRect(CDrawObject::GetNormalRect(1.0), zoom);
}

RectF CCompText::GetNormalRectF(double zoom) const {
    const CRect r = CDrawObject::GetNormalRect(1.0);
    const float w0 = float(r.right - r.left), h0 = float(r.bottom - r.top);
    RectF f(float(r.left), float(r.top), w0, h0);
    if (zoom != 1.0) {
        f.X = float(f.X * zoom), f.Y = float(f.Y * zoom), f.Width = float(f.Width * zoom);
        f.Height = float(f.Height * zoom);
    }
    // Above zoom 1 the page size is kept and centred in the zoomed area. For (10, 10) sized 110 x
    // 30 at zoom 2, the scaled area is (20, 20) sized 220 x 60, and the result is (75, 35) sized
    // 110 x 30.
    if (zoom > 1.0) {
        f.X += (f.Width - w0) * 0.5f;
        f.Y += (f.Height - h0) * 0.5f;
        f.Width = w0;
        f.Height = h0;
    }
    return f;
}

void CCompText::OnAdjustRect(CRect rect, double zoom) {
    const CRect r = textgeom::ScreenToPage(rect, zoom);
    // The old width must be compared before the new rectangle is stored. A plain move or a change
    // of height alone leaves the draw text untouched.
    if (r.Width() != CDrawObject::GetNormalRect(1.0).Width())
        m_drawText->SetText(m_drawText->GetText());
    CDrawObject::SetNormalRect(r);
}

void CCompText::AdjustRectF(const RectF& in, double zoom) {
    RectF r = in;
    // Reverses GetNormalRectF: above zoom 1 only the centre is divided. At zoom 2, (75, 35) sized
    // 110 x 30 has its centre at (130, 50), which goes to (65, 25) and gives the corner (10, 10)
    // again.
    if (zoom > 1.0) {
        const double cx = r.X + r.Width / 2, cy = r.Y + r.Height / 2;
        r.X = float(r.X + (cx / zoom - cx));
        r.Y = float(r.Y + (cy / zoom - cy));
    } else {
        r.X = float(r.X / zoom), r.Y = float(r.Y / zoom), r.Width = float(r.Width / zoom);
        r.Height = float(r.Height / zoom);
    }
    CDrawObject::SetNormalRect(CRect(TruncateToInt(r.X), TruncateToInt(r.Y), TruncateToInt(double(r.X) + r.Width),
                                     TruncateToInt(double(r.Y) + r.Height)));
}

std::string CCompText::GetTipName() {
    return m_netMapRelated.empty() ? "text component" : "point to: " + m_netMapRelated;
}

void CCompText::SetNetMapRelated(const char* name) {
    std::string s = name ? name : "";
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    m_netMapRelated = std::move(s);
}

void CCompText::OnDraw(vexa::ui::CDC* dc, double zoom, short mode) {
    if (!m_drawText || IsDeleted())
        return;
    RectF r = GetNormalRectF(zoom);
    // A result of 1 means that r was changed while drawing, so a paint can alter the stored
    // rectangle.
    if (m_drawText->OnDraw(dc, r, std::min(zoom, 1.0), GetRadian(), HandedOnMode(mode)) == 1)
        AdjustRectF(r, zoom);
}

int CCompText::CopyObject(const CDrawObject* source, bool copyId) {
    CCompBase::CopyObject(source, copyId);
    // A source of another class still hands over its base part, and the result is 1 in that case
    // too.
    if (const auto* text = dynamic_cast<const CCompText*>(source)) {
        m_netMapRelated = text->m_netMapRelated;
        m_drawText->CopyObject(text->m_drawText.get(), true);
    }
    return 1;
}

void CCompText::StartEdit(vexa::ui::CEdit* edit, CPoint& centre) {
    m_edit = edit;
    // A null control also clears the remembered one, so a later EndEdit does nothing.
    if (!edit)
        return;
    CPoint shift;
    CRect r = textgeom::CentredEditRect(GetNormalRect(1.0), centre, shift);
    textgeom::KeepNonNegative(r);
    edit->SetWindowText(m_drawText->GetText());
    edit->MoveWindow(r, true);
    edit->ShowWindow(vexa::ui::SW_SHOW);
    edit->SetLimitText(MAX_TEXT_LENGTH);
    edit->SetFocus();
    edit->SetSel(0, -1);
}

void CCompText::EndEdit() {
    if (!m_edit)
        return;
    const std::string text = m_edit->GetWindowText();
    if (!text.empty())
        m_drawText->SetText(text);
    m_edit->ShowWindow(vexa::ui::SW_HIDE);
    m_edit = nullptr;
}
