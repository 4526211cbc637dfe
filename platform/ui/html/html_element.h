#pragma once
// One node of a page's element tree: an element with its lower-case tag, its attributes in source order and
// its children, or a text node (empty tag) holding decoded UTF-8 text. The tree is what pages of our own are
// kept as: it is looked up by id or name, read and written as text or as markup, and turned back into markup
// for the view. Nothing here runs script or fetches anything. Qt-free.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexa::ui::html {

class HtmlElement {
public:
    explicit HtmlElement(std::string tag);
    static std::unique_ptr<HtmlElement> MakeText(std::string text);
    HtmlElement(const HtmlElement&) = delete;
    HtmlElement& operator=(const HtmlElement&) = delete;

    bool IsText() const { return m_tag.empty(); }
    const std::string& Tag() const { return m_tag; }
    // The text of a text node; empty for an element.
    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    void AppendText(std::string_view text) { m_text += text; }

    // ---- tree ----
    HtmlElement* Parent() const { return m_parent; }
    const std::vector<std::unique_ptr<HtmlElement>>& Children() const { return m_children; }
    HtmlElement* AppendChild(std::unique_ptr<HtmlElement> child);
    void ClearChildren() { m_children.clear(); }
    // Hands the children over (they keep no parent until appended elsewhere).
    std::vector<std::unique_ptr<HtmlElement>> TakeChildren();
    // Calls visit for this node and every descendant in document order; visit returning false skips the
    // node's descendants.
    template <class Visit> void Walk(Visit&& visit) {
        if (!visit(*this))
            return;
        for (auto& c : m_children)
            c->Walk(visit);
    }
    template <class Visit> void Walk(Visit&& visit) const {
        if (!visit(*this))
            return;
        for (const auto& c : m_children)
            static_cast<const HtmlElement&>(*c).Walk(visit);
    }

    // ---- attributes (names compare in lower case) ----
    bool HasAttribute(std::string_view name) const;
    // Empty when missing.
    std::string GetAttribute(std::string_view name) const;
    void SetAttribute(std::string_view name, std::string value);
    void RemoveAttribute(std::string_view name);
    const std::vector<std::pair<std::string, std::string>>& Attributes() const { return m_attrs; }
    std::string Id() const { return GetAttribute("id"); }
    // Whether the class attribute lists the class (classes separated by blanks).
    bool HasClass(std::string_view cls) const;

    // ---- content ----
    // The text of all descendants; a line break element gives "\n".
    std::string InnerText() const;
    // Replaces the children with one text node (shown escaped).
    void SetInnerText(std::string text);
    std::string InnerHtml() const;
    // Replaces the children with the fragment read through the allow-list (html_reader.h): tags and
    // attributes outside it stay visible as text.
    void SetInnerHtml(std::string_view html);
    std::string OuterHtml() const;

    // ---- display ----
    // False when the element's style says "display: none".
    bool IsDisplayed() const;
    // Sets the display declaration of the style attribute ("none", "block", "" removes it).
    void SetDisplay(std::string_view value);
    std::string GetDisplay() const;

private:
    void WriteHtml(std::string& out) const;

    std::string m_tag;
    std::string m_text;
    HtmlElement* m_parent = nullptr;
    std::vector<std::pair<std::string, std::string>> m_attrs;
    std::vector<std::unique_ptr<HtmlElement>> m_children;
};

// Markup-safe forms: &, <, > (and " in attribute values) as entities.
std::string EscapeHtmlText(std::string_view text);
std::string EscapeHtmlAttribute(std::string_view text);
// Elements that never have content (br, img, input ...).
bool IsVoidElement(std::string_view tag);
std::string ToLowerAscii(std::string_view text);

} // namespace vexa::ui::html
