#pragma once
// Fonts and string formats of the float drawing side. Sizes are kept in pixels of the surface (96 per inch
// on screens and images), whatever unit the caller gave.

#include "platform/ui/gdi/draw_enums.h"
#include "platform/ui/gdi/types.h"

#include <QFont>

#include <string>

namespace vexa::ui {

class CDC;

// A family by name; faces the maps ask for resolve to the installed families.
class FontFamily {
public:
    explicit FontFamily(const std::string& name);
    Status GetLastStatus() const { return Ok; }
    bool IsAvailable() const { return true; }
    const std::string& GetFamilyName() const { return m_name; }

private:
    std::string m_name;
};

class Font {
public:
    // emSize in the given unit; points convert at 96 per inch.
    Font(const std::string& family, float emSize, int style = FontStyleRegular, Unit unit = UnitPoint);
    Font(const FontFamily* family, float emSize, int style = FontStyleRegular, Unit unit = UnitPoint);
    // From a font record as the context would realise it: the em in the context's logical units (its mapping
    // scales the text when drawn); escapement is ignored.
    Font(const CDC* dc, const LOGFONT* lf);

    bool IsAvailable() const { return m_status == Ok; }
    Status GetLastStatus() const { return m_status; }
    float GetSize() const { return m_size; }
    Unit GetUnit() const { return m_unit; }
    int GetStyle() const { return m_style; }
    float PixelSize() const { return m_pixels; }
    const std::string& Family() const { return m_family; }
    // A Qt font of the em size for a device of the given vertical resolution.
    QFont ToQFont(double deviceDpi = 96.0) const;
    Font* Clone() const { return new Font(*this); }

private:
    std::string m_family;
    float m_size = 0;
    float m_pixels = 0;
    int m_style = FontStyleRegular;
    Unit m_unit = UnitPoint;
    Status m_status = Ok;
};

class StringFormat {
public:
    explicit StringFormat(int flags = 0) : m_flags(flags) {}
    static const StringFormat* GenericDefault();
    static const StringFormat* GenericTypographic();

    Status SetFormatFlags(int flags) {
        m_flags = flags;
        return Ok;
    }
    int GetFormatFlags() const { return m_flags; }
    Status SetAlignment(StringAlignment a) {
        m_align = a;
        return Ok;
    }
    StringAlignment GetAlignment() const { return m_align; }
    Status SetLineAlignment(StringAlignment a) {
        m_lineAlign = a;
        return Ok;
    }
    StringAlignment GetLineAlignment() const { return m_lineAlign; }
    Status SetTrimming(StringTrimming t) {
        m_trimming = t;
        return Ok;
    }
    StringTrimming GetTrimming() const { return m_trimming; }
    bool Typographic() const { return m_typographic; }
    StringFormat* Clone() const { return new StringFormat(*this); }

private:
    int m_flags = 0;
    StringAlignment m_align = StringAlignmentNear;
    StringAlignment m_lineAlign = StringAlignmentNear;
    StringTrimming m_trimming = StringTrimmingCharacter;
    bool m_typographic = false; // no padding around the text
};

} // namespace vexa::ui
