/*
 * Turns the document form into RTF source. Write first collects the fonts and colours of the runs
 * and marks, which fixes their numbers, then builds the body, and puts header and tables in front
 * of it at the end. Switch writes just the differences from the format tracked in m_cur and
 * m_curFont, so both must match what a reader would hold at that point. Control, Text and Raw
 * share m_pending, which decides whether a space has to separate a control word from the text
 * after it.
 */
#include "platform/ui/richtext/rtf_writer.h"

#include "platform/ui/richtext/rtf_code_page.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vexa::ui::rtf {

namespace {

void AppendUnit(std::string& out, uint32_t unit) {
    out += "\\u";
    out += std::to_string(unit >= 0x8000 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit));
    out += '?';
}

// A character outside ASCII as \uN?, or a surrogate pair of them past U+FFFF.
void AppendNonAscii(std::string& out, uint32_t cp) {
    if (cp < 0x10000) {
        AppendUnit(out, cp);
    } else {
        AppendUnit(out, 0xD800 + ((cp - 0x10000) >> 10));
        AppendUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
}

// Text as RTF: ASCII as it is (with the three escapes), the rest as \uN?.
void AppendEscaped(std::string& out, const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        // NextCodePoint moves i on, so the loop has no step of its own.
        const uint32_t cp = NextCodePoint(text, i);
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            // The space ends the control word and is swallowed by the reader; without it,
            // following letters would run into the word.
            out += "\\tab ";
        } else if (cp == '\v') {
            out += "\\line ";
        } else if (cp == '\r' || cp == '\n') {
            out += "\\par ";
        } else if (cp < 0x20) {
            // other control characters have no place in the text
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            AppendNonAscii(out, cp);
        }
    }
}

// The family sits in bits 4 to 7: 0x22 gives 2, \fswiss. Values past the table are written as
// \fnil.
const char* FamilyWord(int pitchAndFamily) {
    static const char* const kWords[] = {"\\fnil", "\\froman", "\\fswiss", "\\fmodern", "\\fscript", "\\fdecor"};
    const int family = (pitchAndFamily >> 4) & 0x0F;
    return family < 6 ? kWords[family] : kWords[0];
}

// Good for one Write call, as the body and tables are not reset; the document is held by reference
// and must outlive the writer.
class Writer {
public:
    explicit Writer(const Document& doc) : m_doc(doc) {}
    std::string Write();

private:
    int FontIndex(const FontFace& f);
    int ColorIndex(int64_t color);
    void Collect(const CharProps& c);
    // Writes the control words that turn the current format into want.
    void Switch(const CharProps& want);
    void WritePara(const ParaProps& p);
    void WriteFontTable(std::string& out);
    // Control words end with a space only when text follows them.
    void Control(const std::string& words) {
        m_body += words;
        m_pending = true;
    }
    void Text(const std::string& text) {
        // Returning early keeps a pending space for the text that does come.
        if (text.empty())
            return;
        if (m_pending)
            m_body += ' ';
        m_pending = false;
        AppendEscaped(m_body, text);
    }
    // Adds no space, so where a control word may stand before them the bytes have to begin with
    // something that ends it, such as a brace or a line break.
    void Raw(const std::string& bytes) {
        m_body += bytes;
        m_pending = false;
    }

    const Document& m_doc;
    std::vector<FontFace> m_fonts;
    // Entry 0 of the written table is the automatic colour, so the colour at index k here has
    // number k + 1.
    std::vector<int64_t> m_colors;
    std::string m_body;
    CharProps m_cur;
    // -1 until a first font has been written.
    int m_curFont = -1;
    bool m_pending = false;
    CodePageConverter m_codec;
};

int Writer::FontIndex(const FontFace& f) {
    auto it = std::find(m_fonts.begin(), m_fonts.end(), f);
    if (it != m_fonts.end())
        return static_cast<int>(it - m_fonts.begin());
    m_fonts.push_back(f);
    return static_cast<int>(m_fonts.size()) - 1;
}

// Numbers start at 1; after an insertion the new size is already the new colour's number.
int Writer::ColorIndex(int64_t color) {
    if (color == kAutoColor)
        return 0;
    auto it = std::find(m_colors.begin(), m_colors.end(), color);
    if (it != m_colors.end())
        return static_cast<int>(it - m_colors.begin()) + 1;
    m_colors.push_back(color);
    return static_cast<int>(m_colors.size());
}

// Called for the entries it adds; the numbers returned are not needed yet.
void Writer::Collect(const CharProps& c) {
    FontIndex(c.font);
    ColorIndex(c.color);
}

// Going from 20 half points plain to 24 bold in the same font and colour writes \fs24\b and
// nothing else.
void Writer::Switch(const CharProps& want) {
    std::string words;
    const int font = FontIndex(want.font);
    if (font != m_curFont)
        words += "\\f" + std::to_string(font);
    // The first switch writes the size even if it equals the initial m_cur, so the text does not
    // depend on the reader's own default size.
    if (want.halfPoints != m_cur.halfPoints || m_curFont < 0)
        words += "\\fs" + std::to_string(want.halfPoints);
    if (want.color != m_cur.color)
        words += "\\cf" + std::to_string(ColorIndex(want.color));
    if (want.bold != m_cur.bold)
        words += want.bold ? "\\b" : "\\b0";
    if (want.italic != m_cur.italic)
        words += want.italic ? "\\i" : "\\i0";
    if (want.underline != m_cur.underline)
        words += want.underline ? "\\ul" : "\\ulnone";
    if (want.strike != m_cur.strike)
        words += want.strike ? "\\strike" : "\\strike0";
    if (!words.empty())
        Control(words);
    // Links are written as fields by Write, so the tracked format keeps its own link value and
    // takes over the rest.
    const std::string link = m_cur.link;
    m_cur = want;
    m_cur.link = link;
    m_curFont = font;
}

// \pard puts paragraph properties back to their defaults, so just those that differ are written
// after it. It leaves character formatting alone, hence m_cur stays valid.
void Writer::WritePara(const ParaProps& p) {
    Control("\\pard");
    if (p.numbering != kNoNumbering) {
        if (p.numbering == kBullet) {
            Raw("{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'B7}}");
        } else {
            static const char* const kStyles[] = {"\\pndec", "\\pnlcltr", "\\pnucltr", "\\pnlcrm", "\\pnucrm"};
            // kStyles has to follow the order of the numbering constants from kArabic to
            // kUpperRoman; a value outside that range takes the nearest end.
            const int style = std::clamp<int>(p.numbering, kArabic, kUpperRoman) - kArabic;
            Raw("{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart" + std::to_string(p.numberingStart) + kStyles[style] +
                "{\\pntxta.}}");
        }
    }
    std::string words;
    // \li places the lines after the first and \fi shifts the first against them: startIndent 360
    // with offset 360 becomes \fi-360\li720.
    if (p.offset != 0)
        words += "\\fi" + std::to_string(-p.offset);
    if (p.startIndent + p.offset != 0)
        words += "\\li" + std::to_string(p.startIndent + p.offset);
    if (p.rightIndent != 0)
        words += "\\ri" + std::to_string(p.rightIndent);
    if (p.align == kAlignCenter)
        words += "\\qc";
    else if (p.align == kAlignRight)
        words += "\\qr";
    else if (p.align == kAlignJustify)
        words += "\\qj";
    if (!words.empty())
        Control(words);
}

void Writer::WriteFontTable(std::string& out) {
    out += "{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        const FontFace& f = m_fonts[i];
        out += "{\\f" + std::to_string(i) + FamilyWord(f.pitchAndFamily);
        // The low two bits are the pitch; 0 is the default and is left out.
        if (f.pitchAndFamily & 0x03)
            out += "\\fprq" + std::to_string(f.pitchAndFamily & 0x03);
        out += "\\fcharset" + std::to_string(f.charset) + ' ';
        // A face name outside ASCII goes in its own code page, as readers of the table expect.
        std::string bytes;
        const bool ascii = std::all_of(f.face.begin(), f.face.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii || !m_codec.Encode(CodePageOfCharset(f.charset, 1252), f.face, bytes)) {
            AppendEscaped(out, f.face);
        } else {
            for (const char c : bytes) {
                const auto b = static_cast<unsigned char>(c);
                // A semicolon ends a table entry, so it goes out in hex like the RTF specials; a
                // byte 0xE9 becomes \'e9.
                if (b < 0x80 && b != '\\' && b != '{' && b != '}' && b != ';') {
                    out += c;
                } else {
                    out += "\\'";
                    out += "0123456789abcdef"[b >> 4];
                    out += "0123456789abcdef"[b & 0x0F];
                }
            }
        }
        out += ";}";
    }
    out += '}';
}

std::string Writer::Write() {
    // Fonts in order of first use, so the first text's font is font 0 and the default.
    for (const Paragraph& p : m_doc.paragraphs) {
        for (const Run& r : p.runs)
            Collect(r.props);
        Collect(p.mark);
    }
    // The header names font 0 as default, so the table needs an entry even for a document without
    // paragraphs.
    if (m_fonts.empty())
        FontIndex(CharProps().font);

    Control("\\viewkind4\\uc1");
    ParaProps prevPara;
    for (size_t i = 0; i < m_doc.paragraphs.size(); ++i) {
        const Paragraph& p = m_doc.paragraphs[i];
        // Paragraph properties carry over past \par, so a paragraph with the same ones needs no
        // new \pard.
        if (i == 0 || !(p.props == prevPara))
            WritePara(p.props);
        prevPara = p.props;
        size_t r = 0;
        while (r < p.runs.size()) {
            const std::string& link = p.runs[r].props.link;
            if (link.empty()) {
                Switch(p.runs[r].props);
                Text(p.runs[r].text);
                ++r;
                continue;
            }
            // One field for the runs of one link; its formats stay inside the result group.
            std::string target;
            // The field syntax has its own backslash escapes, applied before those of RTF: a\b
            // becomes a\\b here and a\\\\b in the output.
            for (const char c : link) {
                if (c == '\\' || c == '"')
                    target += '\\';
                target += c;
            }
            Raw("{\\field{\\*\\fldinst{HYPERLINK \"");
            AppendEscaped(m_body, target);
            Raw("\"}}{\\fldrslt{");
            // Closing the result group makes the reader drop the formats set inside it, so the
            // tracked state goes back to what it was before the group.
            const CharProps outside = m_cur;
            const int outsideFont = m_curFont;
            while (r < p.runs.size() && p.runs[r].props.link == link) {
                Switch(p.runs[r].props);
                Text(p.runs[r].text);
                ++r;
            }
            Raw("}}}");
            m_cur = outside;
            m_curFont = outsideFont;
        }
        // Every paragraph ends with its mark but a last one that the document leaves open.
        if (i + 1 < m_doc.paragraphs.size() || m_doc.lastClosed) {
            // The paragraph mark has a format of its own, which must be current when \par is
            // written.
            Switch(p.mark);
            Control("\\par");
            Raw("\r\n");
        }
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033";
    WriteFontTable(out);
    if (!m_colors.empty()) {
        // The lone semicolon is the empty entry 0, the automatic colour.
        out += "\r\n{\\colortbl ;";
        for (const int64_t c : m_colors) {
            // Red is in the lowest byte: 0x0000FF gives \red255\green0\blue0.
            out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
                   std::to_string((c >> 16) & 0xFF) + ';';
        }
        out += '}';
    }
    out += "\r\n";
    out += m_body;
    out += "}\r\n";
    return out;
}

} // namespace

std::string WriteRtf(const Document& doc) {
    return Writer(doc).Write();
}

// Unlike AppendEscaped it leaves backslashes and braces alone, since the input is already RTF
// source.
std::string EscapeNonAscii(const std::string& rtf) {
    std::string out;
    out.reserve(rtf.size());
    for (size_t i = 0; i < rtf.size();) {
        const uint32_t cp = NextCodePoint(rtf, i);
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else
            AppendNonAscii(out, cp);
    }
    return out;
}

} // namespace vexa::ui::rtf
