/*
 * Stores, copies and paints the face of a button. Load and Save handle the line records, LoadXml
 * and SaveXml the XML form, and in both the reading order must match the writing order because
 * reading stops at the first gap. Drawing runs in one direction: Draw notes the rectangle,
 * DrawBackground paints the style and shrinks the rectangle to what is left, and CaptionFont
 * chooses a font for that remainder. Bitmap names pass through ResolveBitmapFile each time they
 * are drawn, so the stored name stays as it was written.
 */
#include "graphics/shape/button_ex.h"

#include "graphics/comp/comp_records.h"
#include "graphics/drawing/block_reader.h"
#include "graphics/drawing/draw_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/storage/link_record.h"
#include "platform/markup/markup.h"
#include "platform/markup/number_text.h"
#include "platform/os/path_resolve.h"
#include "platform/ui/gdi/dc.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using vexa::ui::CDC;
using vexa::ui::COLORREF;
using vexa::ui::CRect;
using vexa::ui::LOGFONT;

namespace {

// Marks the caption and bitmap lines, so an empty text is still a line with content: it is saved
// as the prefix alone and read back as empty.
constexpr char kStringPrefix = MapStorageHelper::STRING_SAVE_PREFIX_CHAR;

// A value line read as the C library's atoi would: what does not parse is 0.
int LeadingInt(std::istringstream& line) {
    // str() gives the whole line, whatever has already been extracted from the stream.
    return vexa::markup::ParseLeadingInt32(line.str());
}

// a × b / c rounded to the nearest integer, halves away from zero.
int MulDivRounded(int a, int b, int c) {
    if (c == 0)
        return -1;
    // The product is taken in 64 bits, since two ints can exceed 32. Adding half the divisor
    // before dividing does the rounding: 3 × 1 / 2 gives (6 + 2) / 4 = 2, and -3 × 1 / 2 gives -2
    // because the sign is put back afterwards.
    const int64_t p = int64_t(a) * b;
    const int64_t magnitude = (2 * std::llabs(p) + std::llabs(c)) / (2 * std::llabs(int64_t(c)));
    const int64_t q = (p < 0) != (c < 0) ? -magnitude : magnitude;
    return int(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

// Characters of a UTF-8 text.
int CharacterCount(const std::string& text) {
    // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx). The two bytes C3
    // A9 of "é" therefore count as one character.
    return int(std::count_if(text.begin(), text.end(),
                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The font children in their written order, stopping at the first one missing.
bool ReadFontInOrder(CMarkup& xml, LOGFONT& font) {
    struct Int {
        const char* name;
        int32_t* member;
    };
    // Values go straight into the caller's font, so those read before a missing element stay
    // changed even though the result is false.
    for (const Int& i :
         {Int{"Height", &font.lfHeight}, Int{"Width", &font.lfWidth}, Int{"Escapement", &font.lfEscapement},
          Int{"Orientation", &font.lfOrientation}, Int{"Weight", &font.lfWeight}})
        if (!comprec::ReadI32(xml, i.name, *i.member))
            return false;
    struct Byte {
        const char* name;
        uint8_t* member;
    };
    for (const Byte& b :
         {Byte{"Italic", &font.lfItalic}, Byte{"Underline", &font.lfUnderline},
          Byte{"StrikeOut", &font.lfStrikeOut}, Byte{"CharSet", &font.lfCharSet},
          Byte{"OutPrecision", &font.lfOutPrecision}, Byte{"ClipPrecision", &font.lfClipPrecision},
          Byte{"Quality", &font.lfQuality}, Byte{"PitchAndFamily", &font.lfPitchAndFamily}}) {
        // Read through an int32_t and then cut to a byte, so 300 would be stored as 44.
        int32_t v = *b.member;
        if (!comprec::ReadI32(xml, b.name, v))
            return false;
        *b.member = static_cast<uint8_t>(v);
    }
    std::string face;
    if (!xml.GetData("FaceName", face))
        return false;
    font.SetFaceName(face);
    return true;
}

} // namespace

CButtonEx::CButtonEx() {
    // In GDI a negative height asks for a character height, a positive one for a cell height;
    // CaptionFont keeps this sign when it scales a fixed font.
    m_font.lfHeight = -12;
    m_font.lfWeight = 400;
    m_font.lfOutPrecision = 3;
    m_font.lfClipPrecision = 2;
    m_font.lfQuality = 1;
    m_font.lfPitchAndFamily = 34;
    m_font.SetFaceName("Arial");
}

// The member initialisers run before the assignment, so the new object starts with a default drawn
// rectangle.
CButtonEx::CButtonEx(const CButtonEx& other) {
    *this = other;
}

CButtonEx& CButtonEx::operator=(const CButtonEx& other) {
    if (this == &other)
        return *this;
    // The fields are listed by hand. A new field must be added here too, or copies of a button,
    // including those made by CCompButton::CopyObject, will lack it.
    m_text = other.m_text;
    m_bmpFile = other.m_bmpFile;
    m_dynamicFont = other.m_dynamicFont;
    m_font = other.m_font;
    m_style = other.m_style;
    m_backColor = other.m_backColor;
    m_shadowThick = other.m_shadowThick;
    m_textColor = other.m_textColor;
    m_shadowColor = other.m_shadowColor;
    m_color1 = other.m_color1;
    m_color2 = other.m_color2;
    return *this;
}

// ---- records

bool CButtonEx::Load(CRWFileEx& file) {
    CBlockReader reader(file);
    for (std::string* text : {&m_text, &m_bmpFile}) {
        // When Next yields no line, EndFound settles the result: a block that ended early is a
        // success, anything else a failure. The same pair guards each later line.
        if (!reader.Next())
            return reader.EndFound();
        std::string line = reader.Line().str();
        if (line.empty() || line[0] != kStringPrefix)
            return false;
        *text = line.substr(1);
    }
    if (!reader.Next())
        return reader.EndFound();
    m_dynamicFont = LeadingInt(reader.Line());

    if (!reader.Next())
        return reader.EndFound();
    // The line is parsed into a copy, so a bad font line leaves m_font whole, although the fields
    // from earlier lines are already replaced.
    LOGFONT font = m_font;
    // Read as int because extracting into a uint8_t takes one character: the text "1" would give
    // 49.
    int bytes[8];
    std::string face;
    std::istringstream& line = reader.Line();
    if (!(line >> font.lfHeight >> font.lfWidth >> font.lfEscapement >> font.lfOrientation >> font.lfWeight))
        return false;
    for (int& b : bytes)
        if (!(line >> b))
            return false;
    if (!(line >> face))
        return false;
    // The order must follow the eight byte values in Save's font line.
    uint8_t* fields[] = {&font.lfItalic,  &font.lfUnderline,     &font.lfStrikeOut,
                         &font.lfCharSet, &font.lfOutPrecision,  &font.lfClipPrecision,
                         &font.lfQuality, &font.lfPitchAndFamily};
    for (int i = 0; i < 8; ++i)
        *fields[i] = static_cast<uint8_t>(bytes[i]);
    font.SetFaceName(face);
    m_font = font;

    if (!reader.Next())
        return reader.EndFound();
    m_style = static_cast<short>(LeadingInt(reader.Line()));
    if (!reader.Next())
        return reader.EndFound();
    m_backColor = static_cast<COLORREF>(vexa::markup::ParseLeadingInt(reader.Line().str().c_str()));
    if (!reader.Next())
        return reader.EndFound();
    m_shadowThick = static_cast<short>(LeadingInt(reader.Line()));
    for (COLORREF* colour : {&m_textColor, &m_shadowColor}) {
        if (!reader.Next())
            return reader.EndFound();
        *colour = static_cast<COLORREF>(vexa::markup::ParseLeadingInt(reader.Line().str().c_str()));
    }
    if (!reader.Next())
        return reader.EndFound();
    // Both colours are parsed before either is stored, so a line with only one number changes
    // neither.
    uint32_t c1, c2;
    if (!link_record::ReadU32(reader.Line(), c1) || !link_record::ReadU32(reader.Line(), c2))
        return false;
    m_color1 = c1;
    m_color2 = c2;
    // Consumes the rest of the block, so lines after the known ones are skipped.
    return reader.SkipToEnd();
}

void CButtonEx::Save(std::ostream& out) const {
    out << kStringPrefix << m_text << "\n" << kStringPrefix << m_bmpFile << "\n";
    link_record::PutLine(out, m_dynamicFont);
    const LOGFONT& f = m_font;
    // The byte fields are cast to int so that the list has a single element type and the values
    // are written as numbers.
    for (int v : {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight, int(f.lfItalic),
                  int(f.lfUnderline), int(f.lfStrikeOut), int(f.lfCharSet), int(f.lfOutPrecision),
                  int(f.lfClipPrecision), int(f.lfQuality), int(f.lfPitchAndFamily)}) {
        link_record::Put(out, v);
        out << ' ';
    }
    out << f.FaceName() << "\n";
    link_record::PutLine(out, m_style);
    link_record::PutLine(out, m_backColor);
    link_record::PutLine(out, m_shadowThick);
    link_record::PutLine(out, m_textColor);
    link_record::PutLine(out, m_shadowColor);
    link_record::PutLine(out, m_color1, m_color2);
    MapStorageHelper::AddEndFlag(out);
}

bool CButtonEx::LoadXml(CMarkup& xml) {
    // The chain stops at the first failed read, so later elements are not looked for and their
    // fields keep their values.
    if (!xml.GetData("Text", m_text) || !xml.GetData("BmpFile", m_bmpFile) ||
        !comprec::ReadI32(xml, "DynamicFont", m_dynamicFont) || !xml.FindElem("Font"))
        return true;
    // Entering and leaving the element are paired even when the font is incomplete, so the reader
    // is back among the face's own elements before any return.
    xml.IntoElem();
    const bool wholeFont = ReadFontInOrder(xml, m_font);
    xml.OutOfElem();
    if (!wholeFont)
        return true;
    // The reader needs an int32_t, while the fields are short; the values are narrowed only after
    // a successful read.
    int32_t style = m_style, thick = m_shadowThick;
    if (!comprec::ReadI32(xml, "BkMode", style))
        return true;
    m_style = static_cast<short>(style);
    if (!comprec::ReadU32(xml, "CrBack", m_backColor))
        return true;
    if (!comprec::ReadI32(xml, "ShadowThick", thick))
        return true;
    m_shadowThick = static_cast<short>(thick);
    if (comprec::ReadU32(xml, "CrText", m_textColor) && comprec::ReadU32(xml, "CrShadow", m_shadowColor) &&
        comprec::ReadU32(xml, "Cr1", m_color1))
        comprec::ReadU32(xml, "Cr2", m_color2);
    return true;
}

void CButtonEx::SaveXml(CMarkup& xml) const {
    // The order here is the one LoadXml expects. Moving or dropping an element would make it stop
    // early and keep old values for all that follow.
    xml.AddElem("Text", m_text);
    xml.AddElem("BmpFile", m_bmpFile);
    xml.AddElem("DynamicFont", m_dynamicFont);
    comprec::AddFont(xml, "Font", m_font);
    xml.AddElem("BkMode", int(m_style));
    comprec::AddU32(xml, "CrBack", m_backColor);
    xml.AddElem("ShadowThick", int(m_shadowThick));
    comprec::AddU32(xml, "CrText", m_textColor);
    comprec::AddU32(xml, "CrShadow", m_shadowColor);
    comprec::AddU32(xml, "Cr1", m_color1);
    comprec::AddU32(xml, "Cr2", m_color2);
}

// ---- drawing

std::string CButtonEx::ResolveBitmapFile(const std::string& name, const std::string& folder) {
    namespace fs = std::filesystem;
    // Without a folder nothing resolves, so a face drawn off a page shows no bitmap.
    if (name.empty() || folder.empty())
        return {};
    std::error_code ec;
    // canonical removes links and ".." so that real locations are compared later. It fails for a
    // path that does not exist, and with ec it reports this without throwing.
    const fs::path root = fs::canonical(fs::path(vexa::os::NativePath(folder)), ec);
    if (ec || !fs::is_directory(root, ec))
        return {};
    fs::path file(vexa::os::NativePath(name));
    if (file.is_relative())
        file = root / file;
    // Made canonical after joining, so a name such as "../other/a.bmp" is judged by where it ends
    // up, not by how it is spelled.
    file = fs::canonical(fs::path(vexa::os::ResolvePath(file.string())), ec);
    if (ec || !fs::is_regular_file(file, ec))
        return {};
    // Inside: the root's components lead the file's, and something follows them.
    auto r = root.begin();
    auto f = file.begin();
    // Whole components are compared, not characters. With root /maps/site, /maps/site/img/a.bmp
    // passes, while /maps/site2/a.bmp fails at "site2", which a plain text prefix test would let
    // through.
    for (; r != root.end(); ++r, ++f)
        if (f == file.end() || *r != *f)
            return {};
    return f == file.end() ? std::string() : file.string();
}

void CButtonEx::DrawBackground(CDC* dc, CRect& rc, double zoom, const std::string& folder) const {
    // Styles 0 to 2 finish inside this switch. The others leave it to draw the shadow first and
    // their fill afterwards. On return rc is the area inside the frame or shadow, which Draw uses
    // for the caption.
    switch (m_style) {
    case 0: {
        dc->DrawFrameControl(rc, vexa::ui::DFC_BUTTON, vexa::ui::DFCS_BUTTONPUSH);
        rc.DeflateRect(2, 2);
        const COLORREF oldBack = dc->SetBkColor(m_backColor);
        dc->FillSolidRect(rc, m_backColor);
        dc->SetBkColor(oldBack);
        return;
    }
    case 1: {
        dc->DrawFrameControl(rc, vexa::ui::DFC_BUTTON, vexa::ui::DFCS_BUTTONPUSH);
        rc.DeflateRect(2, 2);
        // If the name does not resolve, only the push-button frame is drawn.
        if (const std::string file = ResolveBitmapFile(m_bmpFile, folder); !file.empty())
            DrawBitmap(dc, file.c_str(), rc, 1);
        return;
    }
    case 2:
        return;
    default:
        break;
    }
    // The shadow grows and shrinks with the zoom: thickness 4 gives 6 pixels at zoom 1.5 and none
    // at 0.2.
    const int c = TruncateToInt(m_shadowThick * zoom);
    const int w = rc.right - c - rc.left, h = rc.bottom - c - rc.top;
    const vexa::ui::CPen oldPen =
        dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, 1, dc->GetNearestColor(m_shadowColor)));
    // Each turn draws one top and one left line, shifted a pixel right and down. For a 100 by 40
    // rectangle at the origin and c = 4, the top lines run from (0,0) to (96,0) up to (3,3) to
    // (99,3), and the fill then starts at (4,4).
    for (int i = 0; i < c; ++i) {
        dc->MoveTo(rc.left + i, rc.top + i);
        dc->LineTo(rc.left + i + w, rc.top + i);
        dc->MoveTo(rc.left + i, rc.top + i);
        dc->LineTo(rc.left + i, rc.top + i + h);
    }
    dc->SelectObject(oldPen);
    rc.left += c;
    rc.top += c;
    const COLORREF c1 = dc->GetNearestColor(m_color1), c2 = dc->GetNearestColor(m_color2);
    switch (m_style) {
    case 3:
        DrawGradualRect(dc, rc, c1, c2, 0, 1);
        break;
    case 4:
        DrawGradualRect(dc, rc, c1, c2, 1, 1);
        break;
    case 5:
        DrawCubeColor(dc, rc, c1, c2, 0);
        break;
    case 6:
        DrawCubeColor(dc, rc, c1, c2, 1);
        break;
    default:
        break;
    }
}

LOGFONT CButtonEx::CaptionFont(CDC* dc, const CRect& rc, double zoom) const {
    LOGFONT font = m_font;
    if (!m_dynamicFont) {
        // A fixed font shrinks with the page but does not grow: height -12 becomes -6 at zoom 0.5
        // and stays -12 at zoom 2.
        font.lfHeight = TruncateToInt(std::min(zoom, 1.0) * m_font.lfHeight);
        return font;
    }
    // Treats the rectangle's height as points: 30 at 96 dots per inch gives 40.
    font.lfHeight = MulDivRounded(rc.Height(), dc->GetDeviceCaps(vexa::ui::LOGPIXELSY), 72);
    // The width is shared out among the characters, 120 for 8 of them giving 15; the lower bound
    // of 1 avoids dividing by zero.
    font.lfWidth = rc.Width() / std::max(CharacterCount(m_text), 1);
    if (font.lfWeight < font.lfHeight)
        font.lfHeight = font.lfWidth;
    const vexa::ui::CFont oldFont = dc->SelectObject(vexa::ui::CFont(font));
    vexa::ui::CSize extent = dc->GetTextExtent(m_text);
    // Takes the whole excess off in one step and measures again, since the width test below needs
    // the new extent.
    if (const int over = extent.cy - rc.Height(); over > 0) {
        font.lfHeight -= over;
        dc->SelectObject(vexa::ui::CFont(font));
        extent = dc->GetTextExtent(m_text);
    }
    // Ends at height 1 even if the caption is still too wide.
    while (extent.cx > rc.Width() && font.lfHeight > 1) {
        --font.lfHeight;
        dc->SelectObject(vexa::ui::CFont(font));
        extent = dc->GetTextExtent(m_text);
    }
    dc->SelectObject(oldFont);
    return font;
}

void CButtonEx::Draw(CDC* dc, CRect rc, double zoom, const std::string& folder) {
    // Recorded before DrawBackground shrinks rc, so GetDrawnRect gives the full button.
    m_drawnRect = rc;
    DrawBackground(dc, rc, zoom, folder);
    if (m_style != 2)
        rc.DeflateRect(6, 6);
    // A style 0 button loses 2 and then 6 pixels on each side, so it needs at least 27 by 27 to
    // show a caption.
    if (rc.Width() < 11 || rc.Height() < 11 || m_text.empty())
        return;
    const LOGFONT font = CaptionFont(dc, rc, zoom);
    const vexa::ui::CFont oldFont = dc->SelectObject(vexa::ui::CFont(font));
    const COLORREF oldColour = dc->SetTextColor(m_textColor);
    // Transparent mode keeps the painted background visible between the letters.
    const int oldMode = dc->SetBkMode(vexa::ui::TRANSPARENT);
    dc->DrawText(m_text, &rc, vexa::ui::DT_CENTER | vexa::ui::DT_VCENTER | vexa::ui::DT_SINGLELINE);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}
