/*
 * Keeps no parsed form: both methods search the one text afresh on each call, so its layout is the
 * only state they share.
 */
#include "networkmodel/record/extra_data.h"

#include "networkmodel/record/record_constants.h"
#include "networkmodel/tables/mac_address.h"

void ExtraData::setFiledValue(const std::string& key, const std::string& value) {
    const std::string stored = key == ExtraFieldNames::MacAddress ? MacAddress(value).TextForm(4) : value;
    // The prefix and separator belong to the needle so that key "a" matches neither "ba=" nor
    // "ab=".
    const std::string needle = ExtraFieldPrefix + key + ExtraFieldSeparator;
    const std::string::size_type at = m_text.find(needle);
    if (at == std::string::npos) {
        m_text += needle;
        m_text += stored;
        return;
    }
    const std::string::size_type valueAt = at + needle.size();
    const std::string::size_type next = m_text.find(ExtraFieldPrefix, valueAt);
    // With "OVField::a=1OVField::b=2", setting a to 5 gives valueAt 11 and next 12, so one
    // character is replaced and b stays.
    m_text.replace(valueAt, next == std::string::npos ? std::string::npos : next - valueAt, stored);
}

std::string ExtraData::getFieldValue(const std::string& key) const {
    const std::string needle = ExtraFieldPrefix + key + ExtraFieldSeparator;
    const std::string::size_type at = m_text.find(needle);
    if (at == std::string::npos)
        return {};
    const std::string::size_type valueAt = at + needle.size();
    const std::string::size_type next = m_text.find(ExtraFieldPrefix, valueAt);
    return m_text.substr(valueAt, next == std::string::npos ? std::string::npos : next - valueAt);
}
