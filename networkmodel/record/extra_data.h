#pragma once
// Free-form key/value fields of a device record kept as one text: entries "OVField::" key "=" value with
// nothing between them. A value runs to the next "OVField::" or to the end, so a value holding that
// prefix is cut there when read back. Keys compare case-sensitively; entries keep the order in which
// their keys were first set.

#include <string>

class ExtraData {
public:
    ExtraData() = default;

    void setExtraData(const std::string& text) { m_text = text; }
    std::string getExtraData() const { return m_text; }

    // Appends the entry, or replaces the value of the first entry with that key in place. Values under
    // "MacAddress" are stored as dotted MAC text, empty when they hold no 48-bit address.
    void setFiledValue(const std::string& key, const std::string& value);
    // Empty when the key has no entry.
    std::string getFieldValue(const std::string& key) const;
    // Leaves the text as it is: only a new record's init calls it, when the text is empty anyway. Empty
    // an existing text with setExtraData("").
    void clear() {}

private:
    std::string m_text;
};
