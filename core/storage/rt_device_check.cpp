/*
 * Keeps next-hop addresses in a map loaded from a database table, and beside it a second map of
 * records set aside together with an access method. Dotted text becomes a numeric key on the way
 * in and is rebuilt from the key for the delete statement. Init refills the device map from the
 * table, after which inserts and deletes change it entry by entry. The message map is fed by
 * SaveItemMes and survives a reload; it holds copies, so later changes to a device record do not
 * reach it.
 */
#include "core/storage/rt_device_check.h"

#include "core/db/ado_db_fields.h"
#include "core/db/ado_sql_ex.h"
#include "core/db/curr_baseline_info.h"
#include "core/runtime/window_bridge.h"
#include "core/text/stl_helper.h"

#include <arpa/inet.h>
#include <log4cpp/Category.hh>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUnknownTable = "unknownip";
constexpr uint32_t kNoAddress = 0xFFFFFFFFu;
constexpr uint32_t kMbOk = 0;

} // namespace

CRTDeviceCheck::CRTDeviceCheck()
    : m_strResultFile("resultunknown.txt"), m_strMessageFile("resunknownmes.txt"), m_strLogFile("log.txt") {}

CRTDeviceCheck* CRTDeviceCheck::Instance() {
    static CRTDeviceCheck instance;
    return &instance;
}

uint32_t CRTDeviceCheck::AddressKey(const std::string& dotted) {
    struct in_addr address {};
    if (::inet_aton(dotted.c_str(), &address) == 0)
        return kNoAddress;
    unsigned char bytes[4];
    std::memcpy(bytes, &address.s_addr, sizeof bytes); // network order: the first octet first
    // Each byte is widened to unsigned before its shift; as a promoted int, an octet of 128 or
    // more shifted by 24 would not fit.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

std::string CRTDeviceCheck::DottedAddress(uint32_t key) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", key & 0xFFu, (key >> 8) & 0xFFu, (key >> 16) & 0xFFu,
                  key >> 24);
    return text;
}

// Entries held only in memory are lost here, and without a database the device map ends up empty.
void CRTDeviceCheck::Init() {
    Clear();
    Load();
}

void CRTDeviceCheck::Clear() {
    m_spare.clear();
    m_devices.clear();
}

void CRTDeviceCheck::Load() {
    CAdoSqlEx* db = GetValidAdoDB(nullptr);
    if (!db)
        return;
    _RecordsetPtr rs = db->DoQuery(("select * from " + std::string(kUnknownTable)).c_str());
    if (!rs)
        return;
    try {
        for (; !rs->GetadoEOF(); rs->MoveNext()) {
            CRTUnknowDevMes record;
            record.nId = CAdoDBFields::GetFieldValueInt(rs, "id", 0);
            record.strNextHopIp = CAdoDBFields::GetFieldValueString(rs, "nexthopip", "");
            record.strEdgeDevice = CAdoDBFields::GetFieldValueString(rs, "edgedevice", "");
            record.strEdgeIntf = CAdoDBFields::GetFieldValueString(rs, "edgeintf", "");
            record.strIpFrom = CAdoDBFields::GetFieldValueString(rs, "ipfrom", "");
            record.strIpMask = CAdoDBFields::GetFieldValueString(rs, "ipmask", "");
            record.strIntfDesc = CAdoDBFields::GetFieldValueString(rs, "intfdesc", "");
            // Trimming comes before the test so that a column of blanks counts as empty and is
            // skipped.
            StlHelper::trim(record.strNextHopIp, " \t\r\n\v\f");
            if (record.strNextHopIp.empty())
                continue;
            // std::move is only a cast, so the key is still computed from the intact text before
            // the assignment empties the record.
            m_devices[AddressKey(record.strNextHopIp)] = std::move(record);
        }
    } catch (const _com_error& e) {
        // Rows read before the failure stay in the map.
        IAdoSql::dump_com_error(e);
    }
}

bool CRTDeviceCheck::InsertItem(uint32_t address, const std::string& text, bool save, bool report) {
    if (address == 0 || address == kNoAddress) {
        if (report)
            WindowBridge::MessageBox("The system failed to discover the IP address.", "", kMbOk, kNoWindow);
        return false;
    }
    CRTUnknowDevMes record;
    record.strResults[0] = text;
    const auto [it, inserted] = m_devices.try_emplace(address, record);
    if (inserted) {
        if (save)
            AppendSaveOneItem(address, record);
        return true;
    }
    if (!text.empty())
        it->second.strResults[0] = text;
    return false;
}

void CRTDeviceCheck::AppendSaveOneItem(const uint32_t& address, CRTUnknowDevMes& record) {
    if (record.strNextHopIp.empty())
        return;
    // The map is updated before the database is looked up, so the record is held in memory even
    // when there is nowhere to save it.
    m_devices[address] = record;
    CAdoSqlEx* db = GetValidAdoDB(nullptr);
    if (!db)
        return;
    CAdoDBFields fields;
    fields.AddField("nexthopip", record.strNextHopIp);
    fields.AddField("edgedevice", record.strEdgeDevice);
    fields.AddField("edgeintf", record.strEdgeIntf);
    fields.AddField("ipfrom", record.strIpFrom);
    fields.AddField("ipmask", record.strIpMask);
    fields.AddField("intfdesc", record.strIntfDesc);
    fields.SaveToDB(db, kUnknownTable, "nexthopip=" + db->FormatStringField(record.strNextHopIp), true);
}

// Without a database the map entry stays too, because the return comes before the erase.
void CRTDeviceCheck::DeleteItem(uint32_t address) {
    CAdoSqlEx* db = GetValidAdoDB(nullptr);
    if (!db)
        return;
    const std::string sql = "delete from " + std::string(kUnknownTable) +
                            " where nexthopip=" + db->FormatStringField(DottedAddress(address));
    db->DoSQL(sql.c_str(), 1);
    m_devices.erase(address);
}

void CRTDeviceCheck::DeleteItem(const std::string& dottedAddress) {
    DeleteItem(AddressKey(dottedAddress));
}

void CRTDeviceCheck::SaveItemMes(uint32_t address) {
    const auto it = m_devices.find(address);
    if (it != m_devices.end())
        m_messages.try_emplace(address, it->second);
}

void CRTDeviceCheck::SaveItemMes(uint32_t address, CRTUnknowDevMes& record) {
    m_messages.try_emplace(address, record);
}

// Reaches only records already in the message map, so it has to follow the SaveItemMes calls it is
// meant for.
void CRTDeviceCheck::SetsaveMesAccessMethod(int method) {
    for (auto& [address, record] : m_messages)
        record.nAccessMethod = method;
}

void CRTDeviceCheck::ClearLastTimeSame() {
    for (auto& [address, record] : m_devices)
        record.strResults[5].clear();
}

void CRTDeviceCheck::Log(const uint32_t& address, CRTUnknowDevMes& record) {
    log4cpp::Category::getInstance("gui").debug(GetStringLineByIterator(address, record));
}

std::string CRTDeviceCheck::GetStringLineByIterator(const uint32_t& address, CRTUnknowDevMes& record) {
    std::string line = std::to_string(address) + "\t";
    for (const std::string& result : record.strResults) {
        line += result;
        line += '\t';
    }
    line += std::to_string(record.nStatus);
    line += '\n';
    return line;
}
