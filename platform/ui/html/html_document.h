#pragma once
// A loaded page as an element tree: lookup by id or name, the title and body, named properties and the form
// state of check boxes, radio buttons and selection lists. Elements are numbered in document order, which
// is how the view's links name them. Qt-free.

#include "platform/ui/html/html_element.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::ui::html {

class HtmlDocument {
public:
    // An empty page (what "about:blank" shows).
    HtmlDocument();
    explicit HtmlDocument(std::string_view markup);

    HtmlElement& Root() { return *m_root; }
    const HtmlElement& Root() const { return *m_root; }
    // The body element; the root when the page has none.
    HtmlElement* Body() const;
    // The text of the first title element; empty without one.
    std::string Title() const;

    // ---- lookup ----
    // The first element whose id is id.
    HtmlElement* GetElementById(std::string_view id) const;
    // Every element whose id or name attribute equals the text, in document order (a collection when
    // several share it).
    std::vector<HtmlElement*> FindAll(std::string_view idOrName) const;
    // The first of FindAll, or null.
    HtmlElement* Find(std::string_view idOrName) const;
    // The position of an element in document order (-1 for a node not in this page), and back.
    int IndexOf(const HtmlElement* element) const;
    HtmlElement* ElementAt(int index) const;

    // ---- named properties ----
    // "innerText", "innerHTML", "value", "checked", "indeterminate", "selectedIndex", "className", and any
    // other name as the attribute of that name. Booleans read as "true" or "false"; nothing for a property
    // the element does not have.
    std::optional<std::string> GetProperty(const HtmlElement& element, std::string_view name) const;
    // False when the property cannot be set on the element.
    bool SetProperty(HtmlElement& element, std::string_view name, const std::string& value);

    // ---- form state ----
    bool IsChecked(const HtmlElement& input) const { return input.HasAttribute("checked"); }
    void SetChecked(HtmlElement& input, bool checked);
    bool IsIndeterminate(const HtmlElement& input) const { return input.HasAttribute("indeterminate"); }
    void SetIndeterminate(HtmlElement& input, bool on);
    // The option elements of a select element, in order.
    std::vector<HtmlElement*> Options(const HtmlElement& select) const;
    // -1 when no option is selected.
    int SelectedIndex(const HtmlElement& select) const;
    // -1 (or any index out of range) clears the selection.
    void SetSelectedIndex(HtmlElement& select, int index);
    // The value of an input (its value attribute), a text area (its text), a select (the selected option's
    // value) or an option (its value attribute, else its text).
    std::string Value(const HtmlElement& element) const;
    // What a click changes on the element: a check box toggles (and stops being indeterminate), a radio
    // button is checked and the others of its name are not, an option becomes the selected one. True
    // when the element is such a control.
    bool Click(HtmlElement& element);

    // The element given the focus last (by the view or by code); null when none or no longer in the page.
    HtmlElement* FocusedElement() const;
    void SetFocusedElement(HtmlElement* element) { m_focus = element; }

private:
    std::unique_ptr<HtmlElement> m_root;
    HtmlElement* m_focus = nullptr;
};

} // namespace vexa::ui::html
