/*
 * Turns RTF, or plain text when the input does not start as RTF, into a Document. One pass splits
 * the input into groups, control words, symbols and bytes, while a stack of states holds the
 * format and the destination that decides where text goes. Bytes gather in m_bytes and are decoded
 * together, so Flush has to run before the state changes or text arrives another way. Fonts,
 * colours, field instructions and numbering are collected in reader members and applied to states
 * as control words refer to them or groups close. A Reader serves a single Read, which moves the
 * document out.
 */
#include "platform/ui/richtext/rtf_reader.h"

#include "platform/ui/richtext/rtf_code_page.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vexa::ui::rtf {

namespace {

constexpr int kMaxHalfPoints = 3276;
constexpr int kMaxIndent = 31680; // 22 inches, as far as a paragraph can be indented
constexpr int kMaxUnicodeSkip = 16;

enum class Dest { Text, FontTable, ColorTable, FieldInst, Numbering };

struct FontDef {
    FontFace face;
    int codePage = 0; // from \cpg; 0: by the charset
};

struct RawPara {
    int align = kAlignLeft;
    int li = 0;
    int fi = 0;
    int ri = 0;
    int numbering = kNoNumbering;
    int numberingStart = 1;
};

// Copied from the parent when a group opens and dropped when it closes, so changes made inside
// braces end with them. What must outlive a group belongs in Reader.
struct State {
    Dest dest = Dest::Text;
    CharProps chr;
    int fontNum = -1; // -1 until \f names one
    RawPara para;
    int uc = 1;
    // Index into m_fieldInst of the innermost field, -1 outside fields. The \fldinst and \fldrslt
    // groups both inherit it from the \field group, which is how the result finds its instruction.
    int field = -1;
};

int ClampInt(int64_t v, int lo, int hi) {
    return static_cast<int>(std::clamp<int64_t>(v, lo, hi));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Destinations whose whole group is skipped even without \*.
bool IsSkippedDestination(std::string_view word) {
    // pntext and listtext hold the number or bullet already written out; read as text, it would
    // appear beside the numbering taken from \pn.
    static const char* const kSkipped[] = {
        "pict",      "object",   "stylesheet", "info",      "header",    "footer",    "headerl",
        "headerr",   "headerf",  "footerl",    "footerr",   "footerf",   "pntext",    "pntxta",
        "pntxtb",    "listtext", "themedata",  "colorschememapping", "latentstyles", "datastore",
        "xmlnstbl",  "rsidtbl",  "generator",  "listtable", "listoverridetable", "filetbl", "revtbl",
        "nonshppict", "shppict", "footnote",   "annotation", "bkmkstart", "bkmkend",   "fldtype",
        "datafield", "mmathPr",  "template",   "userprops", "docvar",    "ftnsep",    "ftnsepc",
        "ftncn",     "aftnsep",  "aftnsepc",   "aftncn",    "shp",       "sp",        "sn",
        "sv",        "atnid",    "atnauthor",  "xe",        "tc",        "txe",       "pgdsctbl",
    };
    for (const char* s : kSkipped)
        if (word == s)
            return true;
    return false;
}

class Reader {
public:
    Reader(std::string_view in) : m_in(in) {}

    Document Read();

private:
    // ---- tokens ----
    void ControlWord(std::string_view word, bool hasParam, int64_t param);
    void ControlSymbol(char c);
    void OpenGroup();
    void CloseGroup();
    void SkipBinary(int64_t count);

    // ---- text ----
    void Byte(char c);
    void Unicode(uint32_t cp);
    void Flush();
    void Emit(const std::string& utf8);
    int CurrentCodePage() const;
    // True when this token is swallowed as the fallback of the last \u.
    bool TakeFallback();

    // ---- destinations ----
    void StartSkip();
    void EndFont();
    void EndColor();
    void EndParagraph();
    void ApplyFont(int number);
    CharProps PlainChar() const;
    ParaProps ParaOf(const RawPara& p) const;

    State& Top() { return m_stack.back(); }

    std::string_view m_in;
    size_t m_pos = 0;
    std::vector<State> m_stack;
    // While above zero, braces are only counted, and escapes and \bin data are stepped over. The
    // skipped group has no state on m_stack.
    int m_skip = 0; // groups open inside a skipped destination

    Document m_doc;
    bool m_sawPar = false;
    int m_ansiCodePage = 1252;
    int m_defaultFont = -1;
    std::map<int, FontDef> m_fonts;
    std::vector<int64_t> m_colors;
    CodePageConverter m_codec;

    // Bytes waiting to be decoded together, so a double-byte lead byte meets its trail byte.
    std::string m_bytes;
    int m_bytesCodePage = 1252;
    uint32_t m_highSurrogate = 0;
    int m_fallbackLeft = 0;

    // Font table entry being read.
    int m_defNum = -1;
    FontDef m_def;
    std::string m_defName;
    // Colour table entry being read.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
    // Numbering group being read.
    int m_pnKind = -1;
    int m_pnStart = 1;
    std::vector<std::string> m_fieldInst;
    bool m_starred = false;
    State m_lastState; // the document group's state when it closed
};

Document Reader::Read() {
    // The last paragraph is the one being filled, so one has to exist before the first token.
    m_doc.paragraphs.emplace_back();
    while (m_pos < m_in.size()) {
        const char c = m_in[m_pos++];
        if (c == '{') {
            // Waiting bytes belong to the state in force so far, so they go out before the stack
            // changes.
            Flush();
            if (m_skip > 0)
                ++m_skip;
            else
                OpenGroup();
            continue;
        }
        if (c == '}') {
            Flush();
            if (m_skip > 0) {
                --m_skip;
                continue;
            }
            CloseGroup();
            if (m_stack.empty())
                break; // the document's own group has ended; what follows is not part of it
            continue;
        }
        if (c == '\\') {
            if (m_pos >= m_in.size())
                break;
            const char n = m_in[m_pos];
            if (!IsLetter(n)) {
                // The symbol is consumed even while skipping, so \{ and \} do not count as group
                // braces; \' takes its two digits along.
                ++m_pos;
                if (m_skip == 0 && !m_stack.empty())
                    ControlSymbol(n);
                else if (n == '\'' && m_pos + 2 <= m_in.size())
                    m_pos += 2;
                continue;
            }
            const size_t start = m_pos;
            while (m_pos < m_in.size() && IsLetter(m_in[m_pos]))
                ++m_pos;
            std::string_view word = m_in.substr(start, std::min<size_t>(m_pos - start, 32));
            bool negative = false;
            bool hasParam = false;
            int64_t param = 0;
            if (m_pos < m_in.size() && m_in[m_pos] == '-' && m_pos + 1 < m_in.size() &&
                m_in[m_pos + 1] >= '0' && m_in[m_pos + 1] <= '9') {
                negative = true;
                ++m_pos;
            }
            while (m_pos < m_in.size() && m_in[m_pos] >= '0' && m_in[m_pos] <= '9') {
                hasParam = true;
                // Saturates: a 30-digit number reads as the largest one.
                param = std::min<int64_t>(param * 10 + (m_in[m_pos] - '0'), INT32_MAX);
                ++m_pos;
            }
            if (negative)
                param = -param;
            if (m_pos < m_in.size() && m_in[m_pos] == ' ')
                ++m_pos;
            // Handled even inside skipped groups: binary data may contain braces and backslashes,
            // which would upset the group count if read as tokens.
            if (word == "bin") {
                Flush();
                SkipBinary(hasParam ? param : 0);
                continue;
            }
            if (m_skip == 0 && !m_stack.empty())
                ControlWord(word, hasParam, param);
            continue;
        }
        if (m_skip > 0 || m_stack.empty())
            continue;
        if (c == '\r' || c == '\n')
            continue;
        if (c == '\t') {
            Flush();
            if (!TakeFallback())
                Emit("\t");
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20)
            continue;
        Byte(c);
    }
    Flush();
    // Whatever is still open ends here: an unclosed group keeps what was read.
    if (!m_doc.paragraphs.empty() && m_doc.paragraphs.back().runs.empty() && m_sawPar &&
        m_doc.paragraphs.size() > 1) {
        // The last \par opened a paragraph that got no text, so it is dropped. The one before it
        // already has its format from EndParagraph: "a\par" gives one closed paragraph.
        m_doc.paragraphs.pop_back();
        m_doc.lastClosed = true;
    } else {
        Paragraph& last = m_doc.paragraphs.back();
        // No \par closed this paragraph, so its format comes from the state at the end: "a\par b"
        // gives two paragraphs, the second left open. If the stack is empty, m_lastState holds
        // what the document group ended with.
        const State& s = m_stack.empty() ? m_lastState : m_stack.back();
        last.props = ParaOf(s.para);
        last.mark = s.chr;
        last.mark.link.clear();
        m_doc.lastClosed = false;
    }
    return std::move(m_doc);
}

void Reader::OpenGroup() {
    if (m_stack.empty()) {
        // The first group has nothing to inherit. No font table has been read yet, so its font
        // stays the CharProps default until CloseGroup sees the table end.
        State initial;
        initial.chr = PlainChar();
        m_stack.push_back(initial);
        return;
    }
    m_fallbackLeft = 0;
    // Groups beyond the depth limit are skipped whole, which keeps the stack bounded. Their text
    // is lost, and reading resumes after their closing brace.
    if (static_cast<int>(m_stack.size()) >= kMaxGroupDepth) {
        m_skip = 1;
        return;
    }
    m_stack.push_back(m_stack.back());
}

void Reader::CloseGroup() {
    m_fallbackLeft = 0;
    if (m_stack.empty())
        return;
    const State closing = m_stack.back();
    m_stack.pop_back();
    if (m_stack.empty()) {
        m_lastState = closing;
        return;
    }
    // A destination is over only when the parent has a different one: groups nested in a font
    // table inherit FontTable, and closing one of them ends a single entry.
    const Dest parent = m_stack.back().dest;
    if (closing.dest == Dest::FontTable && parent != Dest::FontTable) {
        // In a flat table such as \fonttbl\f0 A;\f1 B; no inner group closes the last entry, so
        // the end of the table does.
        EndFont();
        // Text before any \f takes the default font once the table names it.
        if (m_fonts.count(m_defaultFont))
            for (State& s : m_stack)
                if (s.fontNum < 0)
                    s.chr.font = m_fonts[m_defaultFont].face;
    } else if (closing.dest == Dest::FontTable) {
        EndFont();
    } else if (closing.dest == Dest::Numbering && parent != Dest::Numbering) {
        State& s = m_stack.back();
        // The numbering goes to the group around \pn, where the paragraph's text follows. A \pn
        // that named no kind counts as arabic.
        s.para.numbering = m_pnKind < 0 ? kArabic : m_pnKind;
        s.para.numberingStart = m_pnStart;
    }
}

void Reader::StartSkip() {
    // The group this destination opened is dropped whole, its state with it.
    m_skip = 1;
    if (m_stack.size() == 1) {
        // The document group itself is skipped: nothing after it is read.
        m_lastState = m_stack.back();
        m_pos = m_in.size();
    }
    // The state goes now because the closing brace will only bring m_skip to 0 and not reach
    // CloseGroup. A reference from Top() is dead after this, so ControlWord has to return at once.
    m_stack.pop_back();
}

void Reader::SkipBinary(int64_t count) {
    const size_t left = m_in.size() - m_pos;
    m_pos += static_cast<size_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(left)));
}

CharProps Reader::PlainChar() const {
    CharProps c;
    // RTF's default size is 24 half-points (12 pt), not the 20 of a fresh CharProps.
    c.halfPoints = 24;
    auto it = m_fonts.find(m_defaultFont);
    if (it != m_fonts.end())
        c.font = it->second.face;
    return c;
}

ParaProps Reader::ParaOf(const RawPara& p) const {
    ParaProps out;
    out.align = p.align;
    // RTF gives the first line relative to the left indent, the document the reverse: li 720 with
    // fi -360 becomes startIndent 360 and offset 360, so the first line starts at 360 and the
    // others at 720. The sum can reach twice kMaxIndent, hence another clamp.
    out.startIndent = ClampInt(int64_t(p.li) + p.fi, -kMaxIndent, kMaxIndent);
    out.offset = ClampInt(-int64_t(p.fi), -kMaxIndent, kMaxIndent);
    out.rightIndent = p.ri;
    out.numbering = p.numbering;
    out.numberingStart = p.numberingStart;
    return out;
}

// A font's own \cpg wins over its charset, and a charset without a page of its own falls back to
// \ansicpg. Inside the font table the entry being read decides, since its name is decoded by its
// own settings. Needs a state on the stack.
int Reader::CurrentCodePage() const {
    const State& s = m_stack.back();
    if (s.dest == Dest::FontTable)
        return m_def.codePage ? m_def.codePage : CodePageOfCharset(m_def.face.charset, m_ansiCodePage);
    auto it = m_fonts.find(s.fontNum);
    if (it != m_fonts.end() && it->second.codePage)
        return it->second.codePage;
    return CodePageOfCharset(s.chr.font.charset, m_ansiCodePage);
}

bool Reader::TakeFallback() {
    if (m_fallbackLeft <= 0)
        return false;
    --m_fallbackLeft;
    return true;
}

void Reader::Byte(char c) {
    if (TakeFallback())
        return;
    const int cp = CurrentCodePage();
    if (!m_bytes.empty() && cp != m_bytesCodePage)
        Flush();
    m_bytesCodePage = cp;
    m_bytes += c;
}

void Reader::Flush() {
    if (m_bytes.empty())
        return;
    std::string utf8;
    m_codec.Decode(m_bytesCodePage, m_bytes, utf8);
    m_bytes.clear();
    Emit(utf8);
}

void Reader::Unicode(uint32_t cp) {
    Flush();
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        m_highSurrogate = cp;
        return;
    }
    std::string utf8;
    if (cp < 0x20 && cp != '\t') {
        m_highSurrogate = 0;
        return; // control characters have no place in the text
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF && m_highSurrogate) {
        // For D83D followed by DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(utf8, 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (cp - 0xDC00));
    } else {
        // A second half without a first one also comes here, and AppendUtf8 turns it into U+FFFD.
        AppendUtf8(utf8, cp);
    }
    m_highSurrogate = 0;
    Emit(utf8);
}

void Reader::Emit(const std::string& utf8) {
    if (utf8.empty() || m_stack.empty())
        return;
    State& s = Top();
    switch (s.dest) {
    case Dest::Text: {
        // Control characters decoded from bytes have no place in the text; tabs and line breaks do.
        std::string text;
        for (const char c : utf8)
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\v')
                text += c;
        if (!text.empty())
            m_doc.paragraphs.back().Append(text, s.chr);
        break;
    }
    case Dest::FontTable:
        m_defName += utf8;
        break;
    case Dest::FieldInst:
        if (s.field >= 0)
            m_fieldInst[static_cast<size_t>(s.field)] += utf8;
        break;
    case Dest::ColorTable:
        // ';' ends a colour; other text in the table means nothing.
        for (const char c : utf8)
            if (c == ';')
                EndColor();
        break;
    case Dest::Numbering:
        break;
    }
}

// Stores the entry being read and is called wherever one can end: at the next \f, at the end of
// its group and at the end of the table. Setting m_defNum back to -1 makes a repeated call do
// nothing. A number defined twice keeps the later entry.
void Reader::EndFont() {
    if (m_defNum < 0)
        return;
    std::string name = m_defName;
    if (const size_t semi = name.find(';'); semi != std::string::npos)
        name.erase(semi);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    while (!name.empty() && name.front() == ' ')
        name.erase(name.begin());
    m_def.face.face = name;
    m_fonts[m_defNum] = m_def;
    m_defNum = -1;
    m_defName.clear();
}

// The position in m_colors is the number \cf uses. In \colortbl;\red255\green0\blue0; the first
// ';' stores automatic colour as entry 0, the second stores 255 (red sits in the low byte) as
// entry 1.
void Reader::EndColor() {
    m_colors.push_back(m_colorSet ? int64_t(m_red | (m_green << 8) | (m_blue << 16)) : kAutoColor);
    m_red = m_green = m_blue = 0;
    m_colorSet = false;
}

// The format that counts is the one in force at the mark, not at the first character, so the
// paragraph gets its properties only now. The new empty paragraph is removed by Read if it is last
// and gets no text.
void Reader::EndParagraph() {
    State& s = Top();
    Paragraph& p = m_doc.paragraphs.back();
    p.props = ParaOf(s.para);
    p.mark = s.chr;
    p.mark.link.clear();
    m_doc.paragraphs.emplace_back();
    m_sawPar = true;
}

// An undefined number takes the default font's face, or leaves the font alone when that is missing
// too. The number is recorded either way, which keeps CloseGroup from treating this state as one
// without \f.
void Reader::ApplyFont(int number) {
    State& s = Top();
    auto it = m_fonts.find(number);
    if (it == m_fonts.end())
        it = m_fonts.find(m_defaultFont);
    s.fontNum = number;
    if (it != m_fonts.end())
        s.chr.font = it->second.face;
}

void Reader::ControlSymbol(char c) {
    if (c == '\'') {
        if (m_pos + 2 > m_in.size()) {
            m_pos = m_in.size();
            return;
        }
        const int hi = HexValue(m_in[m_pos]);
        const int lo = HexValue(m_in[m_pos + 1]);
        m_pos += 2;
        if (hi < 0 || lo < 0)
            return;
        // \'e9 gives 14 * 16 + 9 = 233, a byte in the current code page.
        Byte(static_cast<char>(hi * 16 + lo));
        return;
    }
    if (c == '*') {
        m_starred = true;
        return;
    }
    if (c == '\\' || c == '{' || c == '}') {
        Byte(c); // may be the trail byte of a double-byte character
        return;
    }
    // The symbols below emit UTF-8 directly, so waiting bytes go out first to keep the order.
    Flush();
    m_fallbackLeft = 0;
    switch (c) {
    case '~':
        Emit("\xC2\xA0");
        break;
    case '_':
        Emit("\xE2\x80\x91");
        break;
    case '\r':
    case '\n':
        if (Top().dest == Dest::Text)
            EndParagraph();
        break;
    case '\t':
        Emit("\t");
        break;
    default:
        break; // \- and the rest mean nothing here
    }
}

void Reader::ControlWord(std::string_view word, bool hasParam, int64_t param) {
    // Text read before the word has to go out under the old format; in the colour table this also
    // completes the previous entry before the next \red changes it.
    Flush();
    const bool starred = m_starred;
    m_starred = false;
    State& s = Top();
    const int p = static_cast<int>(std::clamp<int64_t>(param, INT32_MIN + 1, INT32_MAX));
    const bool on = !hasParam || param != 0;

    if (word == "u") {
        if (TakeFallback() || !hasParam)
            return;
        // RTF writes values above 32767 as negative 16-bit numbers: -10179 + 65536 = 55357
        // (0xD83D).
        Unicode(p < 0 ? static_cast<uint32_t>(p + 65536) : static_cast<uint32_t>(p));
        m_fallbackLeft = s.uc;
        return;
    }
    // A control word ends the fallback of a \u early.
    m_fallbackLeft = 0;

    // ---- destinations ----
    if (word == "fonttbl") {
        s.dest = Dest::FontTable;
        return;
    }
    if (word == "colortbl") {
        s.dest = Dest::ColorTable;
        return;
    }
    if (word == "field") {
        m_fieldInst.emplace_back();
        s.field = static_cast<int>(m_fieldInst.size()) - 1;
        return;
    }
    if (word == "fldinst") {
        s.dest = Dest::FieldInst;
        return;
    }
    if (word == "fldrslt") {
        s.dest = Dest::Text;
        if (s.field >= 0) {
            // The link is set in this group's state and ends with its brace. A field that is not a
            // hyperlink leaves a link inherited from an outer field in place.
            const std::string target = HyperlinkTarget(m_fieldInst[static_cast<size_t>(s.field)]);
            if (!target.empty())
                s.chr.link = target;
        }
        return;
    }
    if (word == "pn") {
        s.dest = Dest::Numbering;
        m_pnKind = -1;
        m_pnStart = 1;
        return;
    }
    // Has to come after the destinations above: {\*\fldinst and {\*\pn carry the star and still
    // need to be read. Any other starred word drops its group.
    if (IsSkippedDestination(word) || starred) {
        StartSkip();
        return;
    }

    // ---- tables ----
    if (s.dest == Dest::FontTable) {
        if (word == "f") {
            EndFont();
            m_defNum = p;
            m_def = FontDef();
        } else if (word == "fcharset") {
            m_def.face.charset = ClampInt(p, 0, 255);
        } else if (word == "cpg") {
            m_def.codePage = ClampInt(p, 0, 65535);
        } else if (word == "fprq") {
            m_def.face.pitchAndFamily = (m_def.face.pitchAndFamily & 0xF0) | ClampInt(p, 0, 3);
        } else {
            static const char* const kFamilies[] = {"fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor"};
            // The position in the list is the family number: fswiss is 2, stored as 2 << 4 = 0x20,
            // and the pitch bits stay as they are.
            for (int i = 0; i < 6; ++i)
                if (word == kFamilies[i])
                    m_def.face.pitchAndFamily = (m_def.face.pitchAndFamily & 0x0F) | (i << 4);
        }
        return;
    }
    if (s.dest == Dest::ColorTable) {
        if (word == "red")
            m_red = ClampInt(p, 0, 255), m_colorSet = true;
        else if (word == "green")
            m_green = ClampInt(p, 0, 255), m_colorSet = true;
        else if (word == "blue")
            m_blue = ClampInt(p, 0, 255), m_colorSet = true;
        return;
    }
    if (s.dest == Dest::Numbering) {
        if (word == "pnlvlblt")
            m_pnKind = kBullet;
        else if (word == "pndec")
            m_pnKind = kArabic;
        else if (word == "pnlcltr")
            m_pnKind = kLowerLetter;
        else if (word == "pnucltr")
            m_pnKind = kUpperLetter;
        else if (word == "pnlcrm")
            m_pnKind = kLowerRoman;
        else if (word == "pnucrm")
            m_pnKind = kUpperRoman;
        else if (word == "pnstart")
            m_pnStart = ClampInt(p, 0, 32767);
        return;
    }

    // ---- document ----
    if (word == "ansicpg") {
        m_ansiCodePage = ClampInt(p, 0, 65535);
    } else if (word == "deff") {
        m_defaultFont = p;
    } else if (word == "uc") {
        s.uc = ClampInt(p, 0, kMaxUnicodeSkip);
    }
    // ---- characters ----
    else if (word == "par" || word == "sect" || word == "page" || word == "row") {
        // Only document text makes paragraphs. As \row ends one and \cell is a tab, a table row
        // becomes one paragraph with a tab after each cell.
        if (s.dest == Dest::Text)
            EndParagraph();
    } else if (word == "line") {
        Emit("\v");
    } else if (word == "tab" || word == "cell") {
        Emit("\t");
    } else if (word == "emdash") {
        Emit("\xE2\x80\x94");
    } else if (word == "endash") {
        Emit("\xE2\x80\x93");
    } else if (word == "bullet") {
        Emit("\xE2\x80\xA2");
    } else if (word == "lquote") {
        Emit("\xE2\x80\x98");
    } else if (word == "rquote") {
        Emit("\xE2\x80\x99");
    } else if (word == "ldblquote") {
        Emit("\xE2\x80\x9C");
    } else if (word == "rdblquote") {
        Emit("\xE2\x80\x9D");
    }
    // ---- character format ----
    else if (word == "plain") {
        // The link comes from the field around the text and not from character formatting, so
        // \plain must not end it.
        const std::string link = s.chr.link;
        s.chr = PlainChar();
        s.chr.link = link;
        s.fontNum = -1;
    } else if (word == "f") {
        ApplyFont(p);
    } else if (word == "fs") {
        s.chr.halfPoints = ClampInt(hasParam ? p : 24, 1, kMaxHalfPoints);
    } else if (word == "b") {
        s.chr.bold = on;
    } else if (word == "i") {
        s.chr.italic = on;
    } else if (word == "strike") {
        s.chr.strike = on;
    } else if (word == "ulnone") {
        s.chr.underline = false;
    } else if (word.substr(0, 2) == "ul" && word != "ulc") {
        s.chr.underline = on;
    } else if (word == "cf") {
        // The colour itself is stored, not its number, so the table has to be read before the text
        // that uses it. A number outside the table gives automatic colour.
        s.chr.color = p >= 0 && p < static_cast<int>(m_colors.size()) ? m_colors[static_cast<size_t>(p)]
                                                                      : kAutoColor;
    }
    // ---- paragraph format ----
    else if (word == "pard") {
        s.para = RawPara();
    } else if (word == "ql") {
        s.para.align = kAlignLeft;
    } else if (word == "qr") {
        s.para.align = kAlignRight;
    } else if (word == "qc") {
        s.para.align = kAlignCenter;
    } else if (word == "qj") {
        s.para.align = kAlignJustify;
    } else if (word == "li") {
        s.para.li = ClampInt(p, -kMaxIndent, kMaxIndent);
    } else if (word == "fi") {
        s.para.fi = ClampInt(p, -kMaxIndent, kMaxIndent);
    } else if (word == "ri") {
        s.para.ri = ClampInt(p, -kMaxIndent, kMaxIndent);
    }
}

} // namespace

bool LooksLikeRtf(std::string_view input) {
    // Exact match at the very start: leading white space or a byte order mark makes the input
    // plain text.
    return input.substr(0, 5) == "{\\rtf";
}

Document ReadRtf(std::string_view input, const CharProps& plainDefaults) {
    if (LooksLikeRtf(input))
        return Reader(input).Read();
    return ReadPlainText(input, plainDefaults);
}

Document ReadPlainText(std::string_view input, const CharProps& props) {
    Document doc;
    // Lives outside the if because text may become a view of it and is used until the loop ends.
    std::string decoded;
    std::string_view text = input;
    if (!IsValidUtf8(input)) {
        CodePageConverter codec;
        codec.Decode(1252, input, decoded);
        text = decoded;
    }
    doc.lastClosed = false;
    size_t i = 0;
    // Each line end opens another paragraph, so empty input gives one empty paragraph and "a\n"
    // gives two, the second empty.
    while (true) {
        Paragraph& p = doc.paragraphs.emplace_back();
        p.mark = props;
        const size_t end = text.find_first_of("\r\n", i);
        const std::string_view line = text.substr(i, end == std::string_view::npos ? end : end - i);
        if (!line.empty())
            p.runs.push_back({std::string(line), props});
        if (end == std::string_view::npos)
            break;
        // CR LF counts as one line end, and so does a lone CR or LF: in "a\r\nb" end is 1 and i
        // becomes 3.
        i = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return doc;
}

// Returns an empty string for an instruction that does not begin with HYPERLINK, in any letter
// case. A quoted target runs to the closing quote or the end of the input, an unquoted one to the
// next space or tab.
std::string HyperlinkTarget(std::string_view inst) {
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < inst.size() && (inst[i] == ' ' || inst[i] == '\t' || inst[i] == '\r' || inst[i] == '\n'))
            ++i;
    };
    skipSpace();
    constexpr std::string_view kWord = "HYPERLINK";
    if (inst.size() - i < kWord.size())
        return {};
    for (size_t k = 0; k < kWord.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(inst[i + k])) != kWord[k])
            return {};
    i += kWord.size();
    // The keyword has to end here, so HYPERLINKS is not taken for it.
    if (i < inst.size() && inst[i] != ' ' && inst[i] != '\t' && inst[i] != '"')
        return {};
    skipSpace();
    std::string target;
    const bool quoted = i < inst.size() && inst[i] == '"';
    if (quoted)
        ++i;
    while (i < inst.size()) {
        const char c = inst[i];
        if (quoted ? c == '"' : (c == ' ' || c == '\t'))
            break;
        // The field's escape: a backslash takes the next character as it is.
        if (c == '\\' && i + 1 < inst.size()) {
            // This way C:\\dir becomes C:\dir, and \" does not end a quoted target.
            target += inst[i + 1];
            i += 2;
            continue;
        }
        target += c;
        ++i;
    }
    return target;
}

} // namespace vexa::ui::rtf
