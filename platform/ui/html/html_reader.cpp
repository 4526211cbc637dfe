/*
 * Turns markup text into HtmlElement trees in one forward pass. Run moves m_pos through the text,
 * gives each '<' to Markup and takes everything else as text with its character references
 * decoded. StartTag appends a new element to the innermost open one and usually pushes it on
 * m_stack; EndTag and ImplicitClose pop that stack, so the back of m_stack decides where the next
 * node lands. Pages and fragments share this path, and the fragment flag adds the allow-list
 * checks just before anything becomes an element. A Reader serves for one Run, which moves the
 * root out.
 */
#include "platform/ui/html/html_reader.h"

#include "platform/ui/richtext/rtf_code_page.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vexa::ui::html {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// ':' and '.' count as name characters, so a prefixed tag such as "o:p" is read as one name.
bool IsNameChar(char c) {
    return IsAlpha(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.';
}

template <std::size_t N> bool In(const std::array<std::string_view, N>& list, std::string_view s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Elements whose content is read as raw text up to their end tag.
bool IsRawText(std::string_view tag) {
    return tag == "script" || tag == "style" || tag == "title" || tag == "textarea";
}

// The tags whose start ends an open paragraph; see ImplicitClose.
bool IsBlockStart(std::string_view tag) {
    static constexpr std::array<std::string_view, 16> kBlocks = {"p",  "div",  "table",  "ul", "ol", "h1",
                                                                 "h2", "h3",   "h4",     "h5", "h6", "pre",
                                                                 "hr", "form", "center", "dl"};
    return In(kBlocks, tag);
}

bool SafeHref(std::string_view href) {
    std::size_t i = 0;
    while (i < href.size() && IsBlank(href[i]))
        ++i;
    href.remove_prefix(i);
    const std::size_t colon = href.find(':');
    if (colon == std::string_view::npos)
        return true;
    // A colon after '/', '?' or '#' belongs to a path, query or fragment: in "a/b:c" the slash at
    // 1 comes before the colon at 3, so there is no scheme.
    const std::size_t stop = href.find_first_of("/?#");
    if (stop != std::string_view::npos && stop < colon)
        return true; // a relative address whose path holds a colon
    // Any other scheme is refused, which covers a drive letter too: "c:\x" gives the scheme "c".
    const std::string scheme = ToLowerAscii(href.substr(0, colon));
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

struct Attribute {
    std::string name;
    std::string value;
};

class Reader {
public:
    // The root sits at the bottom of the stack and no pop reaches it, so Current() is valid
    // throughout the run.
    Reader(std::string_view text, bool fragment) : m_text(text), m_fragment(fragment) {
        m_root = std::make_unique<HtmlElement>("#document");
        m_stack.push_back(m_root.get());
    }

    std::unique_ptr<HtmlElement> Run() {
        while (m_pos < m_text.size()) {
            if (m_text[m_pos] == '<' && Markup())
                continue;
            // The search starts one past m_pos, so a '<' that Markup turned down is consumed as
            // text and the loop moves on. "a < b" is read as "a " and then "< b", which AddText
            // joins into one node.
            const std::size_t next = m_text.find('<', m_pos + 1);
            const std::size_t end = next == std::string_view::npos ? m_text.size() : next;
            AddText(DecodeEntities(m_text.substr(m_pos, end - m_pos)));
            m_pos = end;
        }
        return std::move(m_root);
    }

private:
    HtmlElement* Current() const { return m_stack.back(); }

    void AddText(std::string text) {
        if (text.empty())
            return;
        // Adjoining text goes into the existing text node, so runs split by a stray '<', a dropped
        // comment or a refused tag don't leave a chain of small nodes.
        const auto& kids = Current()->Children();
        if (!kids.empty() && kids.back()->IsText())
            kids.back()->AppendText(text);
        else
            Current()->AppendChild(HtmlElement::MakeText(std::move(text)));
    }

    // Reads markup at '<'; false when it is no markup (the '<' is then text).
    bool Markup() {
        const std::string_view rest = m_text.substr(m_pos);
        if (rest.substr(0, 4) == "<!--") {
            // The end is looked for after the four opening characters, so the dashes of "<!-->"
            // don't close the comment they open. An unclosed comment takes the rest of the input.
            const std::size_t end = m_text.find("-->", m_pos + 4);
            m_pos = end == std::string_view::npos ? m_text.size() : end + 3;
            return true;
        }
        if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
            const std::size_t end = m_text.find('>', m_pos);
            m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
            return true;
        }
        if (rest.size() > 2 && rest[1] == '/' && IsAlpha(rest[2]))
            return EndTag();
        if (rest.size() > 1 && IsAlpha(rest[1]))
            return StartTag();
        return false;
    }

    // Reads a name at p, leaves p just behind it and returns it in lower case, the form the tag
    // comparisons and allow-lists need.
    std::string Name(std::size_t& p) const {
        const std::size_t start = p;
        while (p < m_text.size() && IsNameChar(m_text[p]))
            ++p;
        return ToLowerAscii(m_text.substr(start, p - start));
    }

    void SkipBlanks(std::size_t& p) const {
        while (p < m_text.size() && IsBlank(m_text[p]))
            ++p;
    }

    bool EndTag() {
        std::size_t p = m_pos + 2;
        const std::string tag = Name(p);
        const std::size_t close = m_text.find('>', p);
        const std::size_t end = close == std::string_view::npos ? m_text.size() : close + 1;
        // A refused end tag is kept exactly as written, undecoded, to match the start tag that
        // StartTag left as text.
        if (m_fragment && !IsAllowedTag(tag)) {
            AddText(std::string(m_text.substr(m_pos, end - m_pos)));
        } else {
            CloseTo(tag);
        }
        m_pos = end;
        return true;
    }

    // Pops up to and including the innermost open element with the tag; nothing when none is open.
    void CloseTo(std::string_view tag) {
        // Runs from the innermost element down to index 1, leaving out the root at 0. Elements
        // opened inside the match close with it: "</b>" after "<b><i>" ends both. Popping drops
        // just the pointers; the elements stay in the tree.
        for (std::size_t i = m_stack.size(); i-- > 1;) {
            if (m_stack[i]->Tag() == tag) {
                m_stack.resize(i);
                return;
            }
        }
    }

    // Whether an element with the tag is open above the first of the stoppers.
    bool OpenWithin(std::string_view tag, std::initializer_list<std::string_view> stoppers) const {
        // The stoppers keep a search inside its own list or table. In "<ul><li>a<ul><li>b" the
        // second li meets the inner ul first, so the outer li stays open and the lists nest.
        for (std::size_t i = m_stack.size(); i-- > 1;) {
            const std::string& t = m_stack[i]->Tag();
            if (t == tag)
                return true;
            if (std::find(stoppers.begin(), stoppers.end(), t) != stoppers.end())
                return false;
        }
        return false;
    }

    // Closes what a new element of the tag ends implicitly.
    void ImplicitClose(std::string_view tag) {
        // Must run before the new element is appended, since it changes what Current() is. It lets
        // "<li>a<li>b" give two sibling items, and a td or th end whichever kind of cell is open
        // in the same row.
        if (tag == "li" && OpenWithin("li", {"ul", "ol"}))
            CloseTo("li");
        else if (tag == "option" && OpenWithin("option", {"select"}))
            CloseTo("option");
        else if (tag == "tr" && OpenWithin("tr", {"table"}))
            CloseTo("tr");
        else if ((tag == "td" || tag == "th") &&
                 (OpenWithin("td", {"tr", "table"}) || OpenWithin("th", {"tr", "table"}))) {
            if (OpenWithin("td", {"tr", "table"}))
                CloseTo("td");
            else
                CloseTo("th");
        }
        // Applies just when the paragraph is the innermost open element; in "<p><b><div>" the div
        // goes inside the b.
        if (IsBlockStart(tag) && Current()->Tag() == "p")
            m_stack.pop_back();
    }

    // The whole tag is scanned before it is accepted or refused, because a refused one needs its
    // full extent to be shown as text. A '>' inside a quoted value doesn't end the tag.
    bool StartTag() {
        std::size_t p = m_pos + 1;
        const std::string tag = Name(p);
        std::vector<Attribute> attrs;
        bool selfClosing = false;
        while (true) {
            SkipBlanks(p);
            if (p >= m_text.size())
                break;
            const char c = m_text[p];
            if (c == '>') {
                ++p;
                break;
            }
            if (c == '/') {
                ++p;
                selfClosing = true;
                continue;
            }
            // A '/' counts as self-closing just when no attribute follows it.
            selfClosing = false;
            std::size_t q = p;
            while (q < m_text.size() && !IsBlank(m_text[q]) && m_text[q] != '=' && m_text[q] != '>' &&
                   m_text[q] != '/')
                ++q;
            if (q == p) { // a stray '='
                ++p;
                continue;
            }
            Attribute a{ToLowerAscii(m_text.substr(p, q - p)), {}};
            p = q;
            SkipBlanks(p);
            if (p < m_text.size() && m_text[p] == '=') {
                ++p;
                SkipBlanks(p);
                if (p < m_text.size() && (m_text[p] == '"' || m_text[p] == '\'')) {
                    const char quote = m_text[p];
                    const std::size_t close = m_text.find(quote, p + 1);
                    // A value whose quote is not closed runs to the end of the input.
                    const std::size_t end = close == std::string_view::npos ? m_text.size() : close;
                    a.value = DecodeEntities(m_text.substr(p + 1, end - p - 1));
                    p = close == std::string_view::npos ? end : end + 1;
                } else {
                    const std::size_t start = p;
                    // '/' is part of an unquoted value, so "<a href=x/>" has the address "x/" and
                    // is not self-closing.
                    while (p < m_text.size() && !IsBlank(m_text[p]) && m_text[p] != '>')
                        ++p;
                    a.value = DecodeEntities(m_text.substr(start, p - start));
                }
            }
            attrs.push_back(std::move(a));
        }
        // Only the tag itself becomes text; what follows is parsed as usual, so an allowed element
        // inside a refused one still becomes an element.
        if (m_fragment && !IsAllowedTag(tag)) {
            AddText(std::string(m_text.substr(m_pos, p - m_pos)));
            m_pos = p;
            return true;
        }
        m_pos = p;
        ImplicitClose(tag);
        auto element = std::make_unique<HtmlElement>(tag);
        for (auto& a : attrs) {
            if (element->HasAttribute(a.name))
                continue; // the first of a repeated attribute counts
            // The href is judged on its decoded value, so a colon written as "&#58;" counts as a
            // colon.
            if (m_fragment && (!IsAllowedAttribute(a.name) || (a.name == "href" && !SafeHref(a.value))))
                continue;
            element->SetAttribute(a.name, std::move(a.value));
        }
        HtmlElement* added = Current()->AppendChild(std::move(element));
        // Self-closing is honoured for any tag: "<div/>" stays empty and what follows becomes its
        // sibling. This comes before the raw-text case, so "<script/>" doesn't swallow the text
        // after it.
        if (IsVoidElement(tag) || selfClosing)
            return true;
        if (IsRawText(tag)) {
            RawText(*added);
            return true;
        }
        // The stack includes the root, so at most 200 elements are open. One more is still
        // attached to the 200th but not opened, and its content lands beside it.
        if (static_cast<int>(m_stack.size()) <= kMaxDepth)
            m_stack.push_back(added);
        return true;
    }

    // Reads up to the matching end tag in any letter case, stepping over each other "</", and
    // consumes that end tag itself, since the element was not pushed on the stack. Title and
    // textarea have their references decoded; script and style stay as written. It runs for pages
    // alone, as none of these tags is on the allow-list.
    void RawText(HtmlElement& element) {
        const std::string close = "</" + element.Tag();
        std::size_t end = m_pos;
        while (true) {
            end = m_text.find("</", end);
            if (end == std::string_view::npos || ToLowerAscii(m_text.substr(end, close.size())) == close)
                break;
            end += 2;
        }
        if (end == std::string_view::npos)
            end = m_text.size();
        std::string_view raw = m_text.substr(m_pos, end - m_pos);
        std::string content =
            element.Tag() == "title" || element.Tag() == "textarea" ? DecodeEntities(raw) : std::string(raw);
        if (!content.empty())
            element.AppendChild(HtmlElement::MakeText(std::move(content)));
        // Without an end tag, end and gt both equal the text size, and the min keeps m_pos from
        // passing it.
        const std::size_t gt = end == m_text.size() ? end : m_text.find('>', end);
        m_pos = gt == std::string_view::npos ? m_text.size() : std::min(m_text.size(), gt + 1);
    }

    // A view into the caller's text, which must stay alive until Run returns.
    std::string_view m_text;
    bool m_fragment;
    std::size_t m_pos = 0;
    std::unique_ptr<HtmlElement> m_root;
    // The open elements, outermost first. These are borrowed pointers; the tree under m_root owns
    // the elements.
    std::vector<HtmlElement*> m_stack;
};

} // namespace

bool IsAllowedTag(std::string_view tag) {
    // Names are compared exactly, so callers pass lower case. Keep the array size equal to the
    // number of entries: a larger size would leave empty entries that match an empty name.
    static constexpr std::array<std::string_view, 38> kTags = {
        "a",     "b",  "big", "br",    "center", "code", "div",    "em",   "font",  "h1",
        "h2",    "h3", "h4",  "h5",    "h6",     "hr",   "i",      "img",  "label", "li",
        "nobr",  "ol", "p",   "pre",   "small",  "span", "strong", "sub",  "sup",   "table",
        "tbody", "td", "th",  "thead", "tr",     "u",    "ul",     "tfoot"};
    return In(kTags, tag);
}

bool IsAllowedAttribute(std::string_view name) {
    static constexpr std::array<std::string_view, 25> kAttrs = {
        "align", "alt",   "bgcolor", "border", "cellpadding", "cellspacing", "class",  "color",   "colspan",
        "data",  "face",  "height",  "href",   "id",          "name",        "nowrap", "rowspan", "size",
        "src",   "style", "target",  "title",  "valign",      "width",       "dir"};
    return In(kAttrs, name);
}

// Works in one pass and doesn't decode its own output: "&amp;lt;" gives "&lt;", not "<". Names are
// case-sensitive, and a reference that isn't recognised stays as written.
std::string DecodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        const std::size_t semi = text.find(';', i + 1);
        // A name may have up to 11 characters; with the ';' farther away or absent, the '&' is
        // plain text.
        if (semi == std::string_view::npos || semi - i > 12) {
            out += text[i++];
            continue;
        }
        const std::string_view name = text.substr(i + 1, semi - i - 1);
        bool done = true;
        if (!name.empty() && name[0] == '#') {
            const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            const std::string_view digits = name.substr(hex ? 2 : 1);
            uint32_t cp = 0;
            bool ok = !digits.empty();
            for (char c : digits) {
                int d = -1;
                if (c >= '0' && c <= '9')
                    d = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    d = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    d = c - 'A' + 10;
                if (d < 0) {
                    ok = false;
                    break;
                }
                // The cap just above the last code point, 0x10FFFF, keeps a long run of digits
                // from overflowing 32 bits. For "&#x41;" cp goes 4, then 4 * 16 + 1 = 65, which is
                // 'A'.
                cp = std::min<uint32_t>(cp * (hex ? 16 : 10) + static_cast<uint32_t>(d), 0x110000);
            }
            if (ok)
                rtf::AppendUtf8(out, cp == 0 ? 0xFFFD : cp);
            else
                done = false;
        } else if (name == "amp") {
            out += '&';
        } else if (name == "lt") {
            out += '<';
        } else if (name == "gt") {
            out += '>';
        } else if (name == "quot") {
            out += '"';
        } else if (name == "apos") {
            out += '\'';
        } else if (name == "nbsp") {
            rtf::AppendUtf8(out, 0xA0);
        } else if (name == "copy") {
            rtf::AppendUtf8(out, 0xA9);
        } else if (name == "reg") {
            rtf::AppendUtf8(out, 0xAE);
        } else {
            done = false;
        }
        if (done) {
            i = semi + 1;
        } else {
            // Just the '&' is copied and reading resumes right after it, so a reference inside the
            // rejected stretch is still found: "&foo&amp;" gives "&foo&".
            out += text[i++];
        }
    }
    return out;
}

std::unique_ptr<HtmlElement> ReadHtmlPage(std::string_view text) {
    return Reader(text, false).Run();
}

std::vector<std::unique_ptr<HtmlElement>> ReadHtmlFragment(std::string_view text) {
    // The children are moved out before the temporary root is destroyed at the end of the
    // statement; the caller then owns them.
    return Reader(text, true).Run()->TakeChildren();
}

} // namespace vexa::ui::html
