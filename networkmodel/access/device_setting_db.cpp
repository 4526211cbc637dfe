/*
 * Keeps one device's access settings as a row of "devicesetting": writes it, reads it, tests for
 * it and deletes it. A save enciphers the passwords and communities first, counts the rows of that
 * name to choose between insert and update, and clears the modified flag once the statement has
 * reported one row. A load finds the row, copies its columns into the members and then sets the
 * loaded flag, which makes later loads return at once until Reset clears it. saveToDB, loadFromDB
 * and delFromDB turn to the current baseline's database when given none.
 */
#include "networkmodel/access/device_setting.h"

#include "core/codec/ov_des.h"
#include "core/db/ado_db_fields.h"
#include "core/db/ado_sql_ex.h"
#include "core/db/com_error.h"
#include "core/db/curr_baseline_info.h"

#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

// Every statement takes the device name as a bound value, so no name can change what a statement does.

namespace {

// The parameter name has to match the ":devicename" placeholder in the statements below.
ADOParam NameParam(const std::string& name) {
    ADOParam p;
    p.name = "devicename";
    p.value = _variant_t(name);
    p.type = 203;
    p.size = static_cast<long>(name.size());
    return p;
}

_RecordsetPtr QueryByName(CAdoSqlEx* db, const char* sql, const std::string& name) {
    return db->DoQueryWithParam(sql, {NameParam(name)});
}

// The first row of a query, or null when there is none or reading fails.
_RecordsetPtr FirstRow(_RecordsetPtr rs) {
    // A null recordset, the end of the rows and a COM error all come back as null, so callers have
    // one pointer to test.
    try {
        return rs && !rs->GetadoEOF() ? rs : nullptr;
    } catch (const _com_error&) {
        return nullptr;
    }
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char text[64];
    // std::tm counts months from 0 and years from 1900, hence the offsets: tm_mon 2 is written as
    // 3. Nothing is zero-padded, so these texts do not sort by time.
    std::snprintf(text, sizeof text, "%u-%u-%u %u:%u:%u", unsigned(t.tm_year + 1900), unsigned(t.tm_mon + 1),
                  unsigned(t.tm_mday), unsigned(t.tm_hour), unsigned(t.tm_min), unsigned(t.tm_sec));
    return text;
}

// The result can still be null; saveDevSettingToDB, loadDevSettingFromDB and delFromDB check for
// that.
CAdoSqlEx* BaselineDB(CAdoSqlEx* db) {
    return db ? db : GetCurrBaselineInfo()->m_pAdoDB;
}

} // namespace

bool DeviceSetting::saveToDB(CAdoSqlEx* db, bool force, bool withSubtype) {
    db = BaselineDB(db);
    // Both results are taken before they are combined, so a failed row does not keep the interface
    // step from running.
    const bool row = saveDevSettingToDB(db, force, withSubtype);
    const bool interfaces = saveAllInterfaceToDB(db, force);
    return row && interfaces;
}

bool DeviceSetting::saveAllInterfaceToDB(CAdoSqlEx*, bool) {
    return true;
}

bool DeviceSetting::saveDevSettingToDB(CAdoSqlEx* db, bool force, bool withSubtype) {
    if (!db)
        return false;
    // True here means nothing was left to store, not that a row was written.
    if (!m_bModified && !force)
        return true;
    // A secret the cipher cannot keep would be stored empty: refused, as the file save refuses it.
    std::string secrets[4];
    // The column list below picks the enciphered texts by index, so this order (password, enable
    // password, read-only, read-write) must stay in step with secrets[0] to secrets[3].
    const std::string* plain[4] = {&m_password, &m_enablePassword, &m_snmpRO, &m_snmpRW};
    for (int i = 0; i < 4; ++i) {
        secrets[i] = OVDes::SimpleEncrypt(plain[i]->c_str());
        if (secrets[i].empty())
            return false;
    }
    // loadDevSettingFromRecord reads the same column names, "livestatuas" and "appliceid"
    // included, so a spelling can change only in both places and in the table.
    std::vector<std::pair<const char*, _variant_t>> columns = {
        {"devicename", m_hostName},
        {"curversion", m_curVersion},
        {"accessmethod", m_accessMethod},
        {"accessability", m_accessAbility},
        {"livestatuas", m_liveStatus},
        {"telnetproxyid", m_telnetProxyId},
        {"snmpversion", m_snmpVersion},
        {"appliceid", m_applianceId},
        {"monitormethod", m_monitorMethod},
        {"telnetport", m_telnetPort},
        {"sshport", m_sshPort},
        {"manageip", static_cast<int32_t>(m_manageIp.bitForm())},
        {"livehostname", m_liveHostName},
        {"vendor", m_vendor},
        {"model", m_model},
        {"username", m_userName},
        {"userpassword", secrets[0]},
        {"enablepassword", secrets[1]},
        {"loginprompt", m_loginPrompt},
        {"passwordprompt", m_passwordPrompt},
        {"enpasswordprompt", m_enPasswordPrompt},
        {"nonprivilegeprompt", m_nonPrivilegePrompt},
        {"privilegeprompt", m_privilegePrompt},
        {"snmpro", secrets[2]},
        {"snmprw", secrets[3]},
        {"devicemode", getDeviceModeString()},
        {"snmpport", m_snmpPort},
        {"lasttimestamp", LocalTimestamp()},
        {"driverid", m_driverId.ToString()},
        {"enableusername", m_enableUserName},
        {"enableusernameprompt", m_enUserNamePrompt},
        {"cpuexpression", m_cpuExpression},
        {"memoryexpression", m_memoryExpression},
    };
    // Without the subtype, an update leaves that column of an existing row untouched.
    if (withSubtype)
        columns.emplace_back("subtype", m_type);

    // The devicename column's value doubles as the update's key.
    std::vector<ADOParam> params;
    std::string names, values, sets;
    // One pass builds the parameters and the three SQL fragments, so they cannot drift apart. The
    // first two columns give names "devicename,curversion", values ":devicename,:curversion" and
    // sets "devicename=:devicename,curversion=:curversion".
    for (const auto& [name, value] : columns) {
        ADOParam p;
        p.name = name;
        p.value = value;
        params.push_back(p);
        names += (names.empty() ? "" : ",") + std::string(name);
        values += (values.empty() ? ":" : ",:") + std::string(name);
        sets += (sets.empty() ? "" : ",") + std::string(name) + "=:" + name;
    }
    _RecordsetPtr count = FirstRow(QueryByName(
        db, "select count(*) as count_val from devicesetting where devicename = :devicename", m_hostName));
    const bool exists = count && CAdoDBFields::GetFieldValueInt(count, "count_val", 0) > 0;
    const std::string sql = exists ? "update devicesetting set " + sets + " where devicename = :devicename"
                                   : "insert into devicesetting (" + names + ") values(" + values + ")";
    // Any result but 1 is a failure and leaves the record modified, so a later save without force
    // tries again.
    if (db->DoSqlWithParam(sql.c_str(), params) != 1)
        return false;
    m_bModified = false;
    return true;
}

bool DeviceSetting::loadFromDB(CAdoSqlEx* db) {
    db = BaselineDB(db);
    if (loadDevSettingFromDB(db))
        return true;
    // With a null path, load returns true only for a record that is already loaded, and false
    // otherwise.
    return load(nullptr, false, false);
}

bool DeviceSetting::loadDevSettingFromDB(CAdoSqlEx* db) {
    if (!db)
        return false;
    if (m_bLoaded)
        return true;
    _RecordsetPtr rs = FirstRow(
        QueryByName(db, "select * from devicesetting where devicename = :devicename", getRealHostName()));
    if (!rs)
        return false;
    // A column that throws leaves the members before it already replaced; the loaded flag stays
    // off, so the next call reads the row again.
    try {
        loadDevSettingFromRecord(rs);
    } catch (const _com_error&) {
        return false; // a number column holding what no 32-bit number can take
    }
    m_bLoaded = true;
    return true;
}

bool DeviceSetting::loadDevSettingFromRecord(_RecordsetPtr& rs) {
    auto num = [&rs](const char* name) { return CAdoDBFields::GetFieldValueInt(rs, name, 0); };
    auto text = [&rs](const char* name) { return CAdoDBFields::GetFieldValueString(rs, name, ""); };
    auto secret = [&text](const char* name) { return OVDes::SimpleDecrypt(text(name).c_str()); };
    // A row with version 0 counts as the current layout, 410.
    m_curVersion = num("curversion");
    if (m_curVersion == 0)
        m_curVersion = kCurrentVersion;
    m_accessMethod = num("accessmethod");
    m_accessAbility = num("accessability");
    m_liveStatus = num("livestatuas");
    m_telnetProxyId = num("telnetproxyid");
    m_snmpVersion = num("snmpversion");
    m_applianceId = num("appliceid");
    m_monitorMethod = num("monitormethod");
    m_telnetPort = num("telnetport");
    m_sshPort = num("sshport");
    // The address bits are stored as a signed number, so a value with the top bit set is negative
    // in the table; the cast restores it, as -1 becomes 0xFFFFFFFF.
    m_manageIp = IpAddress(static_cast<uint32_t>(num("manageip")));
    // A subtype of 0 or less keeps the type the record already holds, which is -1 in a new one.
    if (const int type = num("subtype"); type > 0)
        m_type = type;
    m_hostName = text("devicename");
    m_liveHostName = text("livehostname");
    m_vendor = text("vendor");
    m_model = text("model");
    m_userName = text("username");
    m_password = secret("userpassword");
    m_enablePassword = secret("enablepassword");
    m_loginPrompt = text("loginprompt");
    // This column may hold both prompts: "A&&&B" sets the password prompt to A and the enable
    // prompt to B. It must come before the next step, whose own column, when filled, overrides B.
    setPassWordsPrompt(text("passwordprompt"));
    std::string enable = text("enpasswordprompt");
    if (enable.empty())
        enable = text("keepitem4");
    if (!enable.empty())
        m_enPasswordPrompt = enable;
    m_nonPrivilegePrompt = text("nonprivilegeprompt");
    m_privilegePrompt = text("privilegeprompt");
    m_snmpRO = secret("snmpro");
    m_snmpRW = secret("snmprw");
    // The older form has prompt placeholders that are resolved while it is parsed, so the prompts
    // are read before this call.
    setDeviceModes(text("devicemode"));
    m_snmpPort = num("snmpport");
    if (m_snmpPort < 1)
        m_snmpPort = 161;
    // An empty column resets the id, so that one from an earlier load does not linger.
    const std::string driver = text("driverid");
    if (driver.empty())
        m_driverId = OV128Guid(false);
    else
        m_driverId.ParserStr(driver);
    m_enableUserName = text("enableusername");
    m_enUserNamePrompt = text("enableusernameprompt");
    m_cpuExpression = text("cpuexpression");
    m_memoryExpression = text("memoryexpression");
    return true;
}

bool DeviceSetting::isExistDeviceSettingInDB(CAdoSqlEx* db, const std::string& name) {
    if (!db || name.empty())
        return false;
    // A count query yields a row even when no device matches, so the number has to be read; a row
    // alone proves nothing.
    _RecordsetPtr rs = FirstRow(QueryByName(
        db, "select count(*) as count_val from devicesetting where devicename = :devicename", name));
    try {
        return rs && CAdoDBFields::GetFieldValueInt(rs, "count_val", 0) > 0;
    } catch (const _com_error&) {
        return false;
    }
}

int DeviceSetting::getTypeFromDB(CAdoSqlEx* db, const std::string& name) {
    if (!db || name.empty())
        return -1;
    _RecordsetPtr rs =
        FirstRow(QueryByName(db, "select subtype from devicesetting where devicename = :devicename", name));
    try {
        // A row that is found gives its subtype, with 0 as the default; -1 is kept for no row or a
        // failed read.
        return rs ? CAdoDBFields::GetFieldValueInt(rs, "subtype", 0) : -1;
    } catch (const _com_error&) {
        return -1;
    }
}

bool DeviceSetting::delFromDB(const std::string& name, CAdoSqlEx* db) {
    db = BaselineDB(db);
    if (!db || name.empty())
        return false;
    std::vector<ADOParam> params{NameParam(name)};
    // Deleting a device that has no row returns false.
    return db->DoSqlWithParam("delete from devicesetting where devicename = :devicename", params) >= 1;
}
