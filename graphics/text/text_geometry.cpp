/*
 * Converts between page and zoomed rectangles, places edit boxes, and turns text and numbers into
 * single record lines and back. ScreenToPage reverses KeepSizeRect up to rounding. The save and
 * number functions also form pairs, so a change to one side's format needs the same change on the
 * other. No state is kept between calls.
 */
#include "graphics/text/text_geometry.h"

#include "core/text/stl_helper.h"
#include "core/text/utf8.h"
#include "graphics/geometry/int_convert.h"

#include <charconv>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace textgeom {

CRect KeepSizeRect(CRect rect, double zoom) {
    if (zoom == 1.0)
        return rect;
    CRect r(TruncateToInt(rect.left * zoom), TruncateToInt(rect.top * zoom), TruncateToInt(rect.right * zoom),
            TruncateToInt(rect.bottom * zoom));
    if (zoom > 1.0) {
        // Takes half the growth off each side, which restores the page size around the scaled
        // centre. Edges 10 and 30 at zoom 2 scale to 20 and 60; dx is -10, giving 30 and 50.
        const int dx = -((rect.left + r.right - rect.right - r.left) / 2);
        const int dy = -((rect.top + r.bottom - rect.bottom - r.top) / 2);
        r.InflateRect(dx, dy);
    }
    return r;
}

CRect ScreenToPage(CRect r, double zoom) {
    if (zoom > 1.0) {
        // Zoomed in, only the centre moves: edges 30 and 50 at zoom 2 go back to 10 and 30. Zoom
        // must be above zero.
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        r.OffsetRect(TruncateToInt(cx / zoom - cx), TruncateToInt(cy / zoom - cy));
        return r;
    }
    return CRect(TruncateToInt(r.left / zoom), TruncateToInt(r.top / zoom), TruncateToInt(r.right / zoom),
                 TruncateToInt(r.bottom / zoom));
}

CSize HeldMargins(CSize margins) {
    return CSize(PageCoordinate(margins.cx), PageCoordinate(margins.cy));
}

namespace {

// Every backslash + c not preceded by a backslash becomes the character control.
void Unescape(std::string& s, char c, char control) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == c && !(i > 0 && s[i - 1] == '\\')) {
            out += control;
            ++i;
        } else {
            out += s[i];
        }
    }
    s = std::move(out);
}

} // namespace

std::string GetTextForSave(const std::string& text) {
    std::string s = text;
    // A typed backslash and r is doubled before real line breaks are escaped; the other order
    // would make the two look alike.
    StlHelper::replaceString(s, "\\r", "\\\\r");
    StlHelper::replaceString(s, "\\n", "\\\\n");
    StlHelper::replaceString(s, "\r", "\\r");
    StlHelper::replaceString(s, "\n", "\\n");
    return "!" + s;
}

std::string SetTextForSave(const std::string& stored) {
    std::string s = stored;
    // Runs before the doubled forms are collapsed, since Unescape tells them apart by the extra
    // backslash.
    Unescape(s, 'r', '\r');
    Unescape(s, 'n', '\n');
    StlHelper::replaceString(s, "\\\\r", "\\r");
    StlHelper::replaceString(s, "\\\\n", "\\n");
    if (!s.empty())
        s.erase(0, 1);
    return s;
}

std::string CutText(const std::string& text, std::size_t max) {
    if (text.size() <= max)
        return text;
    return text.substr(0, vexa::text::Utf8CutLength(text, max));
}

CRect CentredEditRect(CRect r, CPoint centre, CPoint& shift) {
    if (r.Width() < 100)
        r.right = r.left + 100;
    if (r.Height() < 60)
        r.bottom = r.top + 60;
    // Taken after the minimum size is applied: a 40 by 20 box at the origin, centred on (200,
    // 100), becomes 100 by 60 and shifts by (150, 70).
    shift = CPoint(centre.x - (r.left + r.right) / 2, centre.y - (r.top + r.bottom) / 2);
    r.OffsetRect(shift.x, shift.y);
    return r;
}

void KeepNonNegative(CRect& r) {
    if (r.left < 0)
        r.OffsetRect(-r.left, 0);
    if (r.top < 0)
        r.OffsetRect(0, -r.top);
}

void PutNumbers(std::ostream& out, std::initializer_list<long long> values) {
    bool first = true;
    for (const long long v : values) {
        // A 64-bit number needs at most 20 characters with its sign.
        char buffer[24];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        if (!first)
            out << ' ';
        out.write(buffer, r.ptr - buffer);
        first = false;
    }
    out << '\n';
}

bool ReadNumbers(std::istringstream& line, std::initializer_list<long long*> values) {
    for (long long* v : values) {
        // Reading into a local keeps the failing target unchanged; targets before it are already
        // set.
        long long read;
        if (!(line >> read))
            return false;
        *v = read;
    }
    return true;
}

} // namespace textgeom
