#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

class CAdoSqlEx;

// One unknown next hop: the row of table "unknownip" and the results of checking it.
struct CRTUnknowDevMes {
    int32_t nId = 0;
    // The table's columns "nexthopip", "edgedevice", "edgeintf", "ipfrom", "ipmask", "intfdesc".
    std::string strNextHopIp;
    std::string strEdgeDevice;
    std::string strEdgeIntf;
    std::string strIpFrom;
    std::string strIpMask;
    std::string strIntfDesc;
    // Result texts 1 to 7: InsertItem fills the first, ClearLastTimeSame empties the sixth.
    std::array<std::string, 7> strResults;
    int32_t nStatus = 0;
    int32_t nAccessMethod = 0;
    int32_t nValue3 = 0;
    std::string strExtra1;
    std::string strExtra2;
};

// The process-wide registry of next-hop addresses that belong to no known device, kept in table
// "unknownip" of the current baseline's database and keyed by address: the address bytes with the
// first octet lowest (192.168.1.1 is 16885952) on any host. Without a current database nothing is
// loaded, saved or deleted. Beside it a message map holds the entries chosen for saving.
class CRTDeviceCheck {
public:
    using DeviceMap = std::map<uint32_t, CRTUnknowDevMes>;

    // Made on first use, destroyed at process exit.
    static CRTDeviceCheck* Instance();

    // The key of a dotted address; 4294967295 for a text that is no address.
    static uint32_t AddressKey(const std::string& dotted);
    // "a.b.c.d" from the key's bytes, lowest first.
    static std::string DottedAddress(uint32_t key);

    // Clear, then Load.
    void Init();
    // Empties the device map and the spare map; the message map keeps its entries.
    void Clear();
    // Reads the table into the device map; a later row of the same address replaces an earlier one,
    // rows without an address are skipped.
    void Load();
    // Adds the address with text as its first result; true when it was new. An address of 0 or
    // 4294967295 is refused, with a message box when report is set. A known address only takes a
    // non-empty text.
    bool InsertItem(uint32_t address, const std::string& text, bool save, bool report);
    int ExistedItem(uint32_t address) const { return m_devices.count(address) ? 1 : 0; }
    // Removes the address from the table and the device map.
    void DeleteItem(uint32_t address);
    void DeleteItem(const std::string& dottedAddress);

    DeviceMap& GetDevices() { return m_devices; }
    DeviceMap& GetSaveMesDevices() { return m_messages; }
    // An address already in the message map keeps its record.
    void SaveItemMes(uint32_t address);
    void SaveItemMes(uint32_t address, CRTUnknowDevMes& record);
    void SetsaveMesAccessMethod(int method);
    void ClearSaveMes() { m_messages.clear(); }
    void ClearLastTimeSame();
    // The record's line to category "gui" at DEBUG.
    void Log(const uint32_t& address, CRTUnknowDevMes& record);

    // Kept for callers; changes nothing.
    void Dump() {}
    void SetAdoSqlEx(CAdoSqlEx*) {}
    void SaveUndevice() {}
    void PreSaveMessage() {}

private:
    friend struct CRTDeviceCheckTester; // tests reach the row writer
    CRTDeviceCheck();
    CRTDeviceCheck(const CRTDeviceCheck&) = default;
    CRTDeviceCheck& operator=(const CRTDeviceCheck&) = default;

    // Stores a record that names its address in the device map and the table; others are ignored.
    void AppendSaveOneItem(const uint32_t& address, CRTUnknowDevMes& record);
    // "%u\t", the seven results each followed by a tab, the status, a line feed.
    std::string GetStringLineByIterator(const uint32_t& address, CRTUnknowDevMes& record);

    DeviceMap m_spare;
    DeviceMap m_messages;
    std::string m_strResultFile;
    std::string m_strMessageFile;
    std::string m_strLogFile;
    DeviceMap m_devices;
};
