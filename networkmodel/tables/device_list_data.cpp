/*
 * Holds a device group in two sets, with a recorded size for each that can differ from the set
 * itself. Adding and deleting bring the recorded sizes up to date, while SetDeviceList2 and the
 * removal of all entries leave them alone. The forms ending in 2 take a selector: adding, deleting
 * and clearing test its bits, whereas reading or setting a list compares it with the second list's
 * value, so there 3 means the main list.
 */
#include "networkmodel/tables/device_list_data.h"

DeviceListData::DeviceListData(const char* name, const char* description)
    : m_name(name ? name : ""), m_description(description ? description : "") {}

DeviceListData::DeviceListData(const std::string& name, const DeviceSet& mainList)
    : m_name(name), m_size(static_cast<int32_t>(mainList.size())), m_mainList(mainList) {}

DeviceListData& DeviceListData::operator=(const DeviceListData& other) {
    if (this == &other)
        return *this;
    // The copy constructor also runs through here, so a new field has to be added to this list to
    // be copied at all. The combined list is left out because GetDeviceList rebuilds it on each
    // call.
    m_name = other.m_name;
    m_description = other.m_description;
    m_useColor = other.m_useColor;
    m_color = other.m_color;
    m_size = other.m_size;
    m_secondSize = other.m_secondSize;
    m_type = other.m_type;
    m_systemCreate = other.m_systemCreate;
    m_groupId = other.m_groupId;
    m_public = other.m_public;
    m_mainList = other.m_mainList;
    m_secondList = other.m_secondList;
    m_dyString = other.m_dyString;
    m_dyContainerType = other.m_dyContainerType;
    m_dyContainerData = other.m_dyContainerData;
    return *this;
}

DeviceListData::DeviceSet DeviceListData::GetAllDeviceList() const {
    DeviceSet all = m_mainList;
    // insert skips a device already present, which is why the main list's copy wins.
    all.insert(m_secondList.begin(), m_secondList.end());
    return all;
}

const DeviceListData::DeviceSet& DeviceListData::GetDeviceList() {
    // The returned reference points at this member, so the next call changes what an earlier
    // caller still holds.
    m_combined = GetAllDeviceList();
    return m_combined;
}

void DeviceListData::SetDeviceList(const DeviceSet& list) {
    m_mainList = list;
    m_size = static_cast<int32_t>(m_mainList.size());
}

int DeviceListData::AddDeviceEntry(const DeviceEntry& entry) {
    if (!m_mainList.insert(entry).second)
        return 0;
    m_size = static_cast<int32_t>(m_mainList.size());
    return 1;
}

int DeviceListData::DelDeviceEntry(const DeviceEntry& entry) {
    if (m_mainList.erase(entry) == 0)
        return 0;
    m_size = static_cast<int32_t>(m_mainList.size());
    return 1;
}

void DeviceListData::RecordSizes() {
    m_size = static_cast<int32_t>(m_mainList.size());
    m_secondSize = static_cast<int32_t>(m_secondList.size());
}

int DeviceListData::AddDeviceEntry2(const DeviceEntry& entry, int selector) {
    bool added = false;
    if (selector & kMainList)
        added = m_mainList.insert(entry).second || added;
    if (selector & kSecondList)
        added = m_secondList.insert(entry).second || added;
    RecordSizes();
    return added ? 1 : 0;
}

int DeviceListData::DelDeviceEntry2(const DeviceEntry& entry, int selector) {
    int removed = 0;
    if (selector & kMainList)
        removed += static_cast<int>(m_mainList.erase(entry));
    if (selector & kSecondList)
        removed += static_cast<int>(m_secondList.erase(entry));
    RecordSizes();
    return removed;
}

int DeviceListData::FindDeviceEntry2(const DeviceEntry& entry, int selector) const {
    const bool inMain = m_mainList.count(entry) != 0;
    const bool inSecond = m_secondList.count(entry) != 0;
    switch (selector) {
    case kMainList:
        return inMain ? 0 : -1;
    case kSecondList:
        return inSecond ? 0 : -1;
    case kBothLists:
        // With a device in the main list only, the result is -2 here, but 0 for kMainList and -1
        // for kSecondList.
        return inMain && inSecond ? 0 : (inMain || inSecond ? -2 : -1);
    default:
        return -1;
    }
}

const DeviceListData::DeviceSet& DeviceListData::GetDeviceList2(int selector) const {
    return selector == kSecondList ? m_secondList : m_mainList;
}

void DeviceListData::SetDeviceList2(const DeviceSet& list, int selector) {
    (selector == kSecondList ? m_secondList : m_mainList) = list;
}

void DeviceListData::RemoveAllEntry2(int selector) {
    if (selector & kMainList)
        m_mainList.clear();
    if (selector & kSecondList)
        m_secondList.clear();
}

void DeviceListData::RemoveAllEntry() {
    RemoveAllEntry2(kBothLists);
}
