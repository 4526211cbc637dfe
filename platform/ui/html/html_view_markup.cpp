/*
 * Numbers the elements of a parsed page, writes the body out again as markup that carries those
 * numbers in links and anchor names, and reads the numbers back from such strings. The writer
 * fills its element-to-number map first, as the recursive pass looks numbers up in it while
 * appending to one output string. A number is a position in the walk, so it fits the page only
 * while the tree keeps its shape.
 */
#include "platform/ui/html/html_view_markup.h"

#include "platform/ui/html/html_document.h"

#include <charconv>
#include <unordered_map>

namespace vexa::ui::html {

namespace {

constexpr std::string_view kLinkPrefix = "vexa-element:";
constexpr std::string_view kAnchorPrefix = "vexa-element-";

// The whole remainder must be digits of a number that fits an int: "vexa-element:12" gives 12,
// while "vexa-element:", "vexa-element:12x" and "vexa-element:-3" give -1.
int ParseIndex(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix)
        return -1;
    text.remove_prefix(prefix.size());
    int index = -1;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), index);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && index >= 0 ? index : -1;
}

class ViewWriter {
public:
    explicit ViewWriter(const HtmlDocument& doc) : m_doc(doc) {
        int index = 0;
        doc.Root().Walk([&](const HtmlElement& e) {
            m_index[&e] = index++;
            return true;
        });
    }

    std::string Run() {
        std::string styles;
        // The callback answers false at the body, which keeps the walk out of it; a style element
        // found inside the body is dropped by Write.
        m_doc.Root().Walk([&](const HtmlElement& e) {
            if (e.Tag() == "style")
                styles += e.InnerText();
            return e.Tag() != "body";
        });
        m_out = "<html><head>";
        if (!styles.empty())
            m_out += "<style>" + EscapeHtmlText(styles) + "</style>";
        m_out += "</head><body>";
        for (const auto& c : m_doc.Body()->Children())
            Write(*c, false);
        m_out += "</body></html>";
        // m_out is a member, so a plain return would copy it. The move leaves the writer spent,
        // hence one Run per writer.
        return std::move(m_out);
    }

private:
    std::string Link(const HtmlElement& e) const {
        return std::string(kLinkPrefix) + std::to_string(m_index.at(&e));
    }

    void OpenTag(const HtmlElement& e, const std::string& href = {}) {
        m_out += '<' + e.Tag();
        for (const auto& [name, value] : e.Attributes()) {
            // rfind from position 0 matches at the front alone: "onclick" is dropped, "content"
            // stays. The page's own href is not written at all; src comes back below for images.
            if (name.rfind("on", 0) == 0 || name == "href" || name == "src")
                continue;
            m_out += ' ' + name + "=\"" + EscapeHtmlAttribute(value) + '"';
        }
        if (!href.empty())
            m_out += " href=\"" + href + '"';
        if (e.Tag() == "img" && e.HasAttribute("src"))
            m_out += " src=\"" + EscapeHtmlAttribute(e.GetAttribute("src")) + '"';
        m_out += '>';
    }

    void LinkedText(const HtmlElement& e, const std::string& text) {
        m_out += "<a href=\"" + Link(e) + "\">" + EscapeHtmlText(text) + "</a>";
    }

    // inLink tells that an enclosing element has already opened a link. It is handed down to the
    // children so that no second link element is opened around or by them, as HTML does not allow
    // links to nest.
    void Write(const HtmlElement& e, bool inLink) {
        if (e.IsText()) {
            const HtmlElement* parent = e.Parent();
            if (!inLink && parent && parent->HasAttribute("id"))
                m_out += "<a name=\"" + std::string(kAnchorPrefix) + std::to_string(m_index.at(parent)) +
                         "\">" + EscapeHtmlText(e.Text()) + "</a>";
            else
                m_out += EscapeHtmlText(e.Text());
            return;
        }
        const std::string& tag = e.Tag();
        if (!e.IsDisplayed() || tag == "script" || tag == "style" || tag == "head" || tag == "title" ||
            tag == "object" || tag == "embed" || tag == "iframe")
            return;
        if (tag == "input") {
            const std::string type = ToLowerAscii(e.GetAttribute("type"));
            // Indeterminate is asked before checked, so it wins when both hold. An input without a
            // type, or with one not named here, shows its value in brackets and gets no link.
            if (type == "checkbox")
                LinkedText(e, m_doc.IsIndeterminate(e) ? "\u25A3" : m_doc.IsChecked(e) ? "\u2611" : "\u2610");
            else if (type == "radio")
                LinkedText(e, m_doc.IsChecked(e) ? "\u25C9" : "\u25CB");
            else if (type == "button" || type == "submit" || type == "reset")
                LinkedText(e, "[" + m_doc.Value(e) + "]");
            else if (type != "hidden")
                m_out += "[" + EscapeHtmlText(m_doc.Value(e)) + "]";
            return;
        }
        if (tag == "select") {
            for (HtmlElement* option : m_doc.Options(e))
                LinkedText(*option, (option->HasAttribute("selected") ? "\u25C9 " : "\u25CB ") +
                                        option->InnerText() + " ");
            return;
        }
        if (tag == "textarea") {
            m_out += "<pre>" + EscapeHtmlText(e.InnerText()) + "</pre>";
            return;
        }
        // An a element carries the link in its own tag; a button or image is wrapped in one, and
        // both exits below must close that wrapper. Button number 7 becomes an a element with href
        // "vexa-element:7" around the button.
        const bool link =
            !inLink && (tag == "a" || tag == "button" || (tag == "img" && e.HasAttribute("id")));
        if (link && tag != "a") {
            m_out += "<a href=\"" + Link(e) + "\">";
            OpenTag(e);
        } else {
            OpenTag(e, link ? Link(e) : std::string());
        }
        if (IsVoidElement(tag)) {
            if (link && tag != "a")
                m_out += "</a>";
            return;
        }
        for (const auto& c : e.Children())
            Write(*c, inLink || link);
        m_out += "</" + tag + '>';
        if (link && tag != "a")
            m_out += "</a>";
    }

    const HtmlDocument& m_doc;
    std::unordered_map<const HtmlElement*, int> m_index;
    std::string m_out;
};

} // namespace

std::string MarkupForView(const HtmlDocument& doc) {
    return ViewWriter(doc).Run();
}

int ElementIndexFromLink(std::string_view href) {
    return ParseIndex(href, kLinkPrefix);
}

int ElementIndexFromAnchorName(std::string_view name) {
    return ParseIndex(name, kAnchorPrefix);
}

} // namespace vexa::ui::html
