#pragma once
// The neutral form of a rich-text document between the RTF codec and the editor: paragraphs of runs, each
// run with its whole character format (font, size, effects, colour, link), each paragraph with its format.
// Fonts and colours sit on the runs themselves, not in tables, so fragments from different documents merge
// without renumbering. Text is UTF-8; a tab is '\t' and a line break inside a paragraph is '\v'. Nothing here
// needs Qt, so the codec runs on any thread.

#include <cstdint>
#include <string>
#include <vector>

namespace vexa::ui::rtf {

// Colour of automatic text (no explicit colour), kept apart from every COLORREF.
constexpr int64_t kAutoColor = -1;

struct FontFace {
    std::string face;
    int charset = 0;
    // Family in the high nibble (FF_SWISS = 0x20 ...), pitch in the low bits, as a LOGFONT keeps them.
    int pitchAndFamily = 0;
    bool operator==(const FontFace&) const = default;
};

struct CharProps {
    FontFace font{"Arial", 0, 0x20};
    int halfPoints = 20;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int64_t color = kAutoColor; // a COLORREF, or kAutoColor
    std::string link;           // target of a hyperlink field; empty outside links
    bool operator==(const CharProps&) const = default;
};

struct Run {
    std::string text;
    CharProps props;
};

// Paragraph numbering kinds, numbered as the rich edit's paragraph format numbers them.
enum Numbering : int {
    kNoNumbering = 0,
    kBullet = 1,
    kArabic = 2,
    kLowerLetter = 3,
    kUpperLetter = 4,
    kLowerRoman = 5,
    kUpperRoman = 6,
};

enum Align : int { kAlignLeft = 1, kAlignRight = 2, kAlignCenter = 3, kAlignJustify = 4 };

// Indents in twips as the rich edit keeps them: startIndent is where the first line starts, offset how far
// the following lines sit to the right of it.
struct ParaProps {
    int align = kAlignLeft;
    int startIndent = 0;
    int offset = 0;
    int rightIndent = 0;
    int numbering = kNoNumbering;
    int numberingStart = 1;
    bool operator==(const ParaProps&) const = default;
};

struct Paragraph {
    ParaProps props;
    std::vector<Run> runs;
    CharProps mark; // format of the paragraph mark itself
    // Appends text in props, joining the last run when its format is the same.
    void Append(const std::string& text, const CharProps& props);
    std::string Text() const;
};

struct Document {
    // Never empty once read: the last paragraph is the document's final one.
    std::vector<Paragraph> paragraphs;
    // False when the last paragraph was not closed by a paragraph mark of its own (a fragment whose text
    // runs on into what follows it).
    bool lastClosed = true;

    // Plain text: paragraphs joined by CR LF, tabs and line breaks as they are.
    std::string PlainText() const;
};

} // namespace vexa::ui::rtf
