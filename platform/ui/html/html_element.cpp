/*
 * Holds the nodes of a page and turns them back into markup. A parent owns its children and a
 * child points back to its parent; AppendChild and TakeChildren keep the two in step. Tags and
 * attribute names are put in lower case on the way in, so later comparisons are exact. Writing
 * goes through WriteHtml, which recurses over the tree and escapes what it emits, while new markup
 * comes in through ReadHtmlFragment. The display methods edit a single declaration of the style
 * attribute and keep the others.
 */
#include "platform/ui/html/html_element.h"

#include "platform/ui/html/html_reader.h"

#include <algorithm>
#include <array>

namespace vexa::ui::html {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The declarations of a style attribute as (lower-case property, value) pairs.
std::vector<std::pair<std::string, std::string>> SplitStyle(std::string_view style) {
    // Cuts at semicolons, then at the first colon, so a value may hold further colons. The text
    // "Color: red; Display:none" gives (color, red) and (display, none). A piece without a colon
    // or without a name is dropped, which also takes care of a trailing semicolon.
    std::vector<std::pair<std::string, std::string>> out;
    while (!style.empty()) {
        const std::size_t semi = style.find(';');
        const std::string_view decl = style.substr(0, semi);
        style = semi == std::string_view::npos ? std::string_view() : style.substr(semi + 1);
        const std::size_t colon = decl.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = Trim(decl.substr(0, colon));
        if (!name.empty())
            out.emplace_back(ToLowerAscii(name), std::string(Trim(decl.substr(colon + 1))));
    }
    return out;
}

} // namespace

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The comparison is exact, so the tag must already be in lower case, as Tag() gives it.
bool IsVoidElement(std::string_view tag) {
    static constexpr std::array<std::string_view, 14> kVoid = {"area",  "base",   "br",    "col",  "embed",
                                                               "hr",    "img",    "input", "link", "meta",
                                                               "param", "source", "track", "wbr"};
    return std::find(kVoid.begin(), kVoid.end(), tag) != kVoid.end();
}

// Works in one pass over the source, so the ampersand of an entity just written is not escaped
// again: "a<b" becomes "a&lt;b".
std::string EscapeHtmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string EscapeHtmlAttribute(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"')
            out += "&quot;";
        else
            out += EscapeHtmlText(std::string_view(&c, 1));
    }
    return out;
}

HtmlElement::HtmlElement(std::string tag) : m_tag(ToLowerAscii(tag)) {}

// The empty tag is what makes this a text node; IsText tests nothing else.
std::unique_ptr<HtmlElement> HtmlElement::MakeText(std::string text) {
    auto node = std::make_unique<HtmlElement>(std::string());
    node->m_text = std::move(text);
    return node;
}

// The child must not be null. The returned pointer stays good when the list grows, since the list
// moves the owning pointers and not the nodes.
HtmlElement* HtmlElement::AppendChild(std::unique_ptr<HtmlElement> child) {
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

std::vector<std::unique_ptr<HtmlElement>> HtmlElement::TakeChildren() {
    std::vector<std::unique_ptr<HtmlElement>> out = std::move(m_children);
    m_children.clear();
    // The parent links are cut because the nodes now belong to the caller and may outlive this
    // one.
    for (auto& c : out)
        c->m_parent = nullptr;
    return out;
}

bool HtmlElement::HasAttribute(std::string_view name) const {
    const std::string key = ToLowerAscii(name);
    return std::any_of(m_attrs.begin(), m_attrs.end(), [&](const auto& a) { return a.first == key; });
}

std::string HtmlElement::GetAttribute(std::string_view name) const {
    const std::string key = ToLowerAscii(name);
    for (const auto& a : m_attrs)
        if (a.first == key)
            return a.second;
    return {};
}

// An existing entry is overwritten in place, so a name occurs once at most and keeps its position
// in the source order. RemoveAttribute followed by a new set would move it to the end.
void HtmlElement::SetAttribute(std::string_view name, std::string value) {
    const std::string key = ToLowerAscii(name);
    for (auto& a : m_attrs)
        if (a.first == key) {
            a.second = std::move(value);
            return;
        }
    m_attrs.emplace_back(key, std::move(value));
}

void HtmlElement::RemoveAttribute(std::string_view name) {
    const std::string key = ToLowerAscii(name);
    m_attrs.erase(
        std::remove_if(m_attrs.begin(), m_attrs.end(), [&](const auto& a) { return a.first == key; }),
        m_attrs.end());
}

// Compares whole words, letter case included: in "btn btn-big" both btn and btn-big are found, but
// big is not. An empty class name matches nothing, because a word needs at least one character.
bool HtmlElement::HasClass(std::string_view cls) const {
    const std::string all = GetAttribute("class");
    std::string_view rest = all;
    while (!rest.empty()) {
        while (!rest.empty() && IsBlank(rest.front()))
            rest.remove_prefix(1);
        std::size_t end = 0;
        while (end < rest.size() && !IsBlank(rest[end]))
            ++end;
        if (end > 0 && rest.substr(0, end) == cls)
            return true;
        rest.remove_prefix(end);
    }
    return false;
}

std::string HtmlElement::InnerText() const {
    if (IsText())
        return m_text;
    if (m_tag == "br")
        return "\n";
    std::string out;
    for (const auto& c : m_children)
        out += c->InnerText();
    return out;
}

// Destroys the old children, so pointers to nodes below this one end here. An empty text leaves no
// child at all, not an empty text node.
void HtmlElement::SetInnerText(std::string text) {
    m_children.clear();
    if (!text.empty())
        AppendChild(MakeText(std::move(text)));
}

std::string HtmlElement::InnerHtml() const {
    std::string out;
    for (const auto& c : m_children)
        c->WriteHtml(out);
    return out;
}

// The old children are freed before the markup is read, so html must not be a view of text they
// hold. The new nodes come without this parent until AppendChild links them.
void HtmlElement::SetInnerHtml(std::string_view html) {
    m_children.clear();
    for (auto& node : ReadHtmlFragment(html))
        AppendChild(std::move(node));
}

std::string HtmlElement::OuterHtml() const {
    std::string out;
    WriteHtml(out);
    return out;
}

void HtmlElement::WriteHtml(std::string& out) const {
    if (IsText()) {
        // Script and style content is read raw, so it is written raw unless it could end its element early.
        const bool raw = m_parent && (m_parent->m_tag == "script" || m_parent->m_tag == "style") &&
                         ToLowerAscii(m_text).find("</" + m_parent->m_tag) == std::string::npos;
        out += raw ? m_text : EscapeHtmlText(m_text);
        return;
    }
    out += '<';
    out += m_tag;
    for (const auto& [name, value] : m_attrs) {
        out += ' ';
        out += name;
        out += "=\"";
        out += EscapeHtmlAttribute(value);
        out += '"';
    }
    out += '>';
    // A void element has no end tag, and children it might have been given are not written.
    if (IsVoidElement(m_tag))
        return;
    for (const auto& c : m_children)
        c->WriteHtml(out);
    out += "</";
    out += m_tag;
    out += '>';
}

// A later declaration wins over an earlier one, as in CSS, so the loop runs to the end and does
// not stop at the first hit.
std::string HtmlElement::GetDisplay() const {
    std::string value;
    for (const auto& [name, v] : SplitStyle(GetAttribute("style")))
        if (name == "display")
            value = ToLowerAscii(v);
    return value;
}

// Looks at this element's own style alone; a hidden ancestor does not make it report false.
bool HtmlElement::IsDisplayed() const {
    return GetDisplay() != "none";
}

// Rebuilds the style without its display declarations and puts the new one last. Setting block on
// "color: red; display: none" gives "color: red; display: block;", and setting an empty value
// gives "color: red;".
void HtmlElement::SetDisplay(std::string_view value) {
    std::string style;
    for (const auto& [name, v] : SplitStyle(GetAttribute("style"))) {
        if (name == "display")
            continue;
        style += name + ": " + v + "; ";
    }
    if (!value.empty())
        style += "display: " + std::string(value) + ";";
    while (!style.empty() && style.back() == ' ')
        style.pop_back();
    // An element left without declarations loses the attribute, so no empty style is written to
    // the markup.
    if (style.empty())
        RemoveAttribute("style");
    else
        SetAttribute("style", style);
}

} // namespace vexa::ui::html
