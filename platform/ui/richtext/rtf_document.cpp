/*
 * Builds a paragraph's runs and flattens runs and paragraphs back into plain text.
 */
#include "platform/ui/richtext/rtf_document.h"

namespace vexa::ui::rtf {

void Paragraph::Append(const std::string& text, const CharProps& props) {
    if (!runs.empty() && runs.back().props == props)
        runs.back().text += text;
    else
        runs.push_back({text, props});
}

std::string Paragraph::Text() const {
    std::string out;
    for (const Run& r : runs)
        out += r.text;
    return out;
}

std::string Document::PlainText() const {
    std::string out;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        // The separator goes between paragraphs and never after the last: "a" and "b" give
        // "a\r\nb".
        if (i > 0)
            out += "\r\n";
        out += paragraphs[i].Text();
    }
    return out;
}

} // namespace vexa::ui::rtf
