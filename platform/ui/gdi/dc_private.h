#pragma once
// What the device context's source files share: its state, what the painter already holds, the recording
// format and small conversions. Only the dc_*.cpp files include this.

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/font_map.h"
#include "platform/ui/gdi/text_layout.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <initializer_list>
#include <string>
#include <utility>

namespace vexa::ui {

struct CDC::State {
    CPen pen;
    CBrush brush;
    CFont font;
    CBitmap* bitmap = nullptr;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int rop2 = R2_COPYPEN;
    int polyFill = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    CPoint pos;
    int mapMode = MM_TEXT;
    CPoint winOrg;
    CPoint vpOrg;
    CSize winExt{1, 1};
    CSize vpExt{1, 1};
    bool hasClip = false;
    QRegion clip; // device pixels
};

// Realising a font costs more than drawing a short text, and maps draw many labels in one font.
struct CDC::FontCache {
    LOGFONT lf;
    double scale;
    QFont font;
    uint64_t serial; // tells realised fonts apart for the painter
    TextMeasurer measurer{font};
};

// The parts of the painter's state that its getters cannot answer cheaply. Pen, brush, transform,
// composition and hints are compared with the painter's own values before they are set.
struct CDC::Applied {
    bool clipKnown = false;
    bool clipOn = false;
    QRegion clip;
    uint64_t font = 0; // serial of the realised font last set; 0 when unknown
};

// Calls that draw through other public calls record only themselves: recording is off inside the scope.
class CDC::RecordingPaused {
public:
    explicit RecordingPaused(CDC& dc) : m_dc(dc), m_was(std::exchange(dc.m_recording, false)) {}
    ~RecordingPaused() { m_dc.m_recording = m_was; }
    RecordingPaused(const RecordingPaused&) = delete;
    RecordingPaused& operator=(const RecordingPaused&) = delete;

private:
    CDC& m_dc;
    bool m_was;
};

namespace dcdetail {

inline QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// a * b / c rounded to nearest, halves away from zero: the rounding of the mapping mode conversions.
int64_t MulDiv64(int64_t a, int64_t b, int64_t c);
// A converted coordinate held at the limits of 32 bits.
int32_t ToCoord(int64_t v);

// Device rectangles are held within this distance of the origin, far beyond any surface, so that their widths
// and heights fit in 32 bits.
constexpr int32_t kDeviceReach = (1 << 30) - 1;
// Each coordinate of r held within the reach; the orientation stays.
CRect WithinReach(CRect r);

// A logical rectangle in device pixels, normalized and held within the reach.
CRect DeviceRect(const CDC& dc, CRect r);

// Sets only what differs from what the painter holds (QPainter::setBrush and setTransform apply every
// call, even an equal value).
inline void SetTransform(QPainter& p, const QTransform& t) {
    if (p.transform() != t)
        p.setTransform(t);
}
inline void SetBrush(QPainter& p, const QBrush& b) {
    if (!(p.brush() == b))
        p.setBrush(b);
}
inline void SetPen(QPainter& p, const QPen& pen) {
    if (!(p.pen() == pen))
        p.setPen(pen);
}
inline void SetHint(QPainter& p, QPainter::RenderHint hint, bool on) {
    if (p.testRenderHint(hint) != on)
        p.setRenderHint(hint, on);
}

// ---- recording format: integers in decimal, colours as #BBGGRR, text quoted
// --------------------------------

struct Hex {
    uint32_t value;
};
struct PointList {
    const CPoint* points;
    int count;
};

struct Arg {
    std::string text;
    Arg(int v) : text(std::to_string(v)) {}
    Arg(unsigned v) : text(std::to_string(v)) {}
    Arg(long v) : text(std::to_string(v)) {}
    Arg(unsigned long v) : text(std::to_string(v)) {}
    Arg(const std::string& s) : text("\"" + s + "\"") {}
    Arg(const char* s) : text(s) {}
    Arg(CPoint p);
    Arg(CSize s);
    Arg(const CRect& r);
    Arg(Hex h);
    Arg(PointList list);
    Arg(const CPen& p);
    Arg(const CBrush* b); // "null" or the brush
    Arg(const CFont& f);
    Arg(const CBitmap* b);
    Arg(const QImage& image); // its size, quoted
};

std::string Call(const char* name, std::initializer_list<Arg> args);
std::string Describe(const CBrush& b);

} // namespace dcdetail

// The record line is formatted only when the context records.
template <class... A> void CDC::Rec(const char* name, const A&... args) {
    if (m_recording)
        m_record.push_back(dcdetail::Call(name, {dcdetail::Arg(args)...}));
}

} // namespace vexa::ui
