#include "platform/ui/gdi/text_layout.h"

#include "platform/ui/gdi/dc.h"

#include <algorithm>
#include <cmath>

namespace vexa::ui {

int TextMeasurer::Width(const QString& text) const {
    return int(std::lround(m_metrics.horizontalAdvance(text)));
}

TextPositions::TextPositions(const QString& text, const QFont& font) : m_layout(text, font) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    m_line = m_layout.createLine();
    m_layout.endLayout();
}

std::vector<int> TextMeasurer::CharacterEnds(const QString& text) const {
    std::vector<int> ends;
    if (text.isEmpty())
        return ends;
    TextPositions positions(text, m_font);
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            continue;
        ends.push_back(int(std::lround(positions.X(i + 1))));
    }
    return ends;
}

qreal TextMeasurer::DotsAdvance() const {
    if (m_dots < 0)
        m_dots = m_metrics.horizontalAdvance(QStringLiteral("..."));
    return m_dots;
}

int TextMeasurer::LineHeight() const {
    return int(std::ceil(m_metrics.ascent() + m_metrics.descent() - 0.01));
}

namespace {

const QString kEllipsis = QStringLiteral("...");

// Removes '&' prefixes ("&&" stays one '&'); answers the index of the marked character or -1.
int StripPrefix(QString& text) {
    QString out;
    int marked = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
                continue;
            }
            if (i + 1 < text.size())
                marked = int(out.size());
            continue;
        }
        out += text[i];
    }
    text = out;
    return marked;
}

QString ExpandTabs(const QString& line) {
    QString out;
    for (QChar c : line) {
        if (c == '\t') {
            do
                out += ' ';
            while (out.size() % 8 != 0);
        } else {
            out += c;
        }
    }
    return out;
}

// Longest prefix (at least one character) of s no wider than maxWidth.
int FitChars(const QString& s, int maxWidth, const TextMeasurer& m) {
    int lo = 1, hi = int(s.size());
    if (m.Width(s) <= maxWidth)
        return hi;
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        if (m.Width(s.left(mid)) <= maxWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo < s.size() && s[lo - 1].isHighSurrogate())
        ++lo;
    return lo;
}

// The largest n in (lo, hi) whose width fits, or lo when none does. Widths grow with n; the search starts at
// a guess and gallops from it, so a good guess settles in two measurements and a bad one in a few more.
template <class Measure> int LastFitting(int lo, int hi, int guess, int maxWidth, Measure measure) {
    int mid = std::clamp(guess, lo + 1, std::max(lo + 1, hi - 1));
    int step = 1;
    while (hi - lo > 1) {
        if (measure(mid) <= maxWidth) {
            lo = mid;
            mid = lo + step;
        } else {
            hi = mid;
            mid = hi - step;
        }
        step *= 2;
        if (mid <= lo || mid >= hi)
            mid = lo + (hi - lo) / 2;
    }
    return lo;
}

struct Fitted {
    QString text;
    int width;
};

// As much of the ellipsis as fits, when not even one character does.
Fitted DotsOnly(int maxWidth, const TextMeasurer& m) {
    QString dots = kEllipsis;
    while (!dots.isEmpty() && m.Width(dots) > maxWidth)
        dots.chop(1);
    return {dots, m.Width(dots)};
}

// How many characters of s, from the start, fit in room by their own advances: a guess at the cut that costs
// no shaping (kerning can move the true cut by a character, which the exact measurements then find).
int GuessFit(const QString& s, qreal room, const TextMeasurer& m) {
    qreal x = 0;
    int n = 0;
    while (n < s.size() && x + m.Metrics().horizontalAdvance(s[n]) < room)
        x += m.Metrics().horizontalAdvance(s[n++]);
    return n;
}

// The longest start of the text (at least one character) that fits with the ellipsis after it. Each
// candidate is measured as drawn, start and ellipsis together; the search begins at the guessed cut.
Fitted EndEllipsis(const QString& s, int maxWidth, const TextMeasurer& m) {
    // One walk over character advances: where the cut probably falls, and where the text passes the width.
    const qreal dots = m.DotsAdvance();
    const qreal room = maxWidth + 0.5; // widths round to whole pixels
    qreal x = 0;
    int guess = -1, over = -1;
    for (int i = 0; i < s.size(); ++i) {
        x += m.Metrics().horizontalAdvance(s[i]);
        if (guess < 0 && x + dots >= room)
            guess = i;
        if (x >= room) {
            over = i + 1;
            break;
        }
    }
    // Widths grow with the text: when a start of it is too wide, so is the whole, which need not be measured.
    if (over < 0 || m.Width(s.left(over)) <= maxWidth) {
        const int full = m.Width(s);
        if (full <= maxWidth)
            return {s, full};
    }
    int fitWidth = 0;
    auto width = [&](int n) {
        const int w = m.Width(s.left(n) + kEllipsis);
        if (w <= maxWidth)
            fitWidth = w; // the last probe that fits is the answer's
        return w;
    };
    const int n = LastFitting(0, int(s.size()), guess < 0 ? int(s.size()) : guess, maxWidth, width);
    if (n == 0)
        return DotsOnly(maxWidth, m);
    return {s.left(n) + kEllipsis, fitWidth};
}

// Keeps the last path component and as much of the start as fits, with the ellipsis between them.
Fitted PathEllipsis(const QString& s, int maxWidth, const TextMeasurer& m) {
    const int full = m.Width(s);
    if (full <= maxWidth)
        return {s, full};
    const int cut = int(std::max(s.lastIndexOf('\\'), s.lastIndexOf('/')));
    if (cut < 0)
        return EndEllipsis(s, maxWidth, m);
    const QString tail = kEllipsis + s.mid(cut);
    // n counts the characters kept before the ellipsis, from 0 to cut - 1; -1 stands for none fitting.
    int fitWidth = 0;
    auto width = [&](int n) {
        const int w = m.Width(s.left(n) + tail);
        if (w <= maxWidth)
            fitWidth = w;
        return w;
    };
    const int guess = GuessFit(s.left(cut), maxWidth + 0.5 - m.Advance(tail), m);
    const int n = LastFitting(-1, cut, guess, maxWidth, width);
    if (n >= 0)
        return {s.left(n) + tail, fitWidth};
    return EndEllipsis(tail, maxWidth, m);
}

void Wrap(const QString& para, int maxWidth, bool breakWords, const TextMeasurer& m,
          std::vector<QString>& out) {
    // Words keep their leading blanks; a line never starts with blanks carried from the previous line.
    std::vector<QString> words;
    QString cur;
    for (int i = 0; i < para.size(); ++i) {
        if (para[i] == ' ' && !cur.isEmpty() && cur.back() != ' ') {
            words.push_back(cur);
            cur.clear();
        }
        cur += para[i];
    }
    if (!cur.isEmpty() || words.empty())
        words.push_back(cur);

    QString line;
    for (QString word : words) {
        QString candidate = line + word;
        if (line.isEmpty() || m.Width(candidate) <= maxWidth) {
            line = candidate;
        } else {
            // Trailing blanks of a line do not count against the width.
            while (line.endsWith(' '))
                line.chop(1);
            out.push_back(line);
            while (word.startsWith(' '))
                word.remove(0, 1);
            line = word;
        }
        // A single word wider than the box: the edit-control style breaks it between characters.
        while (breakWords && maxWidth > 0 && m.Width(line) > maxWidth && line.size() > 1) {
            QString trimmed = line;
            while (trimmed.endsWith(' '))
                trimmed.chop(1);
            if (m.Width(trimmed) <= maxWidth)
                break;
            int n = FitChars(line, maxWidth, m);
            out.push_back(line.left(n));
            line = line.mid(n);
        }
    }
    while (line.endsWith(' ') && line.trimmed().size() > 0)
        line.chop(1);
    out.push_back(line);
}

} // namespace

TextLayout LayoutText(QString text, int maxWidth, uint32_t format, const TextMeasurer& m) {
    TextLayout layout;
    text.remove('\r');
    int marked = -1;
    if (!(format & DT_NOPREFIX))
        marked = StripPrefix(text);
    if (text.isEmpty())
        return layout;

    std::vector<QString> paragraphs;
    if (format & DT_SINGLELINE) {
        QString one = text;
        one.replace('\n', ' ');
        paragraphs.push_back(one);
    } else {
        for (const QString& p : text.split('\n'))
            paragraphs.push_back(p);
    }

    int consumed = 0; // offset of the current paragraph in the stripped text, for the prefix mark
    for (const QString& raw : paragraphs) {
        QString para = (format & DT_EXPANDTABS) ? ExpandTabs(raw) : raw;
        std::vector<QString> lines;
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            Wrap(para, std::max(0, maxWidth), (format & DT_EDITCONTROL) != 0, m, lines);
        else
            lines.push_back(para);
        int offset = consumed;
        for (QString& line : lines) {
            TextLine tl;
            int at = para.indexOf(line, offset - consumed);
            if (marked >= 0 && at >= 0 && marked >= consumed + at && marked < consumed + at + line.size())
                tl.underlineAt = marked - consumed - at;
            if (at >= 0)
                offset = consumed + at + int(line.size());
            int width = -1;
            if (format & (DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
                Fitted fitted = (format & DT_PATH_ELLIPSIS) ? PathEllipsis(line, maxWidth, m)
                                                            : EndEllipsis(line, maxWidth, m);
                line = fitted.text;
                width = fitted.width;
            }
            if (tl.underlineAt >= line.size())
                tl.underlineAt = -1;
            tl.text = line;
            tl.width = width >= 0 ? width : m.Width(line);
            layout.width = std::max(layout.width, tl.width);
            layout.lines.push_back(tl);
        }
        consumed += int(raw.size()) + 1;
    }
    layout.height = int(layout.lines.size()) * m.LineHeight();
    return layout;
}

} // namespace vexa::ui
