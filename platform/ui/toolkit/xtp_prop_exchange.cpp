/*
 * Moves int, double and string settings to or from a keyed text store, with the store's direction
 * deciding whether a value is written or read.
 */
#include "platform/ui/toolkit/xtp_prop_exchange.h"

#include <charconv>
#include <system_error>

namespace vexa::ui {

namespace {

// The whole text must be a number in range: "12" is accepted, "12px" and an empty text are not.
template <class T> bool ReadNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

template <class T> std::string WriteNumber(T value) {
    char buffer[64];
    // For a double, to_chars writes the shortest text that reads back as the same value.
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

template <class T> void Exchange(CXTPPropExchange* px, const std::string& key, T& value, T defaultValue) {
    // Without a store the value stays untouched; not even the default is applied.
    if (!px)
        return;
    if (px->IsStoring()) {
        px->Set(key, WriteNumber(value));
        return;
    }
    T read{};
    value = px->Has(key) && ReadNumber(px->Get(key), read) ? read : defaultValue;
}

} // namespace

std::string CXTPPropExchange::Get(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second;
}

void PX_Int(CXTPPropExchange* px, const std::string& key, int& value, int defaultValue) {
    Exchange(px, key, value, defaultValue);
}

void PX_Double(CXTPPropExchange* px, const std::string& key, double& value, double defaultValue) {
    Exchange(px, key, value, defaultValue);
}

void PX_String(CXTPPropExchange* px, const std::string& key, std::string& value, const std::string& defaultValue) {
    if (!px)
        return;
    // Presence of the key decides, so a stored empty string is read back as empty, not replaced by
    // the default.
    if (px->IsStoring())
        px->Set(key, value);
    else
        value = px->Has(key) ? px->Get(key) : defaultValue;
}

} // namespace vexa::ui
