/*
 * Keeps an RTF document and its plain text in step, records the document into a picture and draws
 * that picture turned. SetText derives the document from the text and SetRTFText the text from the
 * document; both loaders use the latter, so only the document is stored. Each painting path ends
 * in Render, which reuses the picture until m_reCal is set or the size differs. GetPaintRectF
 * relies on the content size of the last rendering, so Render has to run before it.
 */
#include "graphics/drawing/draw_rich_text.h"

#include "core/codec/string_cipher.h"
#include "graphics/drawing/block_reader.h"
#include "graphics/drawing/tracking_outline.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "guitoolkit/richtext/rtf_helper.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

constexpr float kDegreesPerRadian = float(180.0 / 3.14159265358979323846);

// The sum is widened to 64 bits so that two large coordinates cannot overflow. The division drops
// the fraction towards zero: 10 and 15 give 12, -3 and 0 give -1.
int32_t Half(int32_t a, int32_t b) {
    return static_cast<int32_t>((int64_t(a) + b) / 2);
}

} // namespace

CDrawRichText::CDrawRichText() : CDrawObject(12) {}

CDrawRichText::~CDrawRichText() = default;

// m_reCal has to be true here: m_rendered is copied while the picture stays null, so a drawing at
// the same size would otherwise take the early return in Render and show nothing.
CDrawRichText::CDrawRichText(const CDrawRichText& other)
    : CDrawObject(other), m_requested(other.m_requested), m_content(other.m_content), m_rtf(other.m_rtf),
      m_text(other.m_text), m_reCal(true), m_rendered(other.m_rendered) {}

CDrawRichText& CDrawRichText::operator=(const CDrawRichText& other) {
    if (this == &other)
        return *this;
    CDrawObject::operator=(other);
    m_rtf = other.m_rtf;
    m_text = other.m_text;
    m_reCal = true;
    // The old picture shows the replaced document, so it is dropped; m_reCal makes the next
    // drawing build a new one even at an unchanged size.
    m_picture.reset();
    m_rendered = other.m_rendered;
    m_requested = other.m_requested;
    m_content = other.m_content;
    return *this;
}

void CDrawRichText::SetText(const std::string& text) {
    m_text = text;
    // The helper works on a local copy, so whatever it does to its argument, m_text keeps the
    // caller's text.
    std::string plain = text;
    m_rtf = CRTFHelper().GetRTF(plain);
    m_reCal = true;
}

void CDrawRichText::SetRTFText(const std::string& rtf) {
    m_rtf = rtf;
    std::string document = rtf;
    m_text = CRTFHelper().GetText(document);
    m_reCal = true;
}

// A source of another class still succeeds: the base part is copied and this object keeps its own
// document. The content size reads as zero until the next rendering.
int CDrawRichText::CopyObject(const CDrawObject* source, bool copyId) {
    if (!CDrawObject::CopyObject(source, copyId))
        return 0;
    if (auto* rich = dynamic_cast<const CDrawRichText*>(source)) {
        m_rtf = rich->m_rtf;
        m_text = rich->m_text;
    }
    m_content = vexa::ui::CSize(0, 0);
    m_reCal = true;
    return 1;
}

CRect CDrawRichText::GetRealRect(double) {
    return RotatedBoundingRect(GetOriginalRect(), GetRadian());
}

// With r from 10 to 110 and a content height of 40, the top is 10 for alignment 0, 60 - 20 = 40
// for 1 and 110 - 40 = 70 for 2. Content taller than r is not clipped here: at the bottom
// alignment a height of 140 starts at -30.
vexa::ui::RectF CDrawRichText::GetPaintRectF(CRect r, int alignVert) const {
    float y = float(r.top);
    if (alignVert == 1)
        y = float(Half(r.top, r.bottom) - m_content.cy / 2);
    else if (alignVert == 2)
        y = float(r.bottom - m_content.cy);
    return vexa::ui::RectF(float(r.left), y, float(m_content.cx), float(m_content.cy));
}

// ---- storage

void CDrawRichText::DoSave(std::ostream& out) {
    CDrawObject::DoSave(out);
    out << Str_DesEncrypt(m_rtf) << "\n";
    AddEndFlag(out);
}

bool CDrawRichText::Load(CRWFileEx& file) {
    if (!CDrawObject::Load(file))
        return false;
    CBlockReader reader(file);
    // A block that ends right after the base part is accepted and leaves the document as it was.
    if (!reader.Next())
        return reader.EndFound();
    SetRTFText(Str_DesDecrypt(reader.Line().str()));
    reader.SkipToEnd();
    return true;
}

void CDrawRichText::DoSaveXml(CMarkup& xml) {
    CDrawObject::DoSaveXml(xml);
    xml.AddElem("Code", Str_DesEncrypt(m_rtf));
}

bool CDrawRichText::LoadXml(CMarkup& xml) {
    if (!CDrawObject::LoadXml(xml))
        return false;
    std::string code;
    if (!xml.GetData("Code", code))
        return false;
    SetRTFText(Str_DesDecrypt(code));
    return true;
}

// ---- drawing

void CDrawRichText::Render(int w, int h) {
    // m_rendered starts at (-1, -1), so the first drawing renders although m_reCal starts out
    // false.
    if (!m_reCal && m_rendered == vexa::ui::CSize(w, h))
        return;
    // The flag and size are recorded before the conversion, so a failed one is not repeated at
    // every paint; it is tried again after a change of text or size.
    m_reCal = false;
    m_rendered = vexa::ui::CSize(w, h);
    m_picture = CRTFHelper().GetMetaFileA(m_rtf, m_rendered, m_requested, m_content, 1);
}

int CDrawRichText::OnDraw(CDC* dc, vexa::ui::RectF& rect, double zoom, float radian, short mode, int alignVert) {
    if (IsDeleted())
        return 0;
    // The edges are truncated, not the size: X 10.6 with width 20.6 gives 10 to 31, a width of 21.
    const CRect r(TruncateToInt(rect.X), TruncateToInt(rect.Y), TruncateToInt(rect.X + rect.Width),
                  TruncateToInt(rect.Y + rect.Height));
    if (mode == Code(DrawMode::Outline)) {
        DrawTrackingOutline(dc, r, GetRadian(), radian, CPoint(-1, -1));
        return 0;
    }
    if (rect.Width < 4 || rect.Height < 4) {
        m_content = vexa::ui::CSize(0, 0);
        return 0;
    }
    vexa::ui::Graphics graphics(dc);
    const vexa::ui::GraphicsState state = graphics.Save();
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighQuality);
    const float cx = float(Half(r.left, r.right)), cy = float(Half(r.top, r.bottom));
    // Each call is prepended, so a point goes through them from the last to the first: centre to
    // the origin, scale, turn, and back. At zoom 2 a point 30 left of the centre lands 60 away
    // from it. The minus sign makes a positive radian turn counter-clockwise, as RotateTransform
    // turns clockwise.
    graphics.TranslateTransform(cx, cy);
    graphics.RotateTransform(-radian * kDegreesPerRadian);
    graphics.ScaleTransform(float(zoom), float(zoom));
    graphics.TranslateTransform(-cx, -cy);
    Render(r.Width(), r.Height());
    if (m_picture)
        graphics.DrawImage(m_picture.get(), GetPaintRectF(r, alignVert));
    graphics.Restore(state);
    return 0;
}

void CDrawRichText::OnDraw(CDC* dc, CRect rect, float angle, CPoint centre, short mode) {
    if (IsDeleted())
        return;
    if (mode == Code(DrawMode::Outline)) {
        DrawTrackingOutline(dc, rect, GetRadian(), angle, centre);
        return;
    }
    if (rect.Width() > 3 && rect.Height() > 3)
        DrawTurned(dc, rect, angle, centre, true);
}

void CDrawRichText::OnDraw(CDC* dc, CRect rect, float angle, short mode) {
    if (IsDeleted())
        return;
    if (mode == Code(DrawMode::Outline)) {
        DrawTrackingOutline(dc, rect, GetRadian(), angle, CPoint(-1, -1));
        return;
    }
    if (!m_text.empty() && rect.Width() > 3 && rect.Height() > 3)
        DrawTurned(dc, rect, angle, CPoint(-1, -1), false);
}

void CDrawRichText::DrawTurned(CDC* dc, CRect rect, float angle, CPoint centre, bool withAngle) {
    vexa::ui::Graphics graphics(dc);
    const vexa::ui::GraphicsState state = graphics.Save();
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighQuality);
    const float cx = float(Half(rect.left, rect.right)), cy = float(Half(rect.top, rect.bottom));
    // The object's radian about the rectangle's centre, in a y-up frame so it turns counter-clockwise.
    graphics.ScaleTransform(1, -1, vexa::ui::MatrixOrderPrepend);
    // Appended steps act in the order written. With the centre at (100, 50), the corner (80, 40)
    // is flipped to (80, -40) and shifted to (-20, 10), 20 left of and 10 above the centre; after
    // the turn the last two steps undo the shift and the flip.
    graphics.TranslateTransform(-cx, cy, vexa::ui::MatrixOrderAppend);
    graphics.RotateTransform(-GetRadian() * kDegreesPerRadian, vexa::ui::MatrixOrderAppend);
    graphics.TranslateTransform(cx, -cy, vexa::ui::MatrixOrderAppend);
    graphics.ScaleTransform(1, -1, vexa::ui::MatrixOrderAppend);
    // These steps are prepended, so they reach a point before the turn above: first by angle about
    // centre, then by the object's radian about the rectangle's centre.
    if (withAngle) {
        graphics.TranslateTransform(float(centre.x), float(centre.y), vexa::ui::MatrixOrderPrepend);
        graphics.RotateTransform(-angle * kDegreesPerRadian, vexa::ui::MatrixOrderPrepend);
        graphics.TranslateTransform(float(-centre.x), float(-centre.y), vexa::ui::MatrixOrderPrepend);
    }
    Render(rect.Width(), rect.Height());
    if (m_picture)
        graphics.DrawImage(m_picture.get(), float(rect.left), float(rect.top));
    graphics.Restore(state);
}
