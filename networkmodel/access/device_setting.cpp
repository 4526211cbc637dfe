/*
 * Keeps the settings for reaching one device: its address, access method, SNMP details, driver,
 * prompts and login scripts. The scripts are lists of expected texts and answers for command-line
 * modes 0 and 1; they are built from defaults here, set as a whole or read from text in one of two
 * forms. The second form can name prompts by placeholder, and these are filled in from the prompt
 * fields while loading, so the prompts must be set first. m_bModified marks changed settings, and
 * CopyData lowers it on the copy.
 */
#include "networkmodel/access/device_setting.h"

#include "core/catalog/device_factory.h"
#include "core/catalog/device_type_register.h"

#include <cstring>
#include <sstream>

DeviceSetting::DeviceSetting() = default;

void DeviceSetting::CopyData(DeviceSetting* target) const {
    if (!target)
        return;
    // The whole-object assignment below overwrites the target's file time too, so it is saved here
    // and put back afterwards.
    const FILETIME keep = target->m_fileTime;
    *target = *this;
    target->m_fileTime = keep;
    target->m_bModified = false;
}

void DeviceSetting::Clear() {
    // Only the loaded mark and the login scripts are reset; the other settings keep their values.
    // The object counts as modified afterwards, because clearing the scripts sets that mark.
    m_bLoaded = false;
    clearModeLoginScript();
}

void DeviceSetting::setTelnetWay(int32_t way) {
    if (way != kTelnetWay512 && way != kTelnetWay1024)
        return;
    const int32_t other = way == kTelnetWay512 ? kTelnetWay1024 : kTelnetWay512;
    if (m_accessMethod & way)
        return;
    // The two ways exclude each other, so setting one bit drops the other, while the remaining
    // bits of the access method stay.
    m_accessMethod = (m_accessMethod | way) & ~other;
    m_bModified = true;
}

void DeviceSetting::setSnmpRO(const std::string& v) {
    // An empty text is ignored, so this setter cannot erase a community.
    if (!v.empty())
        Assign(m_snmpRO, v);
}

void DeviceSetting::setManageIpAddr(const IpAddress& v) {
    Assign(m_manageIp, v);
}

void DeviceSetting::setManageIp(const std::string& text) {
    setManageIpAddr(IpAddress(text.substr(0, text.find('/'))));
}

void DeviceSetting::SetSnmpV3(const Sorrel_Snmpv3& v) {
    if (m_snmpV3 != v) {
        m_snmpV3 = v;
        m_bModified = true;
    }
}

void DeviceSetting::GetSnmpInfo(Sorrel_SnmpRoInfo& out) const {
    // Starting from an empty record keeps credentials of an earlier call out of the result.
    // Versions 1 and 2 fill in the community, version 3 the v3 data, and other versions neither.
    out = Sorrel_SnmpRoInfo{};
    out.version = m_snmpVersion;
    out.port = m_snmpPort;
    if (m_snmpVersion == 1 || m_snmpVersion == 2)
        Sorrel_Snmpv3::SetText(out.community, m_snmpRO);
    else if (m_snmpVersion == 3)
        out.v3 = m_snmpV3;
}

OV128Guid DeviceSetting::GetDriverId() const {
    if (m_driverId.IsValid())
        return m_driverId;
    // Without a valid id of its own, the device takes the default of its type; an unregistered
    // type gives OV128Guid(false).
    OVDeviceTypeRegister* reg = OVDeviceFactory::Instance()->GetRegister(m_type);
    return reg ? reg->GetDefaultDirverID() : OV128Guid(false);
}

void DeviceSetting::SetDriverId(const OV128Guid& id) {
    Assign(m_driverId, id);
}

// ---- login scripts ----

void DeviceSetting::setModeLoginScript(const ModeLoginScript& v) {
    m_loginScripts = v;
    m_bModified = true;
}

void DeviceSetting::setEnableLoginScript(bool use) {
    if (m_loginScripts.IsUseLoginScript() != use) {
        m_loginScripts.SetUseLoginScript(use);
        m_bModified = true;
    }
}

void DeviceSetting::clearModeLoginScript() {
    m_loginScripts.Clear();
    m_loginScripts.SetUseLoginScript(false);
    m_bModified = true;
}

LoginScript DeviceSetting::getLoginScript(CommandLineMode mode) const {
    LoginScript script;
    m_loginScripts.GetLoginScript(mode, script);
    return script;
}

void DeviceSetting::defModeLoginScript(const std::string& firstCommand) {
    m_loginScripts.Clear();
    auto add = [this](CommandLineMode mode, const char* expect, const std::string& answer) {
        ExpectItem item;
        item.strExpect = expect;
        item.strAnswer = answer;
        item.nStepMode = mode;
        m_loginScripts.AddExpectItem(mode, item);
    };
    add(0, "username:", "$(username)");
    add(0, "password:", "$(password)");
    // With a first command the prompt is expected twice in mode 0, once to send the command and
    // once, with an empty answer, as the last step.
    if (!firstCommand.empty())
        add(0, "$(hostname)>", firstCommand);
    add(0, "$(hostname)>", "");
    add(1, "$(hostname)>", "enable");
    add(1, "password:", "$(privilege password)");
    add(1, "$(hostname)#", "");
    m_loginScripts.SetUseLoginScript(true);
    m_bModified = true;
}

std::string DeviceSetting::getDeviceModeString() const {
    std::ostringstream out;
    m_loginScripts.save(out);
    return out.str();
}

void DeviceSetting::setDeviceModes(const std::string& text) {
    if (text == getDeviceModeString())
        return;
    std::istringstream in(text);
    if (!m_loginScripts.load(in)) {
        // The failed load may have read part of the first stream, so the other form is tried on a
        // new one.
        std::istringstream again(text);
        loadDeviceMode(again);
    }
    m_bModified = true;
}

bool DeviceSetting::loadDeviceMode(std::istream& in) {
    if (!m_loginScripts.loadDeviceMode(in))
        return false;
    // Only the expected texts are filled in; the answers keep their placeholders. The result is
    // stored, so a prompt changed later does not reach scripts already loaded.
    for (CommandLineMode mode : {0, 1}) {
        std::vector<ExpectItem> items;
        if (!m_loginScripts.GetExpectItems(mode, items))
            continue;
        for (ExpectItem& item : items)
            item.strExpect = getRealString(item.strExpect);
        m_loginScripts.SetExpectItems(mode, items);
    }
    return true;
}

std::string DeviceSetting::getRealString(const std::string& text) const {
    const std::pair<const char*, const std::string*> placeholders[] = {
        {"$(privilege prompt)", &m_privilegePrompt},
        {"$(non-privilege prompt)", &m_nonPrivilegePrompt},
        {"$(login prompt)", &m_loginPrompt},
        {"$(password prompt)", &m_passwordPrompt},
    };
    for (const auto& [name, value] : placeholders) {
        if (text.find(name) == std::string::npos)
            continue;
        std::string out;
        const std::size_t len = std::strlen(name);
        std::size_t from = 0;
        for (std::size_t at; (at = text.find(name, from)) != std::string::npos; from = at + len)
            out.append(text, from, at - from).append(*value);
        // The first name in table order that the text contains is replaced wherever it occurs, and
        // the result is returned at once. Inserted values are not searched again.
        return out.append(text, from, std::string::npos);
    }
    return text;
}

void DeviceSetting::setPassWordsPrompt(const std::string& text) {
    static const std::string separator = "&&&";
    const std::size_t at = text.find(separator);
    if (at == std::string::npos) {
        m_passwordPrompt = text;
        return;
    }
    // "Password:&&&Enable:" gives "Password:" and "Enable:". Without the separator, the branch
    // above leaves m_enPasswordPrompt as it was.
    m_passwordPrompt = text.substr(0, at);
    m_enPasswordPrompt = text.substr(at + separator.size());
}
