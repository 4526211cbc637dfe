#pragma once
// Stored note text goes into the path log page as HTML, and that page acts on link classes. This filter
// keeps the markup the system writes into notes itself and escapes everything else, so a note read
// from a map renders as the text it holds and can neither run script nor plant foreign links.
//
// Kept: text with entity references, <br/>, <span style="color:red">, <ul>, <li>, and
// <a href="javascript:void(0);"> carrying one of the page's link classes and only the attributes class,
// data, data1 and title. A closing tag is kept only when it closes the innermost kept tag, and tags
// still open at the end are closed, so a note cannot swallow the rest of the page.

#include <string>

class LogNoteHtmlFilter {
public:
    static std::string Filter(const std::string& html);
};
