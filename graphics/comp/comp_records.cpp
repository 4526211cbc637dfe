/*
 * Reads and writes 32-bit numbers and fonts as XML elements. Signed fields and font members go
 * through ReadU32 too, so they accept the same texts as unsigned ones. A reader changes the
 * caller's value only once the read has succeeded, which lets callers keep their present values as
 * defaults.
 */
#include "graphics/comp/comp_records.h"

#include "platform/markup/markup.h"
#include "platform/markup/number_text.h"

namespace comprec {

void AddU32(CMarkup& xml, const char* name, uint32_t value) {
    xml.AddElem(name, static_cast<int>(static_cast<int32_t>(value)));
}

bool ReadU32(CMarkup& xml, const char* name, uint32_t& value) {
    std::string text;
    if (!xml.GetData(name, text))
        return false;
    // Both "-1" and "4294967295" are the same 32 bits.
    value = static_cast<uint32_t>(vexa::markup::ParseLeadingInt(text.c_str()));
    return true;
}

bool ReadI32(CMarkup& xml, const char* name, int32_t& value) {
    // Works on the bits, so 4294967295 reads as -1.
    uint32_t bits = static_cast<uint32_t>(value);
    if (!ReadU32(xml, name, bits))
        return false;
    value = static_cast<int32_t>(bits);
    return true;
}

namespace {

template <class T> bool ReadMember(CMarkup& xml, const char* name, T& member) {
    int32_t v = member;
    if (!ReadI32(xml, name, v))
        return false;
    // A one-byte integer member keeps the low byte of the number: 256 becomes 0.
    member = static_cast<T>(v);
    return true;
}

} // namespace

void AddFont(CMarkup& xml, const char* name, const vexa::ui::LOGFONT& font) {
    xml.AddElem(name);
    xml.IntoElem();
    xml.AddElem("Height", font.lfHeight);
    xml.AddElem("Width", font.lfWidth);
    xml.AddElem("Escapement", font.lfEscapement);
    xml.AddElem("Orientation", font.lfOrientation);
    xml.AddElem("Weight", font.lfWeight);
    xml.AddElem("Italic", int(font.lfItalic));
    xml.AddElem("Underline", int(font.lfUnderline));
    xml.AddElem("StrikeOut", int(font.lfStrikeOut));
    xml.AddElem("CharSet", int(font.lfCharSet));
    xml.AddElem("OutPrecision", int(font.lfOutPrecision));
    xml.AddElem("ClipPrecision", int(font.lfClipPrecision));
    xml.AddElem("Quality", int(font.lfQuality));
    xml.AddElem("PitchAndFamily", int(font.lfPitchAndFamily));
    xml.AddElem("FaceName", font.FaceName());
    xml.OutOfElem();
}

bool ReadFont(CMarkup& xml, const char* name, vexa::ui::LOGFONT& font, bool required) {
    if (!xml.FindElem(name))
        return false;
    xml.IntoElem();
    // Filled as a copy, so a failed required read leaves the caller's font unchanged.
    vexa::ui::LOGFONT read = font;
    std::string face = read.FaceName();
    bool all = ReadMember(xml, "Height", read.lfHeight);
    // The read stands to the left of &&, so it runs even after an earlier member was missing; the
    // other way round, one gap would skip the members after it.
    all = ReadMember(xml, "Width", read.lfWidth) && all;
    all = ReadMember(xml, "Escapement", read.lfEscapement) && all;
    all = ReadMember(xml, "Orientation", read.lfOrientation) && all;
    all = ReadMember(xml, "Weight", read.lfWeight) && all;
    all = ReadMember(xml, "Italic", read.lfItalic) && all;
    all = ReadMember(xml, "Underline", read.lfUnderline) && all;
    all = ReadMember(xml, "StrikeOut", read.lfStrikeOut) && all;
    all = ReadMember(xml, "CharSet", read.lfCharSet) && all;
    all = ReadMember(xml, "OutPrecision", read.lfOutPrecision) && all;
    all = ReadMember(xml, "ClipPrecision", read.lfClipPrecision) && all;
    all = ReadMember(xml, "Quality", read.lfQuality) && all;
    all = ReadMember(xml, "PitchAndFamily", read.lfPitchAndFamily) && all;
    all = xml.GetData("FaceName", face) && all;
    // Leaves the element before the result is judged, so the cursor is back at the parent's level
    // whether the font is accepted or not.
    xml.OutOfElem();
    if (required && !all)
        return false;
    read.SetFaceName(face);
    font = read;
    return true;
}

} // namespace comprec
