/*
 * Draws and measures text in device pixels and converts extents back to logical units. DeviceFont
 * realises the selected font at the current vertical scale and caches it; measuring and drawing
 * both go through that cache, so they agree on the font. TextOut draws one line, rotated if the
 * font asks for it, while DrawText lays text out in a rectangle, then aligns, clips and draws it
 * line by line. Both draw only when there is a painter.
 */
#include "platform/ui/gdi/dc_private.h"
#include "platform/ui/gdi/font_map.h"
#include "platform/ui/gdi/text_layout.h"

#include <QFontMetricsF>

#include <cmath>

namespace vexa::ui {

using namespace dcdetail;

// ---- text -------------------------------------------------------------------------------------------------

const QFont& CDC::DeviceFont() const {
    // The cache holds one font, keyed by LOGFONT and scale. A call after either has changed
    // replaces it, so references from earlier calls must not be kept. The scale is taken without
    // sign, since a flipped axis does not change the size of letters.
    const State& s = *m_state;
    double scale = std::abs(double(s.vpExt.cy) / s.winExt.cy);
    const LOGFONT& lf = s.font.GetLogFont();
    if (!m_fontCache || m_fontCache->scale != scale || !(m_fontCache->lf == lf))
        m_fontCache = std::make_unique<FontCache>(FontCache{lf, scale, MakeQFont(lf, scale), ++m_fontSerial});
    return m_fontCache->font;
}

const TextMeasurer& CDC::Measurer() const {
    // Called for its effect: it makes sure the cache exists and fits the current state.
    DeviceFont();
    return m_fontCache->measurer;
}

void CDC::UseFont(QPainter& painter) {
    // DeviceFont must run before the serials are compared, as it may replace the cache and its
    // serial.
    const QFont& font = DeviceFont();
    if (m_applied->font != m_fontCache->serial) {
        painter.setFont(font);
        m_applied->font = m_fontCache->serial;
    }
}

bool CDC::TextOut(int32_t x, int32_t y, const std::string& text) {
    Rec("TextOut", x, y, text);
    if (!m_painter)
        return true;
    const State& s = *m_state;
    const LOGFONT& lf = s.font.GetLogFont();
    const QFont& font = DeviceFont();
    QString q = QString::fromUtf8(text.data(), qsizetype(text.size()));
    QFontMetricsF fm(font);
    CPoint p(x, y);
    LPtoDP(&p);
    // This resets the transform and sets the clip in plain device pixels, so it has to come before
    // the text's own transform is set.
    QPainter& painter = PlainPainter();
    QTransform t;
    // Only a shift and a turn: the font is already realised at device size, so the mapping's scale
    // would count twice.
    t.translate(p.x, p.y);
    // Tenths of a degree, counter-clockwise on screen; negated as a double, as a stored record may hold any
    // value.
    t.rotate(-(lf.lfEscapement / 10.0));
    SetTransform(painter, t);
    // Drawn under the text's transform, so the background turns with the letters.
    if (s.bkMode == OPAQUE)
        painter.fillRect(
            QRectF(0, 0, std::round(fm.horizontalAdvance(q)), std::ceil(fm.ascent() + fm.descent())),
            ToQColor(s.bkColor));
    UseFont(painter);
    SetPen(painter, ToQColor(s.textColor));
    // The given point is the top of the text, but drawText wants the baseline, hence the ascent.
    painter.drawText(QPointF(0, std::round(fm.ascent())), q);
    return true;
}

CSize CDC::GetTextExtent(const std::string& text) const {
    return GetTextExtentEx(text, nullptr);
}

CSize CDC::GetTextExtentEx(const std::string& text, std::vector<int32_t>* partialExtents) const {
    const TextMeasurer& m = Measurer();
    QString q = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (partialExtents) {
        // Extents are logical units.
        *partialExtents = m.CharacterEnds(q);
        // Each extent is converted by itself with a zero height, so only the horizontal scale
        // touches it.
        for (auto& e : *partialExtents) {
            CSize sz(e, 0);
            DPtoLP(&sz);
            e = sz.cx;
        }
    }
    CSize ext(m.Width(q), m.LineHeight());
    DPtoLP(&ext);
    return ext;
}

bool CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    if (!tm)
        return false;
    const State& s = *m_state;
    const QFont& font = DeviceFont();
    QFontMetricsF fm(font);
    tm->tmAscent = int32_t(std::round(fm.ascent()));
    tm->tmDescent = int32_t(std::round(fm.descent()));
    // Summed from the rounded parts so that the three always agree: 11.4 and 3.4 give 11 + 3 = 14,
    // where rounding their sum would give 15.
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max(0, tm->tmHeight - font.pixelSize());
    tm->tmExternalLeading = int32_t(std::round(fm.leading()));
    tm->tmAveCharWidth = int32_t(std::round(fm.averageCharWidth()));
    tm->tmMaxCharWidth = int32_t(std::round(fm.maxWidth()));
    // A weight of 0 in a LOGFONT means no preference, so the normal weight is reported.
    tm->tmWeight = s.font.GetLogFont().lfWeight ? s.font.GetLogFont().lfWeight : FW_NORMAL;
    return true;
}

bool CDC::GetCharABCWidths(uint32_t first, uint32_t last, ABC* widths) const {
    if (!widths || last < first)
        return false;
    QFontMetricsF fm(DeviceFont());
    for (uint32_t c = first; c <= last; ++c) {
        // A QChar holds 16 bits; higher codes are measured as the replacement character.
        const QChar ch = c <= 0xFFFF ? QChar(char16_t(c)) : QChar::ReplacementCharacter;
        // Horizontal lengths, each converted on the x axis.
        CSize a(int32_t(std::round(fm.leftBearing(ch))), 0);
        CSize cRight(int32_t(std::round(fm.rightBearing(ch))), 0);
        CSize advance(int32_t(std::round(fm.horizontalAdvance(ch))), 0);
        DPtoLP(&a);
        DPtoLP(&cRight);
        DPtoLP(&advance);
        ABC& abc = widths[c - first];
        abc.abcA = a.cx;
        abc.abcC = cRight.cx;
        // The middle part is what the bearings leave of the advance: 10 with bearings 1 and -1
        // gives 10. It is unsigned, so a negative remainder is held at 0.
        abc.abcB = uint32_t(std::max(0, advance.cx - abc.abcA - abc.abcC));
    }
    return true;
}

int CDC::DrawText(const std::string& text, CRect* r, uint32_t format) {
    Rec("DrawText", text, r ? *r : CRect(), format);
    if (!r)
        return 0;
    const State& s = *m_state;
    CRect dev = *r;
    LPtoDP(&dev);
    dev = WithinReach(dev);
    const TextMeasurer& measurer = Measurer();
    TextLayout layout =
        LayoutText(QString::fromUtf8(text.data(), qsizetype(text.size())), dev.Width(), format, measurer);
    int height = layout.height;
    // Measuring only: the rectangle is resized to fit the text and nothing is drawn. This is the
    // one path that writes to r.
    if (format & DT_CALCRECT) {
        CRect out(dev.left, dev.top, dev.left + layout.width, dev.top + height);
        DPtoLP(&out);
        *r = out;
        CSize h(0, height);
        DPtoLP(&h);
        return h.cy;
    }
    int top = dev.top;
    // Vertical alignment applies to single lines only. Text taller than the rectangle gets a
    // negative offset when centred and starts above it.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = dev.top + (dev.Height() - height) / 2;
        else if (format & DT_BOTTOM)
            top = dev.bottom - height;
    }
    if (m_painter && !layout.lines.empty()) {
        QRegion clip;
        if (!(format & DT_NOCLIP)) {
            QRegion area(dev.left, dev.top, std::max(0, dev.Width()), std::max(0, dev.Height()));
            // DevicePainter uses a passed clip in place of the state's, so the two are combined
            // here.
            clip = s.hasClip ? s.clip.intersected(area) : area;
        }
        QPainter& painter = DevicePainter((format & DT_NOCLIP) ? nullptr : &clip);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        UseFont(painter);
        const QFontMetricsF& fm = measurer.Metrics();
        int y = top;
        for (const TextLine& line : layout.lines) {
            int x = dev.left;
            if (format & DT_CENTER)
                x = dev.left + (dev.Width() - line.width) / 2;
            else if (format & DT_RIGHT)
                x = dev.right - line.width;
            if (s.bkMode == OPAQUE)
                painter.fillRect(QRect(x, y, line.width, measurer.LineHeight()), ToQColor(s.bkColor));
            SetPen(painter, ToQColor(s.textColor));
            painter.drawText(QPointF(x, y + std::round(fm.ascent())), line.text);
            if (line.underlineAt >= 0) {
                // The underline starts where the text before the marked character ends and is as
                // wide as that character.
                int ux = x + measurer.Width(line.text.left(line.underlineAt));
                int uw = measurer.Width(line.text.mid(line.underlineAt, 1));
                int uy = y + int(std::round(fm.ascent())) + 1;
                painter.fillRect(QRect(ux, uy, uw, 1), ToQColor(s.textColor));
            }
            y += measurer.LineHeight();
        }
    }
    // With vertical alignment the answer reaches from the rectangle's top to the bottom of the text.
    CSize h(0, (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? top - dev.top + height
                                                                               : height);
    DPtoLP(&h);
    return h.cy;
}

} // namespace vexa::ui
