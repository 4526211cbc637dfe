/*
 * Writes and reads named text children, in list order, through a CMarkup document.
 */
#include "networkmodel/path/log_entry_xml.h"

#include "platform/markup/markup.h"

namespace vexa::pathlog {

void AddTexts(CMarkup& xml, std::initializer_list<TextChild> children) {
    for (const TextChild& c : children)
        xml.AddElem(c.name, c.value);
}

bool GetTexts(CMarkup& xml, std::initializer_list<TextTarget> children) {
    bool all = true;
    for (const TextTarget& c : children)
        all = xml.GetData(c.name, c.value) && all;
    return all;
}

} // namespace vexa::pathlog
