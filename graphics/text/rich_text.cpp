/*
 * Implements a text box holding RTF, with a plain form and two framed forms, and covers its
 * storage, geometry, drawing and in-place editing. The RTF lives in m_drawText, and a live editor,
 * while m_richEdit is set, takes over from it: drawing stops and the font property works on the
 * editor until EndRichEdit stores the text. Without an editor, font changes go through a control
 * built from the stored RTF and come back through SetRTF. The plain box keeps its page size above
 * zoom 1, whereas the framed ones scale, so each adjusts rectangles in its own way.
 */
#include "graphics/text/rich_text.h"

#include "graphics/drawing/block_reader.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "guitoolkit/richtext/autosize_rich_edit_ctrl.h"
#include "guitoolkit/richtext/rich_edit_rtf_serialize.h"
#include "guitoolkit/richtext/rtf_helper.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/richtext/rich_edit_ctrl.h"

#include <algorithm>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::RectF;

namespace {

// Adds in 64 bits so that the sum of two large coordinates cannot overflow.
int32_t Half(int32_t a, int32_t b) {
    return static_cast<int32_t>((int64_t(a) + b) / 2);
}

} // namespace

CCompRichText::CCompRichText() : CCompBase(Code(CompType::RichText)) {
    SetBaseType(Code(BaseType::Text));
    SetBackTansparent(true);
    SetLineColorNone(true);
    ReplaceFontProperty(std::make_unique<CRichEditFontProperty>());
}

CCompRichText::CCompRichText(const CCompRichText& other)
    : CCompBase(other), CDrawProperty(other), IRichEditFontPropertyCallBack(other),
      m_drawText(other.m_drawText), m_fontProperty() {
    // The copy is of the base property type even if the source holds a derived one, so a class
    // with its own kind must replace it again. ReplaceFontProperty also makes the new property
    // call this object and not the source.
    ReplaceFontProperty(std::make_unique<CRichEditFontProperty>(*other.m_fontProperty));
}

CCompRichText& CCompRichText::operator=(const CCompRichText& other) {
    if (this == &other)
        return *this;
    CCompBase::operator=(other);
    CDrawProperty::operator=(other);
    m_drawText = other.m_drawText;
    // Ends any editing session of this object without storing the editor's text.
    m_richEdit = nullptr;
    // Only the base part: a derived property keeps its own kind.
    static_cast<CRichEditFontProperty&>(*m_fontProperty) = *other.m_fontProperty;
    m_fontProperty->SetIRichEditFontPropertyCallBack(this);
    return *this;
}

CCompRichText::~CCompRichText() = default;

// Takes ownership and destroys the previous property, so pointers to that one become invalid. The
// new one must not be null, since it is used at once.
void CCompRichText::ReplaceFontProperty(std::unique_ptr<CRichEditFontProperty> property) {
    m_fontProperty = std::move(property);
    m_fontProperty->SetIRichEditFontPropertyCallBack(this);
}

// ---- storage

bool CCompRichText::Load(CRWFileEx& file) {
    // The parts are read in the order DoSave writes them, so the two must change together. The
    // first failure stops the reading and leaves the earlier parts loaded.
    if (!CCompBase::Load(file) || !CDrawProperty::Load(file) || !m_drawText.Load(file))
        return false;
    return CBlockReader(file).SkipToEnd();
}

bool CCompRichText::LoadXml(CMarkup& xml) {
    return CCompBase::LoadXml(xml) && CDrawProperty::LoadXml(xml) && m_drawText.LoadXml(xml);
}

void CCompRichText::DoSave(std::ostream& out) {
    CCompBase::DoSave(out);
    CDrawProperty::DoSave(out);
    m_drawText.DoSave(out);
    AddEndFlag(out);
}

void CCompRichText::DoSaveXml(CMarkup& xml) {
    CCompBase::DoSaveXml(xml);
    CDrawProperty::DoSaveXml(xml);
    m_drawText.DoSaveXml(xml);
}

int CCompRichText::CopyObject(const CDrawObject* source, bool copyId) {
    if (!CCompBase::CopyObject(source, copyId))
        return 0;
    // A source of another kind gives only its base part, and the copy still counts as done.
    if (auto* rich = dynamic_cast<const CCompRichText*>(source)) {
        m_drawText.CopyObject(&rich->m_drawText, true);
        CDrawProperty::operator=(*rich);
        static_cast<CRichEditFontProperty&>(*m_fontProperty) = *rich->m_fontProperty;
        m_fontProperty->SetIRichEditFontPropertyCallBack(this);
    }
    return 1;
}

// ---- geometry

CRect CCompRichText::GetNormalRect(double zoom, bool) const {
    const CRect base = CDrawObject::GetNormalRect(1.0);
    if (zoom == 1.0)
        return base;
    CRect r = CDrawObject::GetNormalRect(zoom);
    if (zoom > 1.0) {
        const int32_t dx = ((r.right - r.left) - (base.right - base.left)) / 2;
        const int32_t dy = ((r.bottom - r.top) - (base.bottom - base.top)) / 2;
        r.left += dx;
        r.right -= dx;
        r.top += dy;
        r.bottom -= dy;
    }
    return r;
}

void CCompRichText::GetNormalRectF(RectF& rect, double zoom, bool) const {
    const CRect base = CDrawObject::GetNormalRect(1.0);
    rect = RichFrameF(base, zoom, true);
}

RectF CCompRichText::GetPaintRectF(int) const {
    return m_drawText.GetPaintRectF(CDrawObject::GetNormalRect(1.0), m_fontProperty->GetFontAlignVert());
}

CRect CCompRichText::GetRealRect(double zoom) {
    const RectF p = GetPaintRectF();
    const CRect paint(TruncateToInt(p.X), TruncateToInt(p.Y), TruncateToInt(p.X + p.Width),
                      TruncateToInt(p.Y + p.Height));
    CRect out;
    if (zoom < 1.0) {
        // Both rectangles are in page units here, so they are joined first and the zoom is applied
        // to the union.
        out.UnionRect(GetOriginalRect(), paint);
        return RealRectOf(out, zoom);
    }
    out.UnionRect(CCompBase::GetRealRect(zoom), paint);
    return out;
}

void CCompRichText::StoreAdjusted(CRect rect) {
    // Compared before the new rectangle is stored, while the old width is still there. A move or a
    // change of height alone does not ask for a recalculation.
    if (rect.Width() != GetOriginalRect().Width())
        m_drawText.SetReCal(true);
    CDrawObject::SetNormalRect(rect);
}

// Undoes GetNormalRect. Above zoom 1 only the centre is divided and the size stays: 70 to 170 at
// zoom 2 has its centre at 120, moves by -60 and gives 10 to 110. Otherwise every edge is divided,
// so 5 to 55 at zoom 0.5 also gives 10 to 110.
void CCompRichText::OnAdjustRect(CRect rect, double zoom) {
    if (zoom > 1.0) {
        const int32_t cx = Half(rect.left, rect.right), cy = Half(rect.top, rect.bottom);
        rect.OffsetRect(TruncateToInt(cx / zoom - cx), TruncateToInt(cy / zoom - cy));
    } else {
        rect = CRect(TruncateToInt(rect.left / zoom), TruncateToInt(rect.top / zoom),
                     TruncateToInt(rect.right / zoom), TruncateToInt(rect.bottom / zoom));
    }
    StoreAdjusted(rect);
}

// Same rule as the integer overload, but the centre is not rounded first, and the caller's
// rectangle is changed to page units as well.
void CCompRichText::OnAdjustRect(RectF& rect, double zoom) {
    if (zoom > 1.0) {
        const double cx = rect.X + rect.Width / 2.0, cy = rect.Y + rect.Height / 2.0;
        rect.X = float(rect.X + (cx / zoom - cx));
        rect.Y = float(rect.Y + (cy / zoom - cy));
    } else {
        rect = RectF(float(rect.X / zoom), float(rect.Y / zoom), float(rect.Width / zoom),
                     float(rect.Height / zoom));
    }
    StoreAdjusted(CRect(TruncateToInt(rect.X), TruncateToInt(rect.Y), TruncateToInt(rect.X + rect.Width),
                        TruncateToInt(rect.Y + rect.Height)));
}

// ---- drawing

void CCompRichText::OnDraw(CDC* dc, double zoom, short mode) {
    DrawBox(dc, zoom, mode, RichShape::Plain);
}

void CCompRichText::DrawBox(CDC* dc, double zoom, short mode, RichShape shape) {
    if (IsDeleted())
        return;
    if (m_richEdit) {
        // The box follows the editor as it grows; nothing is drawn under it.
        const CRect window = m_richEdit->GetWindowRect();
        const CRect box = GetOriginalRect();
        // Only sizes are compared, so it does not matter that the window's position is in screen
        // coordinates.
        if (shape == RichShape::Plain && window.Height() > box.Height()) {
            CRect grown = box;
            // The box ends up 4 units larger than the window each way, so the test above stays
            // false until the editor grows again. A 104 by 80 window over a 100 by 50 box inflates
            // by 4 and 17, giving 108 by 84.
            grown.InflateRect((window.Width() - box.Width()) / 2 + 2,
                              (window.Height() - box.Height()) / 2 + 2);
            CDrawObject::SetNormalRect(grown);
        }
        return;
    }
    const CRect base = CDrawObject::GetNormalRect(1.0);
    // A framed shape scales fully, but its text area keeps the page size and is centred in the
    // frame.
    const RectF frame = RichFrameF(base, zoom, shape == RichShape::Plain);
    const RectF text = RichTextAreaF(base, frame);
    const CPoint pivot = RichPivot(shape == RichShape::Plain ? text : frame);
    mode = HandedOnMode(mode);
    DrawRichFrame(dc, frame, pivot, GetRadian(), shape, *this);

    RectF inner(text.X + 1, text.Y + 1, text.Width - 2, text.Height - 2);
    // The text is never magnified: zoom 2 draws it at 1, zoom 0.5 at 0.5.
    m_drawText.OnDraw(dc, inner, std::min(zoom, 1.0), GetRadian(), mode, m_fontProperty->GetFontAlignVert());
}

// ---- text

void CCompRichText::SetText(const std::string& text) {
    m_drawText.SetText(text);
}

// Makes the box tall enough for the text before storing it. The top stays and the box never
// shrinks: a height of 50 with text of 80 becomes 80, while text of 30 leaves it at 50.
void CCompRichText::SetRTF(const std::string& rtf) {
    // The helper measures a copy, so the text stored below is exactly what was passed in.
    std::string document = rtf;
    CRect box = GetOriginalRect();
    const vexa::ui::CSize painted =
        CRTFHelper().GetRTFPaintSize(document, vexa::ui::CSize(box.Width(), box.Height()));
    if (box.bottom - box.top < painted.cy) {
        box.bottom = box.top + painted.cy;
        CDrawObject::SetNormalRect(box);
    }
    m_drawText.SetRTFText(rtf);
}

// ---- in-place editing

void CCompRichText::StartRichEdit(CAutosizeRichEditCtrl* ctrl, CPoint& pt) {
    if (!ctrl)
        return;
    // From here on DrawBox paints nothing for this box. The control is not owned, so it must live
    // until EndRichEdit.
    m_richEdit = ctrl;
    CRect r = GetNormalRect(1.0, false);
    // Moves the rectangle so that its centre falls on pt: 10 to 110 with pt.x at 300 shifts by 240
    // to 250 to 350.
    r.OffsetRect(pt.x - Half(r.left, r.right), pt.y - Half(r.top, r.bottom));
    // Matches the one-unit inset DrawBox gives the text, so that the two line up.
    r.DeflateRect(1, 1);
    ctrl->SetInitRect(r);
    ctrl->SetVertAlign(m_fontProperty->GetFontAlignVert());
    std::string rtf = m_drawText.GetRTFText();
    CRichEditRTFSerializeBuffer(ctrl, 1).DoStream(rtf);
    ctrl->ShowWindow(vexa::ui::SW_SHOW);
    ctrl->SetFocus();
    ctrl->SetSel(0, -1);
    // Repaints the parent so that the text already drawn does not remain around the editor.
    if (vexa::ui::CWnd* parent = ctrl->GetParent())
        parent->InvalidateRect(nullptr, true);
}

void CCompRichText::EndRichEdit() {
    if (!m_richEdit)
        return;
    std::string rtf;
    CRichEditRTFSerializeBuffer(m_richEdit, 0).DoStream(rtf);
    // An empty result keeps the earlier text and size.
    if (!rtf.empty())
        SetRTF(rtf);
    m_richEdit->ShowWindow(vexa::ui::SW_HIDE);
    // Cleared last, since the text is read through this pointer; the control is only hidden, and
    // drawing resumes.
    m_richEdit = nullptr;
}

// ---- font-property callback

void CCompRichText::OnBeginSetRichEditFontProperty(vexa::ui::CRichEditCtrl*& richEdit) {
    if (m_richEdit) {
        richEdit = m_richEdit;
        return;
    }
    std::string rtf = m_drawText.GetRTFText();
    richEdit = CRTFHelper().BuildRichEdit(rtf);
    if (richEdit)
        richEdit->SetSel(0, -1);
}

void CCompRichText::OnEndSetRichEditFontProperty(vexa::ui::CRichEditCtrl* richEdit) {
    // With a live editor nothing is stored yet, because EndRichEdit will read the text from it.
    if (m_richEdit || !richEdit)
        return;
    std::string rtf;
    CRichEditRTFSerializeBuffer(richEdit, 0).DoStream(rtf);
    SetRTF(rtf);
}

// ---- the framed variants

CCompRichTextRectangle::CCompRichTextRectangle() {
    SetType(Code(CompType::RichTextRectangle));
    // The base constructor has already hidden the fill and border, so both are turned back on
    // here.
    SetBackTansparent(false);
    SetLineColorNone(false);
}

CRect CCompRichTextRectangle::GetNormalRect(double zoom, bool) const {
    return CDrawObject::GetNormalRect(zoom);
}

void CCompRichTextRectangle::OnAdjustRect(CRect rect, double zoom) {
    // Dividing every edge undoes the full scaling of GetNormalRect at zooms above 1 too, unlike
    // the plain box, which only moves its centre.
    StoreAdjusted(RichRectDividedByZoom(rect, zoom));
}

void CCompRichTextRectangle::OnDraw(CDC* dc, double zoom, short mode) {
    DrawBox(dc, zoom, mode, RichShape::Rectangle);
}

CCompRichTextEllipse::CCompRichTextEllipse() {
    SetType(Code(CompType::RichTextEllipse));
    SetBackTansparent(false);
    SetLineColorNone(false);
}

CRect CCompRichTextEllipse::GetNormalRect(double zoom, bool) const {
    return CDrawObject::GetNormalRect(zoom);
}

void CCompRichTextEllipse::OnAdjustRect(CRect rect, double zoom) {
    // The bounding rectangle is stored, under the same rule as for the rectangular frame.
    StoreAdjusted(RichRectDividedByZoom(rect, zoom));
}

void CCompRichTextEllipse::OnDraw(CDC* dc, double zoom, short mode) {
    DrawBox(dc, zoom, mode, RichShape::Ellipse);
}
