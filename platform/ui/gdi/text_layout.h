#pragma once
// Line breaking, ellipses and prefix handling behind DrawText, measured in whole device pixels.

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <cstdint>
#include <vector>

namespace vexa::ui {

class TextMeasurer {
public:
    explicit TextMeasurer(const QFont& font) : m_metrics(font) {}
    int Width(const QString& text) const;
    int LineHeight() const;
    const QFontMetricsF& Metrics() const { return m_metrics; }

private:
    QFontMetricsF m_metrics;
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
