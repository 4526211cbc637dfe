#pragma once
// Reads markup into the element tree, as forgiving as a browser with the pages we ship and as careful as
// input from any file must be: unknown or broken markup becomes text or is left out, an end tag without its
// start is ignored, unclosed elements end with the input, nesting deeper than kMaxDepth is flattened, and
// memory stays proportional to the input. Comments, declarations and processing instructions are dropped.
// Qt-free.

#include "platform/ui/html/html_element.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vexa::ui::html {

constexpr int kMaxDepth = 200;

// A whole page: a root element "#document" holding what the text holds, as written (no html, head or
// body is made up).
std::unique_ptr<HtmlElement> ReadHtmlPage(std::string_view text);

// Markup set into a page from code: only the tags and attributes on the allow-list (the markup our pages and
// logs use) become elements; any other tag stays visible as its own text, other attributes are dropped, and
// a link keeps its target only for http, https, mailto or a relative address.
std::vector<std::unique_ptr<HtmlElement>> ReadHtmlFragment(std::string_view text);

bool IsAllowedTag(std::string_view tag);
bool IsAllowedAttribute(std::string_view name);

// Text with its character references (&amp; &#65; &#x41; ...) replaced by UTF-8.
std::string DecodeEntities(std::string_view text);

} // namespace vexa::ui::html
