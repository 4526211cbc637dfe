#pragma once
// The markup a page shows as: the body's content with what the view cannot do itself turned into links of a
// private scheme that name the element by its number in the page (html_document.h). Anchors, images with an
// id, buttons and the check boxes, radio buttons and options of forms become such links, so a click reaches
// the page's element; the direct text of an element with an id is marked with an anchor name, so a press
// there finds the element. Scripts are left out and event attributes dropped: nothing runs. Elements not
// displayed are left out. Qt-free.

#include <string>
#include <string_view>

namespace vexa::ui::html {

class HtmlDocument;

std::string MarkupForView(const HtmlDocument& doc);
// The number of the element a view link or anchor name stands for; -1 for any other text.
int ElementIndexFromLink(std::string_view href);
int ElementIndexFromAnchorName(std::string_view name);

} // namespace vexa::ui::html
