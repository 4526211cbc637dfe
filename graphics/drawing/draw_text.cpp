/*
 * Stores, loads and draws one string in one colour and font. The two integer drawings share
 * DrawLines, which splits the text, fits one font to all lines and turns each line's starting
 * point itself; the float drawing leaves wrapping and turning to Graphics. Setters, copying and
 * loading raise m_remeasure, which only the float drawing reads and clears. Both page formats
 * store the base part first and pass the text through EncodeText and DecodeText.
 */
#include "graphics/drawing/draw_text.h"

#include "core/text/str_translate.h"
#include "graphics/drawing/block_reader.h"
#include "graphics/drawing/draw_functions.h"
#include "graphics/drawing/tracking_outline.h"
#include "graphics/drawtool/global_color.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"

#include <algorithm>
#include <cmath>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::LOGFONT;

namespace {

constexpr double kInvPi = 0.31830988618379067;

// Both directions build the same translator. Changing the character list here would break the
// match with pages already stored.
StrTranslate Escaper() {
    StrTranslate escaper('\\', 'a');
    escaper.SetTranseChars("[]!\r\n\t");
    return escaper;
}

// In GDI a negative height asks for the character height, a positive one for the cell height
// including internal leading. Fields not set here keep the defaults of LOGFONT.
LOGFONT DefaultFont() {
    LOGFONT lf;
    lf.lfHeight = -12;
    lf.lfWeight = 400;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = 0x22;
    lf.SetFaceName("Arial");
    return lf;
}

} // namespace

// m_remeasure stays false, so a text given here is drawn into the given rectangle without being
// measured until a setter, a copy or a load asks for it.
CDrawText::CDrawText(CRect rect, float radian, const std::string& text)
    : CDrawObject(10), m_crText(vexa::ui::RGB(0, 100, 0)), m_text(text), m_font(DefaultFont()) {
    SetNormalRect(rect);
    SetRadian(radian);
}

void CDrawText::SetText(const std::string& text) {
    m_text = text;
    m_remeasure = true;
}

// Null keeps the font but still asks for a measurement, which suits a caller that has edited the
// font through GetTextFont.
void CDrawText::SetTextFont(const LOGFONT* font) {
    if (font)
        m_font = *font;
    m_remeasure = true;
}

// A source of another class still answers 1: only the base part is taken, and this object's text,
// colour and font stay.
int CDrawText::CopyObject(const CDrawObject* source, bool copyId) {
    if (!CDrawObject::CopyObject(source, copyId))
        return 0;
    if (auto* text = dynamic_cast<const CDrawText*>(source)) {
        m_crText = text->m_crText;
        m_text = text->m_text;
        m_font = text->m_font;
    }
    m_remeasure = true;
    return 1;
}

CRect CDrawText::GetRealRect(double) {
    return RotatedBoundingRect(GetOriginalRect(), GetRadian());
}

// ---- stored form

std::string CDrawText::EncodeText(const std::string& text) {
    // Escaping comes first, so a '!' of the text itself is escaped and the leading mark is the
    // only raw one.
    std::string stored = Escaper().TranslateTo(text);
    ConvertString(stored, false);
    return stored;
}

bool CDrawText::DecodeText(const std::string& stored, std::string& text) {
    // Unescaping before the mark is removed is harmless, as only the one in front goes: the text
    // "!a" comes back as "!!a" and ends as "!a".
    std::string plain = Escaper().TranslateFrom(stored);
    if (!ConvertString(plain, true))
        return false;
    // The target is written only after the mark was found, so a failed decoding leaves the
    // caller's text untouched.
    text = std::move(plain);
    return true;
}

void CDrawText::DoSave(std::ostream& out) {
    CDrawObject::DoSave(out);
    out << std::to_string(m_crText) << "\n" << EncodeText(m_text) << "\n";
    const LOGFONT& f = m_font;
    out << std::to_string(f.lfHeight) << ' ' << std::to_string(f.lfWidth) << ' ' << std::to_string(f.lfEscapement)
        << ' ' << std::to_string(f.lfOrientation) << ' ' << std::to_string(f.lfWeight);
    // Streamed directly, a uint8_t would come out as a raw character; to_string promotes it to int
    // and writes digits.
    for (uint8_t b : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                      f.lfQuality, f.lfPitchAndFamily})
        out << ' ' << std::to_string(b);
    // The face name goes last because it may hold blanks, and Load takes the rest of the line for
    // it.
    out << ' ' << f.FaceName() << "\n";
    AddEndFlag(out);
}

bool CDrawText::Load(CRWFileEx& file) {
    if (!CDrawObject::Load(file))
        return false;
    CBlockReader reader(file);
    // 0 means the block ended before this value; the object then keeps the colour, text and font
    // it had, and loading succeeds.
    if (reader.Value(m_crText) == 0)
        return true;
    if (!reader.Next())
        return reader.EndFound();
    if (!DecodeText(reader.Line().str(), m_text))
        return false;
    // Set before the font line is read, so the new text is measured even when one of the returns
    // below is taken.
    m_remeasure = true;
    if (!reader.Next())
        return reader.EndFound();
    std::istringstream& line = reader.Line();
    LOGFONT& f = m_font;
    if (!(line >> f.lfHeight >> f.lfWidth >> f.lfEscapement >> f.lfOrientation >> f.lfWeight))
        return false;
    // Read as ints, since extracting into a uint8_t would take a single character: "34" would give
    // '3'. These values reach the font only after the whole line has parsed, whereas the five
    // numbers above are stored as they are read.
    int bytes[8];
    for (int& b : bytes)
        if (!(line >> b))
            return false;
    // The face name is the rest after one separating blank; it may hold blanks itself.
    std::string face;
    // Exactly one blank is consumed, so further leading blanks stay part of the name. A missing or
    // empty name fails the load.
    if (line.get() != ' ' || !std::getline(line, face) || face.empty())
        return false;
    uint8_t* fields[] = {&f.lfItalic,       &f.lfUnderline,      &f.lfStrikeOut, &f.lfCharSet,
                         &f.lfOutPrecision, &f.lfClipPrecision, &f.lfQuality,   &f.lfPitchAndFamily};
    for (int i = 0; i < 8; ++i)
        *fields[i] = static_cast<uint8_t>(bytes[i]);
    f.SetFaceName(face);
    reader.SkipToEnd();
    return true;
}

void CDrawText::DoSaveXml(CMarkup& xml) {
    CDrawObject::DoSaveXml(xml);
    xml.AddElem("CrText", static_cast<int>(m_crText));
    xml.AddElem("Text", EncodeText(m_text));
    xml.AddNode(CMarkup::kNodeElement, "Font");
    // The font values become children of "Font". The OutOfElem at the end returns to the object's
    // level, so that whatever is added next does not land inside the font.
    xml.IntoElem();
    const LOGFONT& f = m_font;
    xml.AddElem("Height", f.lfHeight);
    xml.AddElem("Width", f.lfWidth);
    xml.AddElem("Escapement", f.lfEscapement);
    xml.AddElem("Orientation", f.lfOrientation);
    xml.AddElem("Weight", f.lfWeight);
    xml.AddElem("Italic", int(f.lfItalic));
    xml.AddElem("Underline", int(f.lfUnderline));
    xml.AddElem("StrikeOut", int(f.lfStrikeOut));
    xml.AddElem("CharSet", int(f.lfCharSet));
    xml.AddElem("OutPrecision", int(f.lfOutPrecision));
    xml.AddElem("ClipPrecision", int(f.lfClipPrecision));
    xml.AddElem("Quality", int(f.lfQuality));
    xml.AddElem("PitchAndFamily", int(f.lfPitchAndFamily));
    xml.AddElem("FaceName", f.FaceName());
    xml.OutOfElem();
}

bool CDrawText::LoadXml(CMarkup& xml) {
    if (!CDrawObject::LoadXml(xml))
        return false;
    int color;
    std::string stored;
    if (!xml.GetData("CrText", color))
        return false;
    m_crText = static_cast<vexa::ui::COLORREF>(color);
    if (!xml.GetData("Text", stored) || !DecodeText(stored, m_text))
        return false;
    m_remeasure = true;
    if (!xml.FindElem("Font") || !xml.IntoElem())
        return false;
    LOGFONT& f = m_font;
    long longs[5];
    const char* longNames[] = {"Height", "Width", "Escapement", "Orientation", "Weight"};
    int32_t* longFields[] = {&f.lfHeight, &f.lfWidth, &f.lfEscapement, &f.lfOrientation, &f.lfWeight};
    // Names and fields are paired by index, so the two tables must keep the same order. Each value
    // is stored at once; a missing element leaves the ones before it changed.
    for (int i = 0; i < 5; ++i) {
        if (!xml.GetData(longNames[i], longs[i]))
            return false;
        *longFields[i] = static_cast<int32_t>(longs[i]);
    }
    const char* byteNames[] = {"Italic",       "Underline",     "StrikeOut", "CharSet",
                               "OutPrecision", "ClipPrecision", "Quality",   "PitchAndFamily"};
    uint8_t* byteFields[] = {&f.lfItalic,       &f.lfUnderline,      &f.lfStrikeOut, &f.lfCharSet,
                             &f.lfOutPrecision, &f.lfClipPrecision, &f.lfQuality,   &f.lfPitchAndFamily};
    for (int i = 0; i < 8; ++i) {
        int v;
        if (!xml.GetData(byteNames[i], v))
            return false;
        *byteFields[i] = static_cast<uint8_t>(v);
    }
    std::string face;
    if (!xml.GetData("FaceName", face))
        return false;
    f.SetFaceName(face);
    xml.OutOfElem();
    return true;
}

// ---- drawing

void CDrawText::OnDraw(CDC* dc, CRect rect, float angle, CPoint centre, short mode) {
    DrawLines(dc, rect, angle, centre, true, mode);
}

void CDrawText::OnDraw(CDC* dc, CRect rect, float angle, short mode) {
    DrawLines(dc, rect, angle, CPoint(-1, -1), false, mode);
}

// With ownRadian the text turns by the object's radian about the rectangle's centre and then by
// angle about centre. Without it, angle alone applies, about the rectangle's centre, and centre is
// used for nothing but the outline.
void CDrawText::DrawLines(CDC* dc, CRect rect, float angle, CPoint centre, bool ownRadian, short mode) {
    if (IsDeleted())
        return;
    if (mode == Code(DrawMode::Outline)) {
        DrawTrackingOutline(dc, rect, GetRadian(), angle, centre);
        return;
    }
    if (m_text.empty() || rect.Width() < 4 || rect.Height() < 4)
        return;
    const int oldMode = dc->SetBkMode(vexa::ui::TRANSPARENT);
    const vexa::ui::COLORREF oldColor =
        dc->SetTextColor(mode == Code(DrawMode::Blink) ? GlobalColor().blinkColor : m_crText);

    std::vector<std::string> lines;
    SeparateString(m_text, "$$", lines);
    // Length is counted in bytes, not in drawn width. The first of the longest lines stands for
    // all of them when the font is fitted, so every line gets the same size.
    const auto longest = std::max_element(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return a.size() < b.size();
    });
    if (longest != lines.end()) {
        // The height is shared equally and truncated: 100 for three lines gives 33, with the lines
        // starting at 0, 33 and 66 below the top.
        const int h = TruncateToInt(double(rect.Height()) / double(lines.size()));
        LOGFONT font = m_font;
        GetMaxFontSize(dc, rect.Width(), h, font, longest->c_str(), 0);
        const double turn = ownRadian ? double(GetRadian()) + angle : double(angle);
        // GDI takes the escapement in tenths of a degree, counter-clockwise: a turn of 0.5 radian
        // is 286.47 and becomes 286.
        font.lfEscapement = TruncateToInt(turn * 1800 * kInvPi);
        vexa::ui::CFont old = dc->SelectObject(vexa::ui::CFont(font));
        const CPoint own(int32_t((int64_t(rect.left) + rect.right) / 2), int32_t((int64_t(rect.top) + rect.bottom) / 2));
        for (size_t j = 0; j < lines.size(); ++j) {
            // The escapement turns a line only about its own starting point, so each starting
            // point has to be turned as well to keep the lines together as one block.
            CPoint at(rect.left, int32_t(rect.top + int64_t(j) * h));
            if (ownRadian) {
                // The order matters: the own turn uses the centre of the unturned rectangle, so it
                // has to come before the turn about the outer centre.
                at = RotatePoint(GetRadian(), own, at);
                at = RotatePoint(angle, centre, at);
            } else {
                at = RotatePoint(angle, own, at);
            }
            dc->TextOut(at.x, at.y, lines[j]);
        }
        if (!dc->IsPrinting())
            dc->SelectObject(old);
    }
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
}

int CDrawText::OnDraw(CDC* dc, vexa::ui::RectF& rect, double zoom, float radian, short mode) {
    if (IsDeleted())
        return 0;
    if (mode == Code(DrawMode::Outline)) {
        const CRect r(TruncateToInt(rect.X), TruncateToInt(rect.Y), TruncateToInt(rect.X + rect.Width),
                      TruncateToInt(rect.Y + rect.Height));
        DrawTrackingOutline(dc, r, GetRadian(), radian, CPoint(-1, -1));
        return 0;
    }
    if (m_text.empty() || rect.Width < 4 || rect.Height < 4)
        return 0;
    LOGFONT lf = m_font;
    // Only the font is scaled, rect is taken as already zoomed: a height of -12 at zoom 1.5
    // becomes -18. The sign is kept, and with it the meaning of the height.
    lf.lfHeight = TruncateToInt(lf.lfHeight * zoom);
    vexa::ui::Graphics graphics(dc);
    vexa::ui::Font font(dc, &lf);
    vexa::ui::SolidBrush brush(
        vexa::ui::Color::FromCOLORREF(mode == Code(DrawMode::Blink) ? GlobalColor().blinkColor : m_crText));
    vexa::ui::RectF layout = rect;
    int result = 0;
    if (m_remeasure) {
        // Cleared before measuring, so a growth is reported by one drawing only; the owner has to
        // take the new height when 1 is answered.
        m_remeasure = false;
        vexa::ui::RectF measured;
        // The width is the real one and the height practically unlimited, so the text wraps as in
        // rect and its full height is reported.
        graphics.MeasureString(m_text, &font, vexa::ui::RectF(rect.X, rect.Y, rect.Width, 1000000), nullptr,
                               &measured);
        // The rectangle grows but never shrinks: at a height of 40, a measured 55 sets 55 and
        // answers 1, while 30 changes nothing and answers 0.
        if (measured.Height > rect.Height) {
            rect.Height = measured.Height;
            result = 1;
        }
        layout = measured;
    }
    const float cx = layout.X + layout.Width * 0.5f, cy = layout.Y + layout.Height * 0.5f;
    // Prepended as well, so the text's centre is moved to the origin, turned and moved back; the
    // minus sign makes a positive radian counter-clockwise.
    graphics.TranslateTransform(cx, cy);
    graphics.RotateTransform(float(-radian * 180.0 * kInvPi));
    graphics.TranslateTransform(-cx, -cy);
    graphics.DrawString(m_text, &font, layout, nullptr, &brush);
    return result;
}
