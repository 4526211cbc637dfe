#pragma once
// Path log entries whose fields are all texts: each text is one child element, written and read in
// the order of the entry class's kChildren.

#include "networkmodel/path/path_node_log_entry.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

class CMarkup;

namespace vexa::pathlog {

void AddTexts(CMarkup& xml, const char* const* names, const std::string* values, std::size_t count);
// Each child looked for after the one before; true when every one was found.
bool GetTexts(CMarkup& xml, const char* const* names, std::string* values, std::size_t count);

} // namespace vexa::pathlog

// Derived names its children in `static constexpr const char* kChildren[N]`.
template <class Derived, std::size_t N> class TextLogEntry : public ClonableLogEntry<Derived> {
public:
    bool saveToXml(CMarkup& xml) const override {
        vexa::pathlog::AddTexts(xml, Derived::kChildren, m_texts.data(), N);
        return true;
    }
    bool loadFromXml(CMarkup& xml) override {
        return vexa::pathlog::GetTexts(xml, Derived::kChildren, m_texts.data(), N);
    }

protected:
    explicit TextLogEntry(PathLogType logType, std::array<std::string, N> texts = {})
        : ClonableLogEntry<Derived>(logType), m_texts(std::move(texts)) {}

    std::array<std::string, N> m_texts;
};
