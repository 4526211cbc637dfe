#include "platform/ui/richtext/rtf_writer.h"

#include "platform/ui/richtext/rtf_code_page.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vexa::ui::rtf {

namespace {

// Decodes one UTF-8 sequence at i (advancing it); a stray byte reads as U+FFFD.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (t & 0x3F);
    }
    i += n;
    return cp;
}

void AppendUnit(std::string& out, uint32_t unit) {
    out += "\\u";
    out += std::to_string(unit >= 0x8000 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit));
    out += '?';
}

// Text as RTF: ASCII as it is (with the three escapes), the rest as \uN?.
void AppendEscaped(std::string& out, const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const uint32_t cp = NextCodePoint(text, i);
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            out += "\\tab ";
        } else if (cp == '\v') {
            out += "\\line ";
        } else if (cp == '\r' || cp == '\n') {
            out += "\\par ";
        } else if (cp < 0x20) {
            // other control characters have no place in the text
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x10000) {
            AppendUnit(out, cp);
        } else {
            AppendUnit(out, 0xD800 + ((cp - 0x10000) >> 10));
            AppendUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
}

const char* FamilyWord(int pitchAndFamily) {
    static const char* const kWords[] = {"\\fnil", "\\froman", "\\fswiss", "\\fmodern", "\\fscript", "\\fdecor"};
    const int family = (pitchAndFamily >> 4) & 0x0F;
    return family < 6 ? kWords[family] : kWords[0];
}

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

    const Document& m_doc;
    std::vector<FontFace> m_fonts;
    std::vector<int64_t> m_colors;
    std::string m_body;
    CharProps m_cur;
    int m_curFont = -1;
    CodePageConverter m_codec;
};

int Writer::FontIndex(const FontFace& f) {
    auto it = std::find(m_fonts.begin(), m_fonts.end(), f);
    if (it != m_fonts.end())
        return static_cast<int>(it - m_fonts.begin());
    m_fonts.push_back(f);
    return static_cast<int>(m_fonts.size()) - 1;
}

int Writer::ColorIndex(int64_t color) {
    if (color == kAutoColor)
        return 0;
    auto it = std::find(m_colors.begin(), m_colors.end(), color);
    if (it != m_colors.end())
        return static_cast<int>(it - m_colors.begin()) + 1;
    m_colors.push_back(color);
    return static_cast<int>(m_colors.size());
}

void Writer::Collect(const CharProps& c) {
    FontIndex(c.font);
    ColorIndex(c.color);
}

void Writer::Switch(const CharProps& want) {
    std::string words;
    const int font = FontIndex(want.font);
    if (font != m_curFont)
        words += "\\f" + std::to_string(font);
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
        m_body += words + ' ';
    const std::string link = m_cur.link;
    m_cur = want;
    m_cur.link = link;
    m_curFont = font;
}

void Writer::WritePara(const ParaProps& p) {
    m_body += "\\pard";
    if (p.numbering != kNoNumbering) {
        m_body += "{\\*\\pn";
        if (p.numbering == kBullet) {
            m_body += "\\pnlvlblt\\pnindent0{\\pntxtb\\'B7}";
        } else {
            static const char* const kStyles[] = {"\\pndec", "\\pnlcltr", "\\pnucltr", "\\pnlcrm", "\\pnucrm"};
            const int style = std::clamp<int>(p.numbering, kArabic, kUpperRoman) - kArabic;
            m_body += "\\pnlvlbody\\pnindent0\\pnstart" + std::to_string(p.numberingStart) + kStyles[style];
            m_body += "{\\pntxta.}";
        }
        m_body += '}';
    }
    if (p.offset != 0)
        m_body += "\\fi" + std::to_string(-p.offset);
    if (p.startIndent + p.offset != 0)
        m_body += "\\li" + std::to_string(p.startIndent + p.offset);
    if (p.rightIndent != 0)
        m_body += "\\ri" + std::to_string(p.rightIndent);
    switch (p.align) {
    case kAlignCenter:
        m_body += "\\qc";
        break;
    case kAlignRight:
        m_body += "\\qr";
        break;
    case kAlignJustify:
        m_body += "\\qj";
        break;
    default:
        break;
    }
    // A delimiter only where a control word ends; after the numbering group it would be text.
    if (m_body.back() != '}')
        m_body += ' ';
}

void Writer::WriteFontTable(std::string& out) {
    out += "{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        const FontFace& f = m_fonts[i];
        out += "{\\f" + std::to_string(i) + FamilyWord(f.pitchAndFamily);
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
            static const char kHex[] = "0123456789abcdef";
            for (const char c : bytes) {
                const auto b = static_cast<unsigned char>(c);
                if (b < 0x80 && b != '\\' && b != '{' && b != '}' && b != ';') {
                    out += c;
                } else {
                    out += "\\'";
                    out += kHex[b >> 4];
                    out += kHex[b & 0x0F];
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
    if (m_fonts.empty())
        FontIndex(CharProps().font);

    m_body += "\\viewkind4\\uc1";
    ParaProps prevPara;
    for (size_t i = 0; i < m_doc.paragraphs.size(); ++i) {
        const Paragraph& p = m_doc.paragraphs[i];
        if (i == 0 || !(p.props == prevPara))
            WritePara(p.props);
        prevPara = p.props;
        size_t r = 0;
        while (r < p.runs.size()) {
            const std::string& link = p.runs[r].props.link;
            if (link.empty()) {
                Switch(p.runs[r].props);
                AppendEscaped(m_body, p.runs[r].text);
                ++r;
                continue;
            }
            // One field for the runs of one link; its formats stay inside the result group.
            std::string target;
            for (const char c : link) {
                if (c == '\\' || c == '"')
                    target += '\\';
                target += c;
            }
            m_body += "{\\field{\\*\\fldinst{HYPERLINK \"";
            AppendEscaped(m_body, target);
            m_body += "\"}}{\\fldrslt{";
            const CharProps outside = m_cur;
            const int outsideFont = m_curFont;
            while (r < p.runs.size() && p.runs[r].props.link == link) {
                Switch(p.runs[r].props);
                AppendEscaped(m_body, p.runs[r].text);
                ++r;
            }
            m_body += "}}}";
            m_cur = outside;
            m_curFont = outsideFont;
        }
        // Every paragraph ends with its mark but a last one that the document leaves open.
        if (i + 1 < m_doc.paragraphs.size() || m_doc.lastClosed) {
            Switch(p.mark);
            m_body += "\\par\r\n";
        }
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033";
    WriteFontTable(out);
    if (!m_colors.empty()) {
        out += "\r\n{\\colortbl ;";
        for (const int64_t c : m_colors) {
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

} // namespace vexa::ui::rtf
