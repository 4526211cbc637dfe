/*
 * Keeps a page as one element tree and answers lookups, property access and form state from it.
 * Lookups walk the tree afresh with no index beside it, so they follow edits at the cost of a pass
 * over the nodes. Check marks, the indeterminate state and selections are stored as attributes on
 * the elements, so they also appear in markup written from the tree. SetProperty and Click go
 * through the same setters, which keep the rules for radio groups and lists. Pointers handed out
 * belong to the tree and last until their node is removed.
 */
#include "platform/ui/html/html_document.h"

#include "platform/ui/html/html_reader.h"

#include <charconv>

namespace vexa::ui::html {

namespace {

// A visitor returning false skips that node's descendants, not its siblings, so nodes visited
// after a match must be refused too; otherwise a later match would replace the first. Pass the tag
// in lower case, as tags are stored that way.
HtmlElement* FirstByTag(HtmlElement& root, std::string_view tag) {
    HtmlElement* found = nullptr;
    root.Walk([&](HtmlElement& e) {
        if (found)
            return false;
        if (e.Tag() == tag)
            found = &e;
        return !found;
    });
    return found;
}

bool IsInputOfType(const HtmlElement& e, std::string_view type) {
    return e.Tag() == "input" && ToLowerAscii(e.GetAttribute("type")) == type;
}

const char* Bool(bool b) {
    return b ? "true" : "false";
}

// Takes true in any letter case, 1 and -1; other text, the empty string included, reads as false
// and not as an error.
bool ParseBool(const std::string& value) {
    const std::string v = ToLowerAscii(value);
    return v == "true" || v == "1" || v == "-1";
}

} // namespace

HtmlDocument::HtmlDocument() : HtmlDocument("<html><head></head><body></body></html>") {}

HtmlDocument::HtmlDocument(std::string_view markup) : m_root(ReadHtmlPage(markup)) {}

HtmlElement* HtmlDocument::Body() const {
    HtmlElement* body = FirstByTag(*m_root, "body");
    return body ? body : m_root.get();
}

std::string HtmlDocument::Title() const {
    HtmlElement* title = FirstByTag(*m_root, "title");
    return title ? title->InnerText() : std::string();
}

HtmlElement* HtmlDocument::GetElementById(std::string_view id) const {
    HtmlElement* found = nullptr;
    m_root->Walk([&](HtmlElement& e) {
        // HasAttribute keeps an empty id from matching elements that have no id at all. The test
        // of found is needed because siblings are still visited after a match, so the first of two
        // equal ids wins.
        if (!found && !e.IsText() && e.HasAttribute("id") && e.GetAttribute("id") == id)
            found = &e;
        return !found;
    });
    return found;
}

std::vector<HtmlElement*> HtmlDocument::FindAll(std::string_view idOrName) const {
    std::vector<HtmlElement*> out;
    // GetAttribute gives an empty string for a missing attribute, so an empty search text would
    // match elements that merely lack an id or a name.
    if (idOrName.empty())
        return out;
    m_root->Walk([&](HtmlElement& e) {
        if (!e.IsText() && (e.GetAttribute("id") == idOrName || e.GetAttribute("name") == idOrName))
            out.push_back(&e);
        return true;
    });
    return out;
}

HtmlElement* HtmlDocument::Find(std::string_view idOrName) const {
    const std::vector<HtmlElement*> all = FindAll(idOrName);
    return all.empty() ? nullptr : all.front();
}

// Text nodes count too, and the root is 0: with a root holding a text and then a body, the body is
// 2. ElementAt must count the same way. Only addresses are compared, so a pointer to a node
// already freed is not followed.
int HtmlDocument::IndexOf(const HtmlElement* element) const {
    int index = 0;
    int found = -1;
    m_root->Walk([&](HtmlElement& e) {
        if (found >= 0)
            return false;
        if (&e == element)
            found = index;
        ++index;
        return true;
    });
    return found;
}

HtmlElement* HtmlDocument::ElementAt(int index) const {
    if (index < 0)
        return nullptr;
    int at = 0;
    HtmlElement* found = nullptr;
    m_root->Walk([&](HtmlElement& e) {
        if (found)
            return false;
        if (at++ == index)
            found = &e;
        return !found;
    });
    return found;
}

// The stored pointer is looked up in the tree before it is handed out, because an edit may have
// dropped the node since it took the focus.
HtmlElement* HtmlDocument::FocusedElement() const {
    return m_focus && IndexOf(m_focus) >= 0 ? m_focus : nullptr;
}

void HtmlDocument::SetChecked(HtmlElement& input, bool checked) {
    if (!checked) {
        input.RemoveAttribute("checked");
        return;
    }
    input.SetAttribute("checked", "checked");
    if (!IsInputOfType(input, "radio") || !input.HasAttribute("name"))
        return;
    const std::string name = input.GetAttribute("name");
    // FindAll also returns elements whose id equals the name, hence the second look at the name
    // attribute. With two radio buttons named size, checking the second unchecks the first, while
    // a check box with the id size keeps its mark. The group spans the whole page, not one form.
    for (HtmlElement* other : FindAll(name))
        if (other != &input && IsInputOfType(*other, "radio") && other->GetAttribute("name") == name)
            other->RemoveAttribute("checked");
}

void HtmlDocument::SetIndeterminate(HtmlElement& input, bool on) {
    if (on)
        input.SetAttribute("indeterminate", "indeterminate");
    else
        input.RemoveAttribute("indeterminate");
}

// Walks down from the children, so options nested in a group element are found too. The order of
// this list is what an index means in SelectedIndex and SetSelectedIndex.
std::vector<HtmlElement*> HtmlDocument::Options(const HtmlElement& select) const {
    std::vector<HtmlElement*> out;
    for (const auto& c : select.Children())
        c->Walk([&](HtmlElement& e) {
            if (e.Tag() == "option")
                out.push_back(&e);
            return e.Tag() != "option";
        });
    return out;
}

int HtmlDocument::SelectedIndex(const HtmlElement& select) const {
    const std::vector<HtmlElement*> options = Options(select);
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i]->HasAttribute("selected"))
            return static_cast<int>(i);
    return -1;
}

// Rewrites the mark on the whole list, so at most one option stays selected even if the markup had
// marked several.
void HtmlDocument::SetSelectedIndex(HtmlElement& select, int index) {
    const std::vector<HtmlElement*> options = Options(select);
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (static_cast<int>(i) == index)
            options[i]->SetAttribute("selected", "selected");
        else
            options[i]->RemoveAttribute("selected");
    }
}

std::string HtmlDocument::Value(const HtmlElement& element) const {
    if (element.Tag() == "textarea")
        return element.InnerText();
    if (element.Tag() == "select") {
        const std::vector<HtmlElement*> options = Options(element);
        const int index = SelectedIndex(element);
        return index < 0 ? std::string() : Value(*options[static_cast<std::size_t>(index)]);
    }
    // Presence decides, not content: an option with an empty value attribute has the empty string
    // as its value, not its text.
    if (element.Tag() == "option" && !element.HasAttribute("value"))
        return element.InnerText();
    return element.GetAttribute("value");
}

std::optional<std::string> HtmlDocument::GetProperty(const HtmlElement& element,
                                                     std::string_view name) const {
    if (element.IsText())
        return std::nullopt;
    if (name == "innerText")
        return element.InnerText();
    if (name == "innerHTML")
        return element.InnerHtml();
    if (name == "value")
        return Value(element);
    if (name == "checked")
        return std::string(Bool(IsChecked(element)));
    if (name == "indeterminate")
        return std::string(Bool(IsIndeterminate(element)));
    if (name == "selectedIndex") {
        if (element.Tag() != "select")
            return std::nullopt;
        return std::to_string(SelectedIndex(element));
    }
    if (name == "className")
        return element.GetAttribute("class");
    if (name == "tagName")
        return ToLowerAscii(element.Tag());
    // GetAttribute alone could not tell a missing attribute from an empty one.
    if (!element.HasAttribute(name))
        return std::nullopt;
    return element.GetAttribute(name);
}

bool HtmlDocument::SetProperty(HtmlElement& element, std::string_view name, const std::string& value) {
    if (element.IsText())
        return false;
    if (name == "innerText") {
        element.SetInnerText(value);
    } else if (name == "innerHTML") {
        element.SetInnerHtml(value);
    } else if (name == "value") {
        if (element.Tag() == "textarea") {
            element.SetInnerText(value);
        } else if (element.Tag() == "select") {
            const std::vector<HtmlElement*> options = Options(element);
            // The search stops at the first match: with option values a, b, b, setting b gives
            // index 1. A value no option has leaves -1, which clears the selection.
            int index = -1;
            for (std::size_t i = 0; i < options.size() && index < 0; ++i)
                if (Value(*options[i]) == value)
                    index = static_cast<int>(i);
            SetSelectedIndex(element, index);
        } else {
            element.SetAttribute("value", value);
        }
    } else if (name == "checked") {
        SetChecked(element, ParseBool(value));
    } else if (name == "indeterminate") {
        SetIndeterminate(element, ParseBool(value));
    } else if (name == "selectedIndex") {
        if (element.Tag() != "select")
            return false;
        int index = -1;
        // from_chars accepts a minus sign but no leading blank or plus: -1 clears the selection,
        // while an empty text fails and leaves the list as it was.
        const auto r = std::from_chars(value.data(), value.data() + value.size(), index);
        if (r.ec != std::errc())
            return false;
        SetSelectedIndex(element, index);
    } else if (name == "className") {
        element.SetAttribute("class", value);
    } else if (name == "tagName" || name.empty()) {
        return false;
    } else {
        element.SetAttribute(name, value);
    }
    return true;
}

// Changes the tree alone; the caller redraws when this returns true, as CHtmlPanel::ClickElement
// does.
bool HtmlDocument::Click(HtmlElement& element) {
    if (IsInputOfType(element, "checkbox")) {
        SetIndeterminate(element, false);
        SetChecked(element, !IsChecked(element));
        return true;
    }
    if (IsInputOfType(element, "radio")) {
        SetChecked(element, true);
        return true;
    }
    if (element.Tag() == "option") {
        // The option may sit inside a group, so the nearest select above it is searched for. An
        // option outside a select falls through to false.
        for (HtmlElement* p = element.Parent(); p; p = p->Parent())
            if (p->Tag() == "select") {
                const std::vector<HtmlElement*> options = Options(*p);
                for (std::size_t i = 0; i < options.size(); ++i)
                    if (options[i] == &element)
                        SetSelectedIndex(*p, static_cast<int>(i));
                return true;
            }
    }
    return false;
}

} // namespace vexa::ui::html
