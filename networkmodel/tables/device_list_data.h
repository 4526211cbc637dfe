#pragma once
// A named device group: name, description, colour, kind and flags, a main and a second device list, and
// the settings of a dynamic group (a text, a container type and numbered texts), all only carried here.
//
// Stored as a binary group file of little-endian 32-bit numbers and tagged items, or as Base64 text of the
// same bytes. Newer files (version 320) carry everything; version 300 and versionless files end after
// the main list, and versionless ones may lack the public flag and the database id. Names, descriptions
// and main-list names are limited to 1023 bytes: the writer refuses longer ones and the reader fails on
// them. Every other length or count in a file is checked against the bytes left before it is used.

#include "networkmodel/path/device_entry.h"

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <utility>

class OVGuid2;

namespace vexa::tables {
class GroupFileCursor;
}

class DeviceListData {
public:
    // The longest text the file keeps in a name, description or main-list name.
    static constexpr std::size_t kMaxNameLength = 1023;
    // Selector bits of the "2" forms.
    enum ListSelector { kMainList = 1, kSecondList = 2, kBothLists = 3 };

    using DeviceSet = std::set<DeviceEntry>;
    using ContainerData = std::set<std::pair<int32_t, std::string>>;

    DeviceListData(const char* name = nullptr, const char* description = nullptr);
    DeviceListData(const std::string& name, const DeviceSet& mainList);
    DeviceListData(const DeviceListData& other) { *this = other; }
    // Everything but the combined list.
    virtual DeviceListData& operator=(const DeviceListData& other);

    // ---- fields
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetDescription() const { return m_description; }
    void SetDescription(const std::string& text) { m_description = text; }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { m_color = color; }
    bool GetUseColor() const { return m_useColor; }
    void SetUseColor(bool on) { m_useColor = on; }
    int32_t GetType() const { return m_type; }
    void SetType(int32_t type) { m_type = type; }
    bool IsSystemCreate() const { return m_systemCreate; }
    void SetIsSystemCreate(bool on) { m_systemCreate = on; }
    // The main list's count as last recorded, which a head-only read fills without the list.
    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { m_size = size; }
    int32_t GetSecondSize() const { return m_secondSize; }
    bool IsPublic() const { return m_public; }
    void SetPublic(bool on) { m_public = on; }
    int32_t GetGroupIDInDB() const { return m_groupId; }
    void SetGroupIDInDB(int32_t id) { m_groupId = id; }
    const std::string& GetDyString() const { return m_dyString; }
    void SetDyString(const std::string& text) { m_dyString = text; }
    int32_t GetDyContainerType() const { return m_dyContainerType; }
    void SetDyContainerType(int32_t type) { m_dyContainerType = type; }
    ContainerData GetDyContainerData() const { return m_dyContainerData; }
    void SetDyContainerData(const ContainerData& data) { m_dyContainerData = data; }

    // ---- main list
    // The union of both lists, a device in both taken as the main list holds it.
    const DeviceSet& GetDeviceList();
    // Replaces the main list and records its size.
    void SetDeviceList(const DeviceSet& list);
    // 1 when added (removed), 0 when a device of that name was (was not) in the main list.
    int AddDeviceEntry(const DeviceEntry& entry);
    int DelDeviceEntry(const DeviceEntry& entry);

    // ---- either list, by selector
    // 1 when added to any selected list; both recorded sizes follow the lists.
    int AddDeviceEntry2(const DeviceEntry& entry, int selector);
    // The number of selected lists the device left; both recorded sizes follow the lists.
    int DelDeviceEntry2(const DeviceEntry& entry, int selector);
    // 0 when found (in both, for kBothLists), -2 when in one list only for kBothLists, else -1.
    int FindDeviceEntry2(const DeviceEntry& entry, int selector) const;
    // The second list for kSecondList, else the main list.
    const DeviceSet& GetDeviceList2(int selector) const;
    // Recorded sizes are left as they were.
    void SetDeviceList2(const DeviceSet& list, int selector);
    void RemoveAllEntry2(int selector);
    void RemoveAllEntry();

    // ---- storage; the identifier is handed through, the format has none
    // Replaces the file whole; false, nothing written, when a text is too long or the file fails.
    bool Save(const std::string& path, const OVGuid2& id) const;
    bool Load(const std::string& path, OVGuid2& id);
    // The head only: name, description, colour, flags, type, database id and the main list's count.
    bool LoadHead(const std::string& path, OVGuid2& id);
    bool SaveToString(std::string& text, const OVGuid2& id) const;
    bool LoadFromString(const std::string& text, OVGuid2& id);

protected:
    DeviceSet GetAllDeviceList() const;
    // False on a stream that is not usable or a text too long to store.
    bool SaveToStream(std::ostream& out) const;
    // Read from the stream's position to its end.
    bool LoadFromStream(std::istream& in);
    // firstNumber: the file's first number, its version when it has one.
    bool LoadHeadFromStream(std::istream& in, int32_t& firstNumber);
    // The tagged head items from the name to the system-created flag.
    bool LoadHeadFromStream2_3(vexa::tables::GroupFileCursor& in);

private:
    bool StoredBytes(std::string& bytes) const;
    bool ReadHead(vexa::tables::GroupFileCursor& in, int32_t& firstNumber);
    bool ReadGroup(vexa::tables::GroupFileCursor& in);
    void RecordSizes();

    std::string m_name;
    std::string m_description;
    bool m_useColor = false;
    uint32_t m_color = 0;
    int32_t m_size = 0;
    int32_t m_secondSize = 0;
    int32_t m_type = 0;
    bool m_systemCreate = false;
    int32_t m_groupId = -1;
    bool m_public = false;
    DeviceSet m_mainList;
    DeviceSet m_secondList;
    DeviceSet m_combined;
    std::string m_dyString;
    int32_t m_dyContainerType = 0;
    ContainerData m_dyContainerData;
};
