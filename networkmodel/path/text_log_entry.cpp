/*
 * Writes and reads a run of texts as child elements, pairing names and values by index; both
 * arrays must hold count entries.
 */
#include "networkmodel/path/text_log_entry.h"

#include "platform/markup/markup.h"

namespace vexa::pathlog {

void AddTexts(CMarkup& xml, const char* const* names, const std::string* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        xml.AddElem(names[i], values[i]);
}

bool GetTexts(CMarkup& xml, const char* const* names, std::string* values, std::size_t count) {
    bool all = true;
    // GetData stands left of && so that the remaining children are still read after a miss.
    for (std::size_t i = 0; i < count; ++i)
        all = xml.GetData(names[i], values[i]) && all;
    return all;
}

} // namespace vexa::pathlog
