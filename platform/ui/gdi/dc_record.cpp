/*
 * Builds contexts that record instead of painting, and turns each recorded call into one line of
 * text. CDC::Rec wraps every argument in an Arg, whose constructor makes the text at once, and
 * Call joins these texts behind the call's name. Record takes a line that is already finished.
 * Both add to the same list, and only while m_recording is set.
 */
#include "platform/ui/gdi/dc_private.h"

#include <QImage>

#include <cstdio>

namespace vexa::ui {

std::unique_ptr<CDC> CDC::CreateRecording(CSize surface) {
    auto dc = std::make_unique<CDC>();
    dc->m_recording = true;
    dc->m_recordSize = surface;
    return dc;
}

void CDC::Record(const std::string& line) {
    if (m_recording)
        m_record.push_back(line);
}

namespace dcdetail {

namespace {

// COLORREF holds red in its lowest byte, so pure red, RGB(255, 0, 0), comes out as #0000FF. The
// mask drops the top byte, which keeps the text at six digits.
std::string HexText(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", unsigned(v & 0xFFFFFF));
    return buf;
}

std::string Size(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

} // namespace

Arg::Arg(CPoint p) : text(std::to_string(p.x) + "," + std::to_string(p.y)) {}
Arg::Arg(CSize s) : text(std::to_string(s.cx) + "," + std::to_string(s.cy)) {}
Arg::Arg(const CRect& r)
    : text(std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom)) {}
Arg::Arg(Hex h) : text(HexText(h.value)) {}

// Points are parted by spaces and their coordinates by commas, as in "0,0 10,5"; a count of zero
// gives empty text.
Arg::Arg(PointList list) {
    for (int i = 0; i < list.count; ++i) {
        if (i)
            text += ' ';
        text += std::to_string(list.points[i].x) + "," + std::to_string(list.points[i].y);
    }
}

Arg::Arg(const CPen& p)
    : text("Pen(" + std::to_string(p.GetStyle()) + "," + std::to_string(p.GetWidth()) + "," +
           HexText(p.GetColor()) + ")") {}

Arg::Arg(const CBrush* b) : text(b ? Describe(*b) : "null") {}

// Italic and underline add a field only when set, so a plain font has four.
Arg::Arg(const CFont& f) {
    const LOGFONT& lf = f.GetLogFont();
    text = "Font(\"" + lf.FaceName() + "\"," + std::to_string(lf.lfHeight) + "," +
           std::to_string(lf.lfWeight) + "," + std::to_string(lf.lfEscapement) +
           (lf.lfItalic ? ",italic" : "") + (lf.lfUnderline ? ",underline" : "") + ")";
}

Arg::Arg(const CBitmap* b)
    : text("\"Bitmap(" + (b ? Size(b->GetSize().cx, b->GetSize().cy) : std::string("null")) + ")\"") {}

Arg::Arg(const QImage& image) : text(Size(image.width(), image.height())) {
    text.insert(text.begin(), '"'); // built in place: g++ 12 misreports "literal" + string&& as an overflow
    text += '"';
}

std::string Describe(const CBrush& b) {
    switch (b.GetStyle()) {
    case BS_NULL:
        return "Brush(null)";
    case BS_HATCHED:
        return "Brush(hatch," + std::to_string(b.GetHatch()) + "," + HexText(b.GetColor()) + ")";
    case BS_PATTERN:
        return "Brush(pattern," + Size(b.GetPattern().width(), b.GetPattern().height()) + ")";
    default:
        return "Brush(" + HexText(b.GetColor()) + ")";
    }
}

// Without arguments the brackets stay, as in "SaveDC()".
std::string Call(const char* name, std::initializer_list<Arg> args) {
    std::string s = name;
    s += '(';
    bool first = true;
    for (const Arg& a : args) {
        if (!first)
            s += ',';
        s += a.text;
        first = false;
    }
    s += ')';
    return s;
}

} // namespace dcdetail

} // namespace vexa::ui
