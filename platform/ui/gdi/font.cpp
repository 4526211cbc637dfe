#include "platform/ui/gdi/font.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/font_map.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace vexa::ui {

namespace {

double UnitToPixels(Unit unit) {
    switch (unit) {
    case UnitPoint:
        return kLogicalDpi / 72.0;
    case UnitInch:
        return kLogicalDpi;
    case UnitDocument:
        return kLogicalDpi / 300.0;
    case UnitMillimeter:
        return kLogicalDpi / 25.4;
    default: // world, display and pixel are pixels on screens and images
        return 1.0;
    }
}

} // namespace

FontFamily::FontFamily(const std::string& name) : m_name(MapFaceName(name)) {}

Font::Font(const FontFamily* family, float emSize, int style, Unit unit)
    : Font(family ? family->GetFamilyName() : std::string(), emSize, style, unit) {
    if (!family)
        m_status = InvalidParameter;
}

Font::Font(const std::string& family, float emSize, int style, Unit unit)
    : m_family(MapFaceName(family)), m_size(emSize), m_style(style), m_unit(unit) {
    if (!(emSize > 0)) {
        m_status = InvalidParameter;
        return;
    }
    m_pixels = float(emSize * UnitToPixels(unit));
}

Font::Font(const CDC*, const LOGFONT* lf) : m_unit(UnitWorld) {
    if (!lf) {
        m_status = InvalidParameter;
        return;
    }
    // The em stays in the context's logical units: drawing on the context applies its mapping once, to the
    // text as to every other coordinate.
    m_family = MapFaceName(lf->FaceName(), lf->lfCharSet);
    // A negative height is the em itself, as MakeQFont takes it; a cell height needs the face's metrics.
    m_pixels = lf->lfHeight < 0 ? float(std::max(1, int(std::lround(-double(lf->lfHeight)))))
                                : float(MakeQFont(*lf, 1.0).pixelSize());
    m_size = m_pixels;
    m_style = (lf->lfWeight >= 600 ? FontStyleBold : 0) | (lf->lfItalic ? FontStyleItalic : 0) |
              (lf->lfUnderline ? FontStyleUnderline : 0) | (lf->lfStrikeOut ? FontStyleStrikeout : 0);
}

QFont Font::ToQFont(double deviceDpi) const {
    // Copies of one QFont share its resolved face, which a fresh QFont looks up again on every draw.
    using Key = std::tuple<std::string, float, int, double>;
    thread_local std::map<Key, QFont> made;
    Key key{m_family, m_pixels, m_style, deviceDpi};
    if (const auto it = made.find(key); it != made.end())
        return it->second;
    if (made.size() >= 256)
        made.clear();
    QFont f(QString::fromStdString(m_family));
    f.setStyleStrategy(QFont::PreferOutline);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Point sizes keep the fraction a zoomed em has; the device's resolution turns them back into pixels.
    f.setPointSizeF(std::max(0.01, m_pixels * 72.0 / deviceDpi));
    f.setBold(m_style & FontStyleBold);
    f.setItalic(m_style & FontStyleItalic);
    f.setUnderline(m_style & FontStyleUnderline);
    f.setStrikeOut(m_style & FontStyleStrikeout);
    made.emplace(std::move(key), f);
    return f;
}

const StringFormat* StringFormat::GenericDefault() {
    static const StringFormat format;
    return &format;
}

const StringFormat* StringFormat::GenericTypographic() {
    static const StringFormat format = [] {
        StringFormat f(StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
        f.m_trimming = StringTrimmingNone;
        f.m_typographic = true;
        return f;
    }();
    return &format;
}

} // namespace vexa::ui
