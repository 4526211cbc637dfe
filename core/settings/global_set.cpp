/*
 * Holds the program's settings in memory behind one shared object and moves them to and from INI
 * files. Construction runs Init, which binds the installation's files, applies replacement cipher
 * keys and reads the values; Load adds the user's own display settings. Save, which the destructor
 * also runs, writes fields back to the user file and the writable graphics file. The generated
 * accessors copy single fields under m_lock, while some settings have no field and go to the file
 * on each call. A text refused on reading is remembered in m_refusedAtLoad, so Save leaves it in
 * the file until a setter supplies a new one.
 */
#include "core/settings/global_set.h"

#include "core/base/ov_guid2.h"
#include "core/codec/cipher_keys.h"
#include "core/codec/ov_des.h"
#include "core/db/curr_baseline_info.h"
#include "core/storage/ov_file_system.h"
#include "core/text/stl_helper.h"
#include "platform/os/ini_file.h"

#include <log4cpp/Category.hh>

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>

namespace {

// A bare name, so CConf looks for it in conf/ under the installation root. Nothing here writes to
// this file.
const char* const kFixGraphicsIni = "fix_Graphics.ini";
// Used when the fixed file has no TechKeywords or an empty one; split at the commas it gives six
// words.
const char* const kDefaultTechKeywords = "OSPF,EIGRP,ISIS,BGP,MPLS,VLAN";

// An INI key and the number used when the file lacks that key.
struct KeyDefault {
    const char* key;
    int def;
};

// The position is the index into m_pathColors, for Load and Save alike. Reordering the rows would
// give a stored colour to another path, and the table needs at least kPathColors rows.
const KeyDefault kPathColorKeys[] = {
    {"SimForward", 13109770},  {"SimBackward", 13155880}, {"LiveForward", 220},
    {"LiveBackward", 5921535}, {"Graph0", 28210},         {"Graph1", 64100},
    {"Graph2", 13762690},      {"Graph3", 5263450},       {"Graph4", 714470},
};
// Same rule as the colours: row i belongs to m_pathStyles[i].
const KeyDefault kPathStyleKeys[] = {
    {"LivePathStyle", 0}, {"FeasiblePathStyle", 3}, {"RoutePropagationPathStyle", 2},
    {"SimPathStyle", 2},  {"SnmpPathStyle", 1},     {"TracerPathStyle", 4},
};
// Row i belongs to m_pathWidths[i]. The loops over this table run to kPathStyles, so it must have
// as many rows as the style table.
const KeyDefault kPathWidthKeys[] = {
    {"LivePathWidth", 3}, {"FeasiblePathWidth", 2}, {"RoutePropagationPathWidth", 3},
    {"SimPathWidth", 3},  {"SnmpPathWidth", 2},     {"TracerPathWidth", 3},
};

log4cpp::Category& Log() {
    return log4cpp::Category::getInstance("settings");
}

// Names only: a refused value may be a secret.
void ReportTooLong(const char* section, const char* key, int max) {
    Log().error("settings: value of [%s] %s was refused: longer than %d characters or not plain text",
                section, key, max);
}

// Limits a value to low..high, both included: with 1 and 20, 0 gives 1, 50 gives 20 and 7 stays 7.
int Clamp(int value, int low, int high) {
    return std::min(std::max(value, low), high);
}

} // namespace

// The object is built on the first call, so that call does the file reading of Init. It is
// destroyed at normal process exit, which triggers the final Save.
CGlobalSet* CGlobalSet::Instance() {
    static CGlobalSet settings;
    return &settings;
}

// The four files start without a name. Init binds three of them but not m_userConf, whose file has
// to be named before Load can read the user's values.
CGlobalSet::CGlobalSet()
    : m_userConf(nullptr), m_fixConf(nullptr), m_graphicsConf(nullptr), m_perfConf(nullptr) {
    Init();
}

// Changes made through the setters reach the files here even when nobody called Save before.
CGlobalSet::~CGlobalSet() {
    Save();
}

// ---- load and save ----

void CGlobalSet::ReadText(const CConf& conf, const char* section, const char* key, int max,
                          std::string& value) {
    // Two characters more than the field: enough to tell a value that fits from one that does not.
    std::vector<char> buffer(static_cast<std::size_t>(max) + 2);
    // The current value is passed as the default, so a missing key leaves the field as it was.
    // With a max of 15 the buffer has 17 bytes, room for 16 characters and the NUL, and a length
    // of 16 is already too long.
    conf.GetStringValue(section, key, buffer.data(), static_cast<int>(buffer.size()), value.c_str());
    if (std::strlen(buffer.data()) > static_cast<std::size_t>(max)) {
        ReportTooLong(section, key, max);
        // The field keeps its earlier value. Without this mark the next Save would write that
        // value over the text still in the file.
        m_refusedAtLoad.insert(std::string(section) + "/" + key);
        return;
    }
    value = buffer.data();
}

// Writes a text field unless its file value was refused on reading. The "section/key" spelling
// must match the one used by ReadText and by the setters that erase the mark.
void CGlobalSet::SaveText(const char* section, const char* key, const std::string& value) {
    if (m_refusedAtLoad.count(std::string(section) + "/" + key) == 0)
        m_graphicsConf.SetValue(section, key, value.c_str());
}

void CGlobalSet::LoadCipherKeys() {
    // The built-in keys stay unless the installation's fixed file replaces them; a malformed
    // replacement is refused by the key store and the built-in key kept.
    const char* const section = "Cipher";
    // A missing or empty key gives an empty string here and leaves the built-in key alone. The
    // setter's false return means malformed, and the log names the key but not its value.
    const auto apply = [&](const char* key, auto setter) {
        const std::string value = m_fixConf.GetIniKeyValue(section, key);
        if (!value.empty() && !setter(value))
            Log().error("settings: [%s] %s is malformed and was ignored", section, key);
    };
    apply("StringKey", [](const std::string& v) { return CipherKeys::SetStringKeyHex(v); });
    apply("SettingsKey", [](const std::string& v) { return CipherKeys::SetSettingsKeyHex(v); });
    apply("SettingsIv", [](const std::string& v) { return CipherKeys::SetSettingsIvHex(v); });
    apply("CatalogPassword", [](const std::string& v) { return CipherKeys::SetCatalogPassword(v); });
    // Starts from the scramble in force, so the file may replace one part and leave the other
    // three as they are.
    CipherKeys::Scramble scramble = CipherKeys::GetScramble();
    const CipherKeys::Scramble before = scramble;
    const struct {
        const char* key;
        std::string* part;
    } parts[] = {{"ScrambleLower", &scramble.lower},
                 {"ScrambleUpper", &scramble.upper},
                 {"ScrambleDigits", &scramble.digits},
                 {"ScrambleFiller", &scramble.filler}};
    // Each row points into the local scramble, so this loop changes the copy and not yet the key
    // store.
    for (const auto& part : parts) {
        const std::string value = m_fixConf.GetIniKeyValue(section, part.key);
        if (!value.empty())
            *part.part = value;
    }
    // All four parts go over in one call, because they are checked as a set. When the file changed
    // nothing the call is skipped.
    if (!(scramble == before) && !CipherKeys::SetScramble(scramble))
        Log().error("settings: [%s] scramble is malformed and was ignored", section);
}

// Order matters: the files are bound first, then the cipher keys are replaced, and the values are
// read last. The result is 1 in every case.
int CGlobalSet::Init() {
    m_curUser = "orvant";
    // Where this process can write it; the lookup finds either case of the name.
    m_graphicsConf.BindWritableSettings();
    m_fixConf.SetConfFileName(kFixGraphicsIni);
    m_perfConf.SetConfFileName("PerformanceManager.ini");
    // Must come before the proxy password is decrypted further down, so that replacement keys from
    // the fixed file are already in place.
    LoadCipherKeys();

    // The host id is narrowed to int, the type of the field.
    m_corrinId = static_cast<int>(OVGuid2::GetHostID());

    const CConf& g = m_graphicsConf;
    ReadText(g, "Appliance", "IPAddr", kMaxSvrIP, m_svrIP);
    // The field's own starting value serves as the default here and in the similar reads below, so
    // a missing key changes nothing.
    m_timeout = g.GetIntValue("Appliance", "Timeout", m_timeout);
    m_lastUserName = g.GetIniKeyValue("Global", "LastUserName", "");
    m_servPort = g.GetIntValue("Appliance", "Port", m_servPort);
    // Any number other than 0 turns this on; a missing key turns it off whatever the field held
    // before.
    m_isHttps = g.GetIntValue("Appliance", "Https", 0) != 0;
    m_cacheCfgTime = g.GetIntValue("Appliance", "CacheCfgTimeout", m_cacheCfgTime);
    m_cacheRTTime = g.GetIntValue("Appliance", "CacheRTTimeout", m_cacheRTTime);

    m_rtMaxNum = g.GetIntValue("Corrin", "RTMaxNum", m_rtMaxNum);
    m_cliTimeout = g.GetIntValue("Corrin", "CLITimeout", m_cliTimeout);
    m_snmpTimeout = g.GetIntValue("Corrin", "SNMPTimeout", m_snmpTimeout);
    m_proxyServerTimeout = g.GetIntValue("Corrin", "ProxyServerTimeout", m_proxyServerTimeout);
    m_proxyPingTimeout = g.GetIntValue("Corrin", "ProxyPingTimeout", m_proxyPingTimeout);
    m_pingTimeout = g.GetIntValue("Corrin", "PingTimeout", m_pingTimeout);
    m_telnetPingFailed = g.GetIntValue("Corrin", "TelnetPingFailed", 0) != 0;
    m_napJumpBox = g.GetIntValue("Corrin", "napjumpbox", 0) != 0;
    m_traceTimeout = g.GetIntValue("Corrin", "TraceTimeout", m_traceTimeout);
    m_httpTimeout = g.GetIntValue("Corrin", "HTTPTimeout", m_httpTimeout);
    m_calMethod = CAL_METHOD(g.GetIntValue("Corrin", "LiveAccessMethod", m_calMethod));
    m_needGetVendorBeforeMonitor =
        g.GetBoolValue("Corrin", "NeedGetVendorBeforeMonitor", m_needGetVendorBeforeMonitor);
    m_sendAlarmToAp = g.GetBoolValue("Corrin", "SendAlarmToAp", m_sendAlarmToAp);
    m_maxConnectionOfDevice = g.GetIntValue("Corrin", "MaxConnectionOfDevice", m_maxConnectionOfDevice);
    m_retrCdpStyle = g.GetBoolValue("Corrin", "RetrCdpTableStyle", m_retrCdpStyle);
    m_viewConfigInMap = g.GetBoolValue("Corrin", "ViewConfigInMap", m_viewConfigInMap);
    m_searchMatchCase = g.GetBoolValue("Corrin", "SearchMatchCase", m_searchMatchCase);
    m_searchMatchWholeWord = g.GetBoolValue("Corrin", "SearchMatchWholeWord", m_searchMatchWholeWord);

    // The links and texts below come from the fixed file; a missing one becomes empty text.
    const CConf& f = m_fixConf;
    m_startedDoc = f.GetIniKeyValue("global", "StartedDoc", "");
    m_tutorial = f.GetIniKeyValue("global", "Tutorial", "");
    m_manual = f.GetIniKeyValue("global", "Manual", "");
    m_onlineUrl = f.GetIniKeyValue("global", "OnlineUrl", "");
    m_emailInfo = f.GetIniKeyValue("global", "EMail", "");
    m_feedback = f.GetIniKeyValue("global", "FeedBack", "");
    m_orvantForum = f.GetIniKeyValue("global", "OrvantForum", "");
    m_wsDownload = f.GetIniKeyValue("global", "WSDownload", "");

    // The folder name is appended directly, so the root folder has to end in a separator.
    const std::string importDefault = OVFileSystem::GetSystemRootFolder() + "UserData/Sample Configure Files";
    m_importConfigFolder = m_userConf.GetIniKeyValue("Corrin", "ImportConfigFolder", importDefault.c_str());

    m_visoPrinterPageKind = f.GetIntValue("global", "VisoPrinterPageKind", m_visoPrinterPageKind);
    m_visoPrinterPageWidthInch = f.GetFloatValue("global", "VisoPrinterPageWidthInch", 8.5f);
    m_visoPrinterPageHeightInch = f.GetFloatValue("global", "VisoPrinterPageHeightInch", 11.0f);
    m_mapEditionUrl = f.GetIniKeyValue("global", "MapEditionUrl", "");
    m_advertiseUrl = f.GetIniKeyValue("global", "AdvertiseUrl", "");

    // The graphics file is passed second and therefore wins over the fixed file. With 5000 in the
    // fixed file and 8000 in the graphics file the result is 8000; with neither it is 10000.
    m_showRTMaxNum = CConf::LoadIntValue(m_fixConf, m_graphicsConf, "Corrin", "ShowRTMaxNum", 10000);
    m_compareRTMaxNum = CConf::LoadIntValue(m_fixConf, m_graphicsConf, "Corrin", "CompareRTMaxNum", 100000);

    m_useProxyServer = g.GetBoolValue("InternetSetting", "UseProxyServer", m_useProxyServer);
    ReadText(g, "InternetSetting", "Address", kMaxProxyText, m_proxyAddr);
    m_proxyPort = g.GetIntValue("InternetSetting", "Port", m_proxyPort);
    ReadText(g, "InternetSetting", "UserName", kMaxProxyText, m_proxyUserName);
    // The stored text is the encrypted form, so it goes into a local and not into the field. A
    // refused text leaves it empty, which gives an empty password while the file keeps its own.
    std::string stored;
    ReadText(g, "InternetSetting", "Password", kMaxProxyText, stored);
    std::string plain = stored.empty() ? std::string() : OVDes::SimpleDecrypt(stored.c_str());
    // A plain stored password longer than the cipher takes could not be saved again: Save would
    // write it as nothing. Refused like an over-long text, so the file keeps it.
    if (plain.size() > kMaxProxyPassword) {
        ReportTooLong("InternetSetting", "Password", kMaxProxyPassword);
        // Uses the same mark as ReadText, so SaveText skips the password until SetProxyPswd
        // accepts a new one.
        m_refusedAtLoad.insert("InternetSetting/Password");
        plain.clear();
    }
    m_proxyPswd = std::move(plain);

    LoadPathDiscoverMethod();
    // Reads through m_fixConf, so it cannot move above the binding of that file.
    LoadTechKeyword();
    return 1;
}

// Reads the per-user part of the settings. It is separate from Init and is not run by the
// constructor, so until it is called the fields it fills have not seen the user's file.
void CGlobalSet::Load() {
    m_telnetVia = m_userConf.GetIniKeyValue("Corrin", "TelnetVia", "");
    // The stored number is used as it stands; the table supplies the default for a missing key.
    for (int i = 0; i < kPathColors; ++i)
        m_pathColors[i] = m_userConf.GetIntValue("BezierColor", kPathColorKeys[i].key, kPathColorKeys[i].def);
    for (int i = 0; i < kPathStyles; ++i)
        m_pathStyles[i] = m_userConf.GetIntValue("BezierInit", kPathStyleKeys[i].key, kPathStyleKeys[i].def);
    for (int i = 0; i < kPathStyles; ++i)
        m_pathWidths[i] = m_userConf.GetIntValue("BezierInit", kPathWidthKeys[i].key, kPathWidthKeys[i].def);
    m_bActiveBezierTracer = true;
    m_showHelpTip = m_userConf.GetBoolValue("Corrin", "bShowHelptip", false);
}

// Writes the fields in memory to the user file and the graphics file, value by value. The texts
// that ReadText may refuse go through SaveText instead of SetValue.
void CGlobalSet::Save() {
    CConf& u = m_userConf;
    for (int i = 0; i < kPathColors; ++i)
        u.SetValue("BezierColor", kPathColorKeys[i].key, m_pathColors[i]);
    for (int i = 0; i < kPathStyles; ++i)
        u.SetValue("BezierInit", kPathStyleKeys[i].key, m_pathStyles[i]);
    for (int i = 0; i < kPathStyles; ++i)
        u.SetValue("BezierInit", kPathWidthKeys[i].key, m_pathWidths[i]);
    u.SetValue("BezierInit", "ActiveBezierTracer", m_bActiveBezierTracer);

    CConf& g = m_graphicsConf;
    g.SetValue("Corrin", "MaxConnectionOfDevice", m_maxConnectionOfDevice);
    SaveText("Appliance", "IPAddr", m_svrIP);
    g.SetValue("Appliance", "Port", m_servPort);
    g.SetValue("Appliance", "Https", m_isHttps);
    g.SetValue("Appliance", "Timeout", m_timeout);
    g.SetValue("Appliance", "CacheCfgTimeout", m_cacheCfgTime);
    g.SetValue("Appliance", "CacheRTTimeout", m_cacheRTTime);
    g.SetValue("Corrin", "RTMaxNum", m_rtMaxNum);
    g.SetValue("Corrin", "CLITimeout", m_cliTimeout);
    g.SetValue("Corrin", "SNMPTimeout", m_snmpTimeout);
    g.SetValue("Corrin", "ProxyServerTimeout", m_proxyServerTimeout);
    g.SetValue("Corrin", "ProxyPingTimeout", m_proxyPingTimeout);
    g.SetValue("Corrin", "PingTimeout", m_pingTimeout);
    g.SetValue("Corrin", "TraceTimeout", m_traceTimeout);
    g.SetValue("Corrin", "HTTPTimeout", m_httpTimeout);
    g.SetValue("Corrin", "LiveAccessMethod", static_cast<int>(m_calMethod));
    g.SetValue("Corrin", "NeedGetVendorBeforeMonitor", m_needGetVendorBeforeMonitor);
    g.SetValue("Corrin", "SendAlarmToAp", m_sendAlarmToAp);
    g.SetValue("Corrin", "RetrCdpTableStyle", m_retrCdpStyle);
    g.SetValue("Corrin", "ViewConfigInMap", m_viewConfigInMap);
    g.SetValue("Corrin", "SearchMatchCase", m_searchMatchCase);
    g.SetValue("Corrin", "SearchMatchWholeWord", m_searchMatchWholeWord);

    u.SetValue("Corrin", "TelnetVia", m_telnetVia.c_str());
    u.SetValue("Corrin", "bShowHelptip", m_showHelpTip);
    u.SetValue("Corrin", "ImportConfigFolder", m_importConfigFolder.c_str());

    g.SetValue("InternetSetting", "UseProxyServer", m_useProxyServer);
    SaveText("InternetSetting", "Address", m_proxyAddr);
    g.SetValue("InternetSetting", "Port", m_proxyPort);
    SaveText("InternetSetting", "UserName", m_proxyUserName);
    // An empty password is stored as empty text and not encrypted, matching Init, which decrypts
    // only a non-empty one.
    const std::string scrambled =
        m_proxyPswd.empty() ? std::string() : OVDes::SimpleEncrypt(m_proxyPswd.c_str());
    SaveText("InternetSetting", "Password", scrambled);
}

// A null keeps the present user; an empty string replaces it.
void CGlobalSet::SetCurUser(const char* user) {
    if (user)
        m_curUser = user;
}

// ---- locked accessors ----

std::string CGlobalSet::Text(const std::string& value) {
    // The return value is copied before the guard is released, so the caller gets its own string
    // and no reference to the member.
    OV_Thread::Guard guard(&m_lock);
    return value;
}

// A null leaves the field alone, while an empty string clears it. The lock is taken only when
// there is something to store.
void CGlobalSet::SetText(std::string& value, const char* text) {
    if (!text)
        return;
    OV_Thread::Guard guard(&m_lock);
    value = text;
}

// Copies any field under the lock, in the same way as Text.
template <class T> T CGlobalSet::Get(const T& value) {
    OV_Thread::Guard guard(&m_lock);
    return value;
}

// Both arguments deduce the same T, so the new value must have exactly the field's type; an int
// passed for a bool field does not compile.
template <class T> void CGlobalSet::Set(T& value, const T& newValue) {
    OV_Thread::Guard guard(&m_lock);
    value = newValue;
}

// Makes a getter and a setter for a text field, both locked through Text and SetText. There is no
// length check, so fields with a limit have handwritten setters instead.
#define VEXA_TEXT_ACCESSORS(Name, member)                                                                    \
    std::string CGlobalSet::Get##Name() {                                                                    \
        return Text(member);                                                                                 \
    }                                                                                                        \
    void CGlobalSet::Set##Name(const char* text) {                                                           \
        SetText(member, text);                                                                               \
    }
// Type must be the member's exact type, because Set deduces one type from both arguments.
#define VEXA_VALUE_ACCESSORS(Name, Type, member)                                                             \
    Type CGlobalSet::Get##Name() {                                                                           \
        return Get(member);                                                                                  \
    }                                                                                                        \
    void CGlobalSet::Set##Name(Type value) {                                                                 \
        Set(member, value);                                                                                  \
    }

// The first line gives GetLastUserName and SetLastUserName, and the others follow the same
// pattern. These setters change memory only; a value reaches a file only if Save writes that
// field. Each pair must also be declared in the class with the same types.
VEXA_TEXT_ACCESSORS(LastUserName, m_lastUserName)
VEXA_TEXT_ACCESSORS(Password, m_password)
VEXA_TEXT_ACCESSORS(Session, m_session)
VEXA_TEXT_ACCESSORS(DesignFolder, m_designFolder)
VEXA_TEXT_ACCESSORS(TelnetVia, m_telnetVia)
VEXA_TEXT_ACCESSORS(StartedDoc, m_startedDoc)
VEXA_TEXT_ACCESSORS(Tutorial, m_tutorial)
VEXA_TEXT_ACCESSORS(Manual, m_manual)
VEXA_TEXT_ACCESSORS(OnlineUrl, m_onlineUrl)
VEXA_TEXT_ACCESSORS(EmailInfo, m_emailInfo)
VEXA_TEXT_ACCESSORS(Feedback, m_feedback)
VEXA_TEXT_ACCESSORS(OrvantForum, m_orvantForum)
VEXA_TEXT_ACCESSORS(WSDownload, m_wsDownload)
VEXA_TEXT_ACCESSORS(MapEditionUrl, m_mapEditionUrl)
VEXA_TEXT_ACCESSORS(AdvertiseUrl, m_advertiseUrl)
VEXA_TEXT_ACCESSORS(ImportConfigFolder, m_importConfigFolder)

VEXA_VALUE_ACCESSORS(CorrinId, int, m_corrinId)
VEXA_VALUE_ACCESSORS(ServPort, int, m_servPort)
VEXA_VALUE_ACCESSORS(IsHttps, bool, m_isHttps)
VEXA_VALUE_ACCESSORS(IsAdmin, bool, m_isAdmin)
VEXA_VALUE_ACCESSORS(Timeout, int, m_timeout)
VEXA_VALUE_ACCESSORS(TypeCalMethod, CAL_METHOD, m_calMethod)
VEXA_VALUE_ACCESSORS(TFTPWay, bool, m_tftpWay)
VEXA_VALUE_ACCESSORS(CacheCfgTime, int, m_cacheCfgTime)
VEXA_VALUE_ACCESSORS(CacheRTTime, int, m_cacheRTTime)
VEXA_VALUE_ACCESSORS(GlobalDebugLog, bool, m_debugLog)
VEXA_VALUE_ACCESSORS(GlobalDebugLogLevel, int, m_debugLogLevel)
VEXA_VALUE_ACCESSORS(RTMaxNumber, int, m_rtMaxNum)
VEXA_VALUE_ACCESSORS(ShowRTMaxNumber, int, m_showRTMaxNum)
VEXA_VALUE_ACCESSORS(CompareRTMaxNumber, int, m_compareRTMaxNum)
VEXA_VALUE_ACCESSORS(IsDesignMode, bool, m_designMode)
VEXA_VALUE_ACCESSORS(RetrCdpStyle, bool, m_retrCdpStyle)
VEXA_VALUE_ACCESSORS(ShowHelpTip, bool, m_showHelpTip)
VEXA_VALUE_ACCESSORS(ViewConfigInMap, bool, m_viewConfigInMap)
VEXA_VALUE_ACCESSORS(SearchMatchCase, bool, m_searchMatchCase)
VEXA_VALUE_ACCESSORS(SearchMatchWholeWord, bool, m_searchMatchWholeWord)
VEXA_VALUE_ACCESSORS(VisoPrinterPageKind, int, m_visoPrinterPageKind)
VEXA_VALUE_ACCESSORS(VisoPrinterPageWidthInch, double, m_visoPrinterPageWidthInch)
VEXA_VALUE_ACCESSORS(VisoPrinterPageHeightInch, double, m_visoPrinterPageHeightInch)
VEXA_VALUE_ACCESSORS(SnmpFirst, bool, m_snmpFirst)
VEXA_VALUE_ACCESSORS(UseProxyServer, bool, m_useProxyServer)
VEXA_VALUE_ACCESSORS(ProxyPort, int, m_proxyPort)

#undef VEXA_TEXT_ACCESSORS
#undef VEXA_VALUE_ACCESSORS

std::string CGlobalSet::GetSvrIP() {
    return Text(m_svrIP);
}

// Returns false and keeps the old address for a null or a text over kMaxSvrIP characters; a text
// of exactly that length is accepted.
bool CGlobalSet::SetSvrIP(const char* address) {
    if (!address)
        return false;
    if (std::strlen(address) > kMaxSvrIP) {
        ReportTooLong("Appliance", "IPAddr", kMaxSvrIP);
        return false;
    }
    // Held over both steps, so the new address and the cleared mark appear together. SetText locks
    // again inside, which means m_lock has to be re-entrant.
    OV_Thread::Guard guard(&m_lock);
    SetText(m_svrIP, address);
    // The file's refused text is now replaced on purpose, so the next Save may write this field
    // again.
    m_refusedAtLoad.erase("Appliance/IPAddr");
    return true;
}

std::string CGlobalSet::GetProxyAddr() {
    return Get(m_proxyAddr);
}

// Too long a text is refused whole and not cut, because a shortened address would name another
// host. The limit is the one ReadText applies, so an accepted address can be read back.
bool CGlobalSet::SetProxyAddr(const std::string& address) {
    if (address.size() > kMaxProxyText) {
        ReportTooLong("InternetSetting", "Address", kMaxProxyText);
        return false;
    }
    // Covers the value and the mark together; Set takes the same lock again.
    OV_Thread::Guard guard(&m_lock);
    Set(m_proxyAddr, address);
    m_refusedAtLoad.erase("InternetSetting/Address");
    return true;
}

std::string CGlobalSet::GetProxyUserName() {
    return Get(m_proxyUserName);
}

// Same limit and same handling of the refusal mark as the proxy address.
bool CGlobalSet::SetProxyUserName(const std::string& user) {
    if (user.size() > kMaxProxyText) {
        ReportTooLong("InternetSetting", "UserName", kMaxProxyText);
        return false;
    }
    OV_Thread::Guard guard(&m_lock);
    Set(m_proxyUserName, user);
    m_refusedAtLoad.erase("InternetSetting/UserName");
    return true;
}

std::string CGlobalSet::GetProxyPswd() {
    return Get(m_proxyPswd);
}

// On false the old password and the refusal mark both stay. An empty password is accepted and
// clears the stored one at the next Save.
bool CGlobalSet::SetProxyPswd(const std::string& password) {
    // Longer texts would be stored as nothing by the cipher; a NUL would cut them short.
    if (password.size() > kMaxProxyPassword || password.find('\0') != std::string::npos) {
        ReportTooLong("InternetSetting", "Password", kMaxProxyPassword);
        return false;
    }
    OV_Thread::Guard guard(&m_lock);
    Set(m_proxyPswd, password);
    // After this Save overwrites the password in the file, including one that was refused on
    // reading.
    m_refusedAtLoad.erase("InternetSetting/Password");
    return true;
}

// ---- derived and file-backed settings ----

int CGlobalSet::SessionIsEmpty() {
    // Tests a copy taken under the lock; the answer is 1 for empty and 0 otherwise.
    return Get(m_session).empty() ? 1 : 0;
}

// Chooses the access method again after the session may have changed, and stores the choice in the
// user file.
void CGlobalSet::SetTypeCalMethod() {
    {
        OV_Thread::Guard guard(&m_lock);
        // Method 1 without a session falls back to 0. Every other case takes the number from the
        // graphics file, so method 2 without a session is also read again, with 0 for a missing
        // key.
        if (m_session.empty() && m_calMethod == 1)
            m_calMethod = CAL_METHOD(0);
        else
            m_calMethod = CAL_METHOD(m_graphicsConf.GetIntValue("Corrin", "LiveAccessMethod", 0));
        // Only the number 1 turns this on; 2 leaves it off, unlike the settings that accept any
        // non-zero number.
        m_tftpWay = m_graphicsConf.GetIntValue("Corrin", "TFTPWay", 0) == 1;
    }
    // Stands outside the block above so the lock is not held during the file write; Get takes it
    // briefly for the copy.
    m_userConf.SetValue("Corrin", "LiveAccessMethod", static_cast<int>(Get(m_calMethod)));
}

CHttpProxy CGlobalSet::GetHttpProxy() {
    // One consistent copy: a setter on another thread never tears the value.
    OV_Thread::Guard guard(&m_lock);
    // The first argument is 3 with the proxy switched on and 1 without. Address, port and login
    // are passed along in both cases.
    return CHttpProxy(m_useProxyServer ? 3 : 1, m_proxyAddr, m_proxyPort, m_proxyUserName, m_proxyPswd);
}

// Has no field in memory: each call reads the file, so a change by another CConf on the same file
// is seen at once. A missing key gives 2.
int CGlobalSet::GetCheckUpdateOption() {
    return m_graphicsConf.GetIntValue("CheckUpdate", "CheckOption", 2);
}

void CGlobalSet::SetCheckUpdateOption(int option) {
    m_graphicsConf.SetValue("CheckUpdate", "CheckOption", option);
}

// The number in the file is cast without a range check, so callers should expect values outside
// the enumeration; a missing key gives 1.
enumOpenVisioBy CGlobalSet::GetOpenVisioBy() {
    return enumOpenVisioBy(m_graphicsConf.GetIntValue("Global", "OpenVisioBy", 1));
}

void CGlobalSet::SetOpenVisioBy(enumOpenVisioBy by) {
    m_graphicsConf.SetValue("Global", "OpenVisioBy", static_cast<int>(by));
}

// Judges by the extension alone and does not open the file. "a/b.VSD" is accepted, "a/b.vsdx" is
// not.
bool CGlobalSet::FileIsVisio(const std::string& path) {
    const std::string::size_type slash = path.find_last_of("/\\");
    const std::string::size_type dot = path.find_last_of('.');
    // A dot before the last separator belongs to a folder: in "maps.vsd/readme" the dot is at 4
    // and the slash at 8, so the name has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    return ::strcasecmp(path.c_str() + dot, ".vsd") == 0;
}

// The limits are applied on reading, so a number edited by hand is covered too: 50 in the file
// gives 20, and 0 gives 1.
int CGlobalSet::GetFSShowNbrCount() {
    return Clamp(m_graphicsConf.GetIntValue("FullSearch", "ShowNbrCount", 3), 1, 20);
}
// Stores the number as given; the getter brings it into range.
void CGlobalSet::SetFSShowNbrCount(int count) {
    m_graphicsConf.SetValue("FullSearch", "ShowNbrCount", count);
}
int CGlobalSet::GetFSL2ShowNbrCount() {
    return Clamp(m_graphicsConf.GetIntValue("FullSearch", "L2ShowNbrCount", 1), 1, 20);
}
void CGlobalSet::SetFSL2ShowNbrCount(int count) {
    m_graphicsConf.SetValue("FullSearch", "L2ShowNbrCount", count);
}
// Allows up to 100, where the two neighbour counts stop at 20.
int CGlobalSet::GetFSHitCount4Group() {
    return Clamp(m_graphicsConf.GetIntValue("FullSearch", "HitCount4Group", 20), 1, 100);
}
void CGlobalSet::SetFSHitCount4Group(int count) {
    m_graphicsConf.SetValue("FullSearch", "HitCount4Group", count);
}
// A stored width of 20 comes back as 50 and one of 1000 as 800.
int CGlobalSet::GetFSMapVisioThumbWidth() {
    return Clamp(m_graphicsConf.GetIntValue("FullSearch", "MapVisioThumbWidth", 160), 50, 800);
}
void CGlobalSet::SetFSMapVisioThumbWidth(int width) {
    m_graphicsConf.SetValue("FullSearch", "MapVisioThumbWidth", width);
}
int CGlobalSet::GetFSMapVisioThumbHeight() {
    return Clamp(m_graphicsConf.GetIntValue("FullSearch", "MapVisioThumbHeight", 100), 50, 800);
}
void CGlobalSet::SetFSMapVisioThumbHeight(int height) {
    m_graphicsConf.SetValue("FullSearch", "MapVisioThumbHeight", height);
}
// Returned without limits, so the caller gets whatever number the file holds.
int CGlobalSet::GetFSMatchPart() {
    return m_graphicsConf.GetIntValue("FullSearch", "MatchPart", 0);
}
void CGlobalSet::SetFSMatchPart(int match) {
    m_graphicsConf.SetValue("FullSearch", "MatchPart", match);
}
int CGlobalSet::GetNeedReloadTemplate() {
    return m_graphicsConf.GetIntValue("FullSearch", "ReloadTemplate", 0);
}

// Asking changes the answer: the first call finds no key, writes 0 and returns true, and later
// calls return false. A caller that needs the result twice must keep it. A stored 2 is also reset
// to 0 but counts as not first.
bool CGlobalSet::IsFirstUse() {
    const int value = m_graphicsConf.GetIntValue("global", "IsFirstUse", 1);
    if (value != 0)
        m_graphicsConf.SetValue("global", "IsFirstUse", 0);
    return value == 1;
}

void CGlobalSet::LoadTechKeyword() {
    // Words already loaded are kept, so a changed file has no effect on a set that is filled.
    if (!m_techKeywords.empty())
        return;
    const std::string text = m_fixConf.GetIniKeyValue("Global", "TechKeywords", kDefaultTechKeywords);
    std::set<std::string> tokens;
    StlHelper::splitString(text, ",", tokens);
    // Copied into the member set because it has its own type; words that its ordering treats as
    // equal are stored once.
    for (const std::string& token : tokens)
        m_techKeywords.insert(token);
}

// Returns at most count words that begin with the prefix, ignoring case. With the default words,
// "M" gives just MPLS, as the following word OSPF ends the search.
CGlobalSet::TechKeywordSet CGlobalSet::GetTechKeywordByPrefix(const std::string& prefix, int count) const {
    TechKeywordSet result;
    if (count <= 0 || prefix.empty())
        return result;
    // Starts at the first word not below the prefix. Stopping at the first mismatch is right only
    // while the set's order keeps words with a common prefix together, whatever their case.
    for (auto it = m_techKeywords.lower_bound(prefix); it != m_techKeywords.end(); ++it) {
        if (::strncasecmp(it->c_str(), prefix.c_str(), prefix.size()) != 0)
            break;
        result.insert(*it);
        // Checked after the insert, which is why a count of 0 or less is turned away at the top.
        if (static_cast<int>(result.size()) >= count)
            break;
    }
    return result;
}

// Each key of the section is a method number in text form and its value is the name. The return is
// true even when the section is missing and nothing was added.
bool CGlobalSet::LoadPathDiscoverMethod() {
    CConf conf(kFixGraphicsIni);
    std::vector<std::string> keys;
    conf.GetIniSectionAllKey("PathDiscoverMethod", keys);
    for (const std::string& key : keys) {
        // A key without a value is left out, so the list holds no empty names.
        std::string value = conf.GetIniKeyValue("PathDiscoverMethod", key.c_str(), "");
        if (!value.empty())
            m_pathDiscoverMethods.emplace_back(vexa::os::ini::ParseInt(key), std::move(value));
    }
    return true;
}

// The pointers refer to the strings in m_pathDiscoverMethods and nothing is copied. They must not
// be freed, nor used after the list changes or the settings object is gone.
std::vector<std::pair<int, const char*>> CGlobalSet::GetPathDiscoverMethodsRef() const {
    std::vector<std::pair<int, const char*>> methods;
    for (const auto& [id, name] : m_pathDiscoverMethods)
        methods.emplace_back(id, name.c_str());
    return methods;
}

// If the file gives a number twice, the first entry wins. An unknown number yields -1 with a null
// name, so check the pointer before using it; the pointer has the same lifetime as in the list
// above.
std::pair<int, const char*> CGlobalSet::GetPathDiscoverMethodRef(int id) const {
    for (const auto& [methodId, name] : m_pathDiscoverMethods)
        if (methodId == id)
            return {methodId, name.c_str()};
    return {-1, nullptr};
}

// Reads the file again on each call; the result is the size of the caller's map after the read.
int CGlobalSet::GetBuiltinConfigDllParser(std::map<std::string, std::string>& parsers) {
    CConf conf("fix_MV.ini");
    conf.GetIniSectionAllValues("ParserConfigDll", parsers);
    return static_cast<int>(parsers.size());
}

// Stores the current baseline and project ids as decimal text in three places: the given section
// and the "global" section of the user file, and "global" in the graphics file. The user's
// "global" entry therefore shows the last record made for any section, while the named section
// keeps its own.
void CGlobalSet::RecordBaselineProjectGuidID(const std::string& section) {
    m_userConf.SetValue(section.c_str(), "LastBaselineID", GetCurrentBaselineGUID().ToStringDec().c_str());
    m_userConf.SetValue(section.c_str(), "LastProjectID", GetCurrentProjectGUID().ToStringDec().c_str());
    m_userConf.SetValue("global", "LastBaselineID", GetCurrentBaselineGUID().ToStringDec().c_str());
    m_userConf.SetValue("global", "LastProjectID", GetCurrentProjectGUID().ToStringDec().c_str());
    m_graphicsConf.SetValue("global", "LastBaselineID", GetCurrentBaselineGUID().ToStringDec().c_str());
    m_graphicsConf.SetValue("global", "LastProjectID", GetCurrentProjectGUID().ToStringDec().c_str());
}
