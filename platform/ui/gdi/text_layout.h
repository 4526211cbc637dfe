#pragma once
// Line breaking, ellipses and prefix handling behind DrawText, measured in whole device pixels.

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QTextLayout>

#include <cstdint>
#include <vector>

namespace vexa::ui {

class TextMeasurer {
public:
    explicit TextMeasurer(const QFont& font) : m_font(font), m_metrics(font) {}
    int Width(const QString& text) const;
    qreal Advance(const QString& text) const { return m_metrics.horizontalAdvance(text); }
    // The advance of "...", measured once.
    qreal DotsAdvance() const;
    // Where each character of text ends, in whole pixels, from one layout of the whole text; a surrogate pair
    // ends once, after its second half.
    std::vector<int> CharacterEnds(const QString& text) const;
    const QFont& Font() const { return m_font; }
    int LineHeight() const;
    const QFontMetricsF& Metrics() const { return m_metrics; }

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    mutable qreal m_dots = -1;
};

// One layout of a line of text: the pen position before any character, without measuring each prefix.
class TextPositions {
public:
    TextPositions(const QString& text, const QFont& font);
    TextPositions(const TextPositions&) = delete;
    TextPositions& operator=(const TextPositions&) = delete;
    qreal X(int index) const { return m_line.cursorToX(index); }

private:
    QTextLayout m_layout;
    QTextLine m_line;
};

struct TextLine {
    QString text;
    int width = 0;
    int underlineAt = -1; // index in text of the character a '&' prefix marks
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;  // widest line
    int height = 0; // lines × line height
};

// Lays text out for a box maxWidth pixels wide under the DT_* flags.
TextLayout LayoutText(QString text, int maxWidth, uint32_t format, const TextMeasurer& measure);

} // namespace vexa::ui
