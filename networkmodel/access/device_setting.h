#pragma once
// The access record of one device: how to reach it (method, ports, addresses), how to log in
// (user, passwords, prompts, login scripts per command-line mode) and how to read it over SNMP. A
// device is identified by its host name. Kept in a ".devInfo" file of its own (version 410 written,
// older layouts read) or as a row of the "devicesetting" table.
//
// Secrets (passwords, communities, prompts, host names in files) pass through the settings cipher on
// disk; none is ever logged. Every setter marks the record modified only when the value changes.

#include "core/base/ov128_guid.h"
#include "core/storage/file_time.h"
#include "core/storage/login_script.h"
#include "networkmodel/access/sorrel_snmp.h"
#include "networkmodel/address/ip_address.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

class BasicDeviceProperty;
class CAdoSqlEx;
class _Recordset;
using _RecordsetPtr = std::shared_ptr<_Recordset>;

class DeviceSetting {
public:
    enum { kCurrentVersion = 410 };
    // The access-method bits that choose the Telnet way.
    enum { kTelnetWay512 = 512, kTelnetWay1024 = 1024 };

    DeviceSetting();

    // Copies every member but the file time; the target's modified flag is cleared. Null does nothing.
    void CopyData(DeviceSetting* target) const;
    void Reset() { m_bLoaded = false; }
    void Clear();

    // ---- numbers ----
    int32_t getAccessMethod() const { return m_accessMethod; }
    void setAccessMethod(int32_t v) { Assign(m_accessMethod, v); }
    int32_t getTelnetWay() const { return (m_accessMethod & kTelnetWay512) ? kTelnetWay512 : kTelnetWay1024; }
    void setTelnetWay(int32_t way);
    int32_t getAccessAbility() const { return m_accessAbility; }
    void setAccessAbility(int32_t v) { Assign(m_accessAbility, v); }
    int32_t getLiveStatus() const { return m_liveStatus; }
    void setLiveStatus(int32_t v) { Assign(m_liveStatus, v); }
    int32_t getTelnetProxyID() const { return m_telnetProxyId; }
    void setTelnetProxyID(int32_t v) { Assign(m_telnetProxyId, v); }
    int32_t getSnmpVersion() const { return m_snmpVersion; }
    void setSnmpVersion(int32_t v) { Assign(m_snmpVersion, v); }
    int32_t getApplianceID() const { return m_applianceId; }
    int32_t getApplianceField() const { return m_applianceId; }
    void setApplianceID(int32_t v) { Assign(m_applianceId, v); }
    bool isApplianceUsed() const { return true; }
    void setIsApplianceUsed(bool) {}
    int32_t getMonitorMethod() const { return m_monitorMethod; }
    void setMonitorMethod(int32_t v) { Assign(m_monitorMethod, v); }
    int32_t getTelnetPort() const { return m_telnetPort; }
    void setTelnetPort(int32_t v) { Assign(m_telnetPort, v); }
    int32_t getSSHPort() const { return m_sshPort; }
    void setSSHPort(int32_t v) { Assign(m_sshPort, v); }
    int32_t getType() const { return m_type; }
    void setType(int32_t v) { Assign(m_type, v); }
    int32_t getSNMPPort() const { return m_snmpPort; }
    void setSNMPPort(int32_t v) { Assign(m_snmpPort, v); }

    // ---- names and secrets ----
    const std::string& getHostName() const { return m_hostName; }
    void setHostName(const std::string& v) { Assign(m_hostName, v); }
    const std::string& getLiveHostName() const { return m_liveHostName; }
    void setLiveHostName(const std::string& v) { Assign(m_liveHostName, v); }
    // The live host name when set, else the host name; the database row is looked up by it.
    const std::string& getRealHostName() const {
        return m_liveHostName.empty() ? m_hostName : m_liveHostName;
    }
    const std::string& getVendor() const { return m_vendor; }
    void setVendor(const std::string& v) { Assign(m_vendor, v); }
    const std::string& getModel() const { return m_model; }
    void setModel(const std::string& v) { Assign(m_model, v); }
    const std::string& getUserName() const { return m_userName; }
    void setUserName(const std::string& v) { Assign(m_userName, v); }
    const std::string& getPassWord() const { return m_password; }
    void setPassWord(const std::string& v) { Assign(m_password, v); }
    const std::string& getEnablePW() const { return m_enablePassword; }
    void setEnablePW(const std::string& v) { Assign(m_enablePassword, v); }
    const std::string& getLoginPrompt() const { return m_loginPrompt; }
    void setLoginPrompt(const std::string& v) { Assign(m_loginPrompt, v); }
    const std::string& getPasswordPrompt() const { return m_passwordPrompt; }
    const std::string& getPassWordsPrompt() const { return m_passwordPrompt; }
    void setPasswordPrompt(const std::string& v) { Assign(m_passwordPrompt, v); }
    const std::string& getEnPasswordPrompt() const { return m_enPasswordPrompt; }
    void setEnPasswordPrompt(const std::string& v) { Assign(m_enPasswordPrompt, v); }
    const std::string& getPrivilegePrompt() const { return m_privilegePrompt; }
    void setPrivilegePrompt(const std::string& v) { Assign(m_privilegePrompt, v); }
    const std::string& getNonPrivilegePrompt() const { return m_nonPrivilegePrompt; }
    void setNonPrivilegePrompt(const std::string& v) { Assign(m_nonPrivilegePrompt, v); }
    const std::string& getSnmpRO() const { return m_snmpRO; }
    // An empty community is ignored.
    void setSnmpRO(const std::string& v);
    std::string getSnmpRW() const { return m_snmpRW; }
    void setSnmpRW(const std::string& v) { Assign(m_snmpRW, v); }
    // The read-only community, else the read-write one.
    const std::string& getSnmpROForLiveAccess() const { return m_snmpRO.empty() ? m_snmpRW : m_snmpRO; }
    const std::string& getEnableUserName() const { return m_enableUserName; }
    void setEnableUserName(const std::string& v) { Assign(m_enableUserName, v); }
    const std::string& getEnUserNamePrompt() const { return m_enUserNamePrompt; }
    void setEnUserNamePrompt(const std::string& v) { Assign(m_enUserNamePrompt, v); }
    const std::string& getCPUExpression() const { return m_cpuExpression; }
    void setCPUExpression(const std::string& v) { Assign(m_cpuExpression, v); }
    const std::string& getMemoryExpression() const { return m_memoryExpression; }
    void setMemoryExpression(const std::string& v) { Assign(m_memoryExpression, v); }

    IpAddress getManageIpAddr() const { return m_manageIp; }
    void setManageIpAddr(const IpAddress& v);
    // The dotted text before the first '/'; anything that is not four numbers below 256 stores 0.
    void setManageIp(const std::string& text);

    // ---- state ----
    bool isValid() const { return !m_hostName.empty(); }
    bool isModified() const { return m_bModified; }
    int32_t getCurVersion() const { return m_curVersion; }
    void setNeedSave(bool v) { m_bNeedSave = v; }
    int32_t getCheck() const { return m_check; }
    void setCheck(int32_t v) { Assign(m_check, v); }
    FILETIME getFileTime() const { return m_fileTime; }
    void setFileTime(const FILETIME& v) { m_fileTime = v; }
    int getID() const { return 0; }

    // ---- SNMP and driver ----
    Sorrel_Snmpv3& GetSnmpV3() { return m_snmpV3; }
    const Sorrel_Snmpv3& GetSnmpV3() const { return m_snmpV3; }
    void SetSnmpV3(const Sorrel_Snmpv3& v);
    // Zeroes out, then fills version, port and the version's credentials (the read-only community for
    // versions 1 and 2, the SNMPv3 parameters for 3).
    void GetSnmpInfo(Sorrel_SnmpRoInfo& out) const;
    // The stored id when set, else the device type's default driver from the catalog (zero when none).
    OV128Guid GetDriverId() const;
    void SetDriverId(const OV128Guid& id);

    // ---- login scripts ----
    const ModeLoginScript& getModeLoginScript() const { return m_loginScripts; }
    void setModeLoginScript(const ModeLoginScript& v);
    bool doesEnableLoginScript() const { return m_loginScripts.IsUseLoginScript(); }
    void setEnableLoginScript(bool use);
    void clearModeLoginScript();
    LoginScript getLoginScript(CommandLineMode mode) const;
    // The default login: user and password, an optional first command, then "enable".
    void defModeLoginScript(const std::string& firstCommand);
    // The scripts as ModeLoginScript::save writes them.
    std::string getDeviceModeString() const;
    // Reads the current form, else the older "device modes" form; marks the record modified.
    void setDeviceModes(const std::string& text);
    // The older "device modes" form, prompt placeholders of modes 0 and 1 resolved.
    bool loadDeviceMode(std::istream& in);

    // ---- file (".devInfo") ----
    // Into folder (or the current baseline's device-information folder when null) + host name +
    // ".devInfo", unless the current baseline's database takes the record. False without a host name,
    // when need-save is off, or, when the database does not take it, for a host name that is no plain
    // file name or with neither folder nor baseline; nothing is written then.
    bool save(const char* folder, bool excludeCredentials);
    // Writes the file (mode 0600) unless the record is unmodified and force is off. A secret the cipher
    // cannot keep (128 characters or more) fails the save and leaves any old file as it was.
    bool saveFile(const char* path, bool excludeCredentials, bool force);
    // False when a secret is too long to encipher; out then holds a partial record.
    bool generateString(std::ostream& out, bool excludeCredentials) const;
    bool load(const char* path, bool keepCredentials, bool force);
    bool loadFromString(std::istream& in, bool keepCredentials);
    // Empties user name and password of a stored file (the enable password stays).
    static bool eraseUsernamePW(const char* path);
    // Vendor, model, management address, device name, serial number, software version, contact and
    // location from a file of layout 233 (tilde-escaped) or 320 (enciphered) into property; its other
    // members stay. False for any other layout (the current one included), a missing file or a data line
    // of fewer than 36 fields.
    static bool getDevicePropertyFromDeviceSettingFile(BasicDeviceProperty& property,
                                                       const std::string& path);

    // ---- database ("devicesetting") ----
    bool saveToDB(CAdoSqlEx* db, bool force, bool withSubtype);
    // False, with nothing written, when a password or community is too long for the cipher.
    bool saveDevSettingToDB(CAdoSqlEx* db, bool force, bool withSubtype);
    bool saveAllInterfaceToDB(CAdoSqlEx* db, bool force);
    bool loadFromDB(CAdoSqlEx* db);
    bool loadDevSettingFromDB(CAdoSqlEx* db);
    // Fills the record from the current row; always true.
    bool loadDevSettingFromRecord(_RecordsetPtr& rs);
    static bool isExistDeviceSettingInDB(CAdoSqlEx* db, const std::string& name);
    static int getTypeFromDB(CAdoSqlEx* db, const std::string& name);
    static bool delFromDB(const std::string& name, CAdoSqlEx* db);

private:
    template <class T> void Assign(T& member, const T& value) {
        if (member != value) {
            member = value;
            m_bModified = true;
        }
    }
    // Replaces the first of the prompt placeholders found, at every occurrence.
    std::string getRealString(const std::string& text) const;
    // "password&&&enable password", or the password prompt alone; modified flag untouched.
    void setPassWordsPrompt(const std::string& text);
    int getBackendBandwidth(const std::string&) const { return -1; }

    bool loadVersion101(const std::string& line, int version);
    bool loadVersion110(const std::string& line, std::istream& in);
    bool loadVersion320(const std::string& line, std::istream& in);
    bool loadVersion410(std::istream& in, int version);
    bool loadOldLayout(const std::string& line, std::istream& in, bool layout320);

    int32_t m_accessMethod = 6144;
    int32_t m_accessAbility = 0;
    int32_t m_liveStatus = -1;
    int32_t m_telnetProxyId = 0;
    int32_t m_snmpVersion = 1;
    int32_t m_applianceId = 0;
    int32_t m_monitorMethod = 0;
    int32_t m_telnetPort = 23;
    int32_t m_sshPort = 22;
    int32_t m_type = -1;
    int32_t m_snmpPort = 161;
    std::string m_hostName;
    std::string m_liveHostName;
    std::string m_vendor;
    std::string m_model;
    std::string m_userName;
    std::string m_password;
    std::string m_enablePassword;
    std::string m_loginPrompt = "Username:";
    std::string m_passwordPrompt = "Password:";
    std::string m_enPasswordPrompt = "Password:";
    std::string m_privilegePrompt = "#";
    std::string m_nonPrivilegePrompt = ">";
    std::string m_snmpRO;
    std::string m_snmpRW;
    IpAddress m_manageIp;
    bool m_bModified = false;
    int32_t m_curVersion = kCurrentVersion;
    bool m_bLoaded = false;
    bool m_bNeedSave = true;
    int32_t m_check = 0;
    FILETIME m_fileTime;
    ModeLoginScript m_loginScripts;
    Sorrel_Snmpv3 m_snmpV3;
    OV128Guid m_driverId{false};
    std::string m_enableUserName;
    std::string m_enUserNamePrompt;
    std::string m_cpuExpression;
    std::string m_memoryExpression;
};
