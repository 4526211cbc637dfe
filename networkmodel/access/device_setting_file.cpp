/*
 * Writes the access record to its ".devInfo" file and reads that file back in the current and the
 * older layouts. save offers the record to the database first and turns to saveFile only when that
 * fails; saveFile has generateString build the whole text in memory before it opens the file. load
 * turns CR LF back into line feeds and hands the text to loadFromString, whose first line decides
 * which version loader runs. Fields are known by position alone, so generateString and
 * loadVersion410 must agree on every index.
 */
#include "networkmodel/access/device_setting.h"

#include "core/codec/ov_des.h"
#include "core/db/curr_baseline_info.h"
#include "core/storage/ov_file_system.h"
#include "core/text/csv_line_parser.h"
#include "core/text/stl_helper.h"
#include "core/text/str_translate.h"
#include "networkmodel/record/basic_device_property.h"
#include "platform/os/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

constexpr std::size_t kMaxLine = 1023;
// Indexes 0 to 42. generateString pads its line to this count and loadVersion410 refuses a shorter
// one.
constexpr int kFields410 = 43;

// Leading digits after an optional sign, as the C conversion reads them; no digits give 0.
int32_t FileInt(const std::string& text) {
    errno = 0;
    // Reading into 64 bits first lets values out of range be clamped instead of wrapped:
    // "3000000000" gives 2147483647, and "12ab" gives 12.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

std::string Decrypt(const std::string& text) {
    return OVDes::SimpleDecrypt(text.c_str());
}

// The tilde escape of the older layouts: "~A" is a comma, "~~" a tilde.
std::string Unescape(const std::string& text) {
    // "a~Ab~~c" becomes "a,b~c". Callers split the line at its commas first and unescape each
    // field afterwards, otherwise an escaped comma would split a name in two.
    StrTranslate tr('~', 'A');
    tr.SetTranseChars(",");
    return tr.TranslateFrom(text);
}

// One line without its line end, read as the older layouts' character buffer: cut at a NUL and at
// 1023 characters. False at the end of the stream.
bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line))
        return false;
    if (const std::size_t nul = line.find('\0'); nul != std::string::npos)
        line.resize(nul);
    // load has already removed the CR of each CR LF, but getDevicePropertyFromDeviceSettingFile
    // reads the raw file and depends on this. Dropping it before the length cut keeps all of a
    // line of exactly 1023 characters.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > kMaxLine)
        line.resize(kMaxLine);
    return true;
}

// The whole text must match: "1.01" gives 101 and "320" gives 320, while "410", "500" or "320 "
// with a trailing space all give 410.
int VersionOf(const std::string& text) {
    if (text == "1.01")
        return 101;
    for (int v : {110, 120, 200, 201, 233, 320})
        if (text == std::to_string(v))
            return v;
    return DeviceSetting::kCurrentVersion;
}

// A host name that is one plain file name: no separator, not "." or "..".
bool IsFileNameSafe(const std::string& name) {
    return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// Enciphers a secret, an empty one as an empty field; a text the cipher cannot keep clears ok.
std::string Encrypt(const std::string& text, bool& ok) {
    if (text.empty())
        return text;
    // An empty result is the cipher's sign of failure, which is why an empty text returns earlier.
    // ok is never set back to true, so one flag can gather the outcome of many calls.
    std::string out = OVDes::SimpleEncrypt(text.c_str());
    if (out.empty() && !text.empty())
        ok = false;
    return out;
}

} // namespace

// ---- writing ----

bool DeviceSetting::save(const char* folder, bool excludeCredentials) {
    if (!m_bNeedSave || m_hostName.empty())
        return false;
    std::string dir;
    if (folder) {
        dir = folder;
    } else if (OVFileSystem* fs = GetCurrBaselineFileSystem()) {
        dir = fs->GetDeviceInfoFolderName();
    }
    // The null argument selects the current baseline's database. Since force is off, an unmodified
    // record counts as taken whenever there is a database, and no file is written then.
    if (saveToDB(nullptr, false, true))
        return true;
    // The database takes any name as a value; only the file needs one that is a plain file name.
    if (dir.empty() || !IsFileNameSafe(m_hostName))
        return false;
    // The folder is joined as it stands, so it has to end in a separator: "dev/" and "r1" give
    // "dev/r1.devInfo".
    return saveFile((dir + m_hostName + ".devInfo").c_str(), excludeCredentials, false);
}

bool DeviceSetting::saveFile(const char* path, bool excludeCredentials, bool force) {
    if (!path)
        return false;
    if (!force && !m_bModified)
        return true;
    std::ostringstream text;
    // This runs before the file is opened, so a secret that cannot be enciphered leaves the old
    // file alone.
    if (!generateString(text, excludeCredentials))
        return false;
    // Lines end in CR LF, as the files have always been written.
    std::string bytes;
    // Line feeds inside quoted fields are converted as well; load reverses exactly this step.
    for (char c : text.str()) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    vexa::os::ReplacingFile file(path);
    std::size_t done = 0;
    // write may take fewer bytes than asked. If 4096 of 5000 go out, done becomes 4096 and the
    // next call offers the other 904. An interrupted call is repeated; any other error, or a write
    // of nothing, fails the save.
    while (file.Fd() >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(file.Fd(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    // The file holds secrets: readable by its owner only, also when it replaced a wider one.
    if (file.Fd() < 0 || ::fchmod(file.Fd(), 0600) != 0 || !file.Commit() || ::chmod(path, 0600) != 0)
        return false;
    // Reached only when every step has succeeded, so a failed save leaves the record modified for
    // another try.
    m_bModified = false;
    return true;
}

bool DeviceSetting::generateString(std::ostream& out, bool excludeCredentials) const {
    bool ok = true;
    CSVLineParser line;
    // Setting the last field first gives the line its full length. Positions not set below (8 to
    // 10, 23, 24, 27 and 30) are then written empty, and the ones after them keep their index.
    line.SetAt(kFields410 - 1, "");
    line.SetAt(0, "0");
    line.SetAt(1, std::to_string(m_accessMethod));
    line.SetAt(2, std::to_string(m_accessAbility));
    line.SetAt(3, std::to_string(m_liveStatus));
    line.SetAt(4, std::to_string(m_telnetProxyId));
    line.SetAt(5, std::to_string(m_snmpVersion));
    line.SetAt(6, std::to_string(m_applianceId));
    line.SetAt(7, Encrypt(m_liveHostName, ok));
    // Covers fields 11 to 13 only. Loading such a file empties these three members unless
    // keepCredentials restores the earlier values.
    if (!excludeCredentials) {
        line.SetAt(11, m_userName);
        line.SetAt(12, Encrypt(m_password, ok));
        line.SetAt(13, Encrypt(m_enablePassword, ok));
    }
    line.SetAt(14, Encrypt(m_snmpRO, ok));
    line.SetAt(15, Encrypt(m_snmpRW, ok));
    line.SetAt(16, Encrypt(m_loginPrompt, ok));
    line.SetAt(17, Encrypt(m_passwordPrompt, ok));
    line.SetAt(18, Encrypt(m_enPasswordPrompt, ok));
    line.SetAt(19, Encrypt(m_privilegePrompt, ok));
    line.SetAt(20, Encrypt(m_nonPrivilegePrompt, ok));
    line.SetAt(21, m_manageIp.textForm());
    line.SetAt(22, std::to_string(m_telnetPort));
    line.SetAt(25, std::to_string(m_monitorMethod));
    line.SetAt(26, std::to_string(m_sshPort));
    line.SetAt(28, Encrypt(m_hostName, ok));
    line.SetAt(29, std::to_string(m_type));
    line.SetAt(31, std::to_string(m_snmpPort));
    line.SetAt(32, std::to_string(m_snmpV3.nValue1));
    line.SetAt(33, std::to_string(m_snmpV3.nValue2));
    line.SetAt(34, std::to_string(m_snmpV3.nValue3));
    line.SetAt(35, Encrypt(Sorrel_Snmpv3::GetText(m_snmpV3.text1), ok));
    line.SetAt(36, Encrypt(Sorrel_Snmpv3::GetText(m_snmpV3.text2), ok));
    line.SetAt(37, Encrypt(Sorrel_Snmpv3::GetText(m_snmpV3.text3), ok));
    line.SetAt(38, m_driverId.ToString());
    line.SetAt(39, m_enableUserName);
    line.SetAt(40, m_enUserNamePrompt);
    line.SetAt(41, m_cpuExpression);
    line.SetAt(42, m_memoryExpression);
    // The header names the layout being written, not m_curVersion, so a record read from an older
    // file is saved as 410.
    out << "version," << kCurrentVersion << "\n";
    line.WriteToStream(out);
    // The scripts follow the data line directly, and loadVersion410 reads on from that point of
    // the stream.
    m_loginScripts.save(out);
    return ok;
}

// ---- reading ----

bool DeviceSetting::load(const char* path, bool keepCredentials, bool force) {
    // Tested before the path, so a loaded record returns true even for a null path; loadFromDB
    // ends in such a call.
    if (m_bLoaded && !force)
        return true;
    if (!path)
        return false;
    m_bModified = false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    // saveFile writes every line feed as CR LF, those inside quoted texts too: read each CR LF back as
    // the line feed it stands for, so texts holding line breaks return as they were saved.
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string text;
    text.reserve(bytes.size());
    // Only a CR directly before a line feed is dropped. "a\r\nb" becomes "a\nb", a lone CR stays,
    // and "\r\r\n" becomes "\r\n", which is the text saveFile had expanded.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != '\r' || i + 1 == bytes.size() || bytes[i + 1] != '\n')
            text += bytes[i];
    std::istringstream in(std::move(text));
    const bool ok = loadFromString(in, keepCredentials);
    m_bLoaded = true;
    return ok;
}

bool DeviceSetting::loadFromString(std::istream& in, bool keepCredentials) {
    m_bModified = false;
    std::string first;
    ReadLine(in, first);
    // A file whose first line does not begin with "version" is taken as layout 100.
    int version = 100;
    if (first.rfind("version", 0) == 0) {
        const std::size_t comma = first.find(',');
        if (comma == std::string::npos) {
            m_bModified = true;
            return false;
        }
        version = VersionOf(first.substr(comma + 1));
    }
    m_curVersion = version;
    // Copied now because the loaders overwrite these members.
    const std::string user = m_userName, password = m_password, enable = m_enablePassword;

    bool ok = false;
    std::string data;
    // 100 and 101 go to the first loader, 110 to 233 to the second and 320 to the third. Layout
    // 410 is not read through ReadLine, since its quoted fields may hold line breaks and pass 1023
    // characters.
    if (version <= 101)
        ok = ReadLine(in, data) && loadVersion101(data, version);
    else if (version <= 233)
        ok = ReadLine(in, data) && loadVersion110(data, in);
    else if (version <= 320)
        ok = ReadLine(in, data) && loadVersion320(data, in);
    else
        ok = loadVersion410(in, version);
    // Each loader checks its field count before it assigns a setting, so after a failed parse the
    // settings are as before; m_curVersion and the modified flag have changed.
    if (!ok) {
        m_bModified = true;
        return false;
    }
    // The three are restored as a set once any of them was filled: with an earlier user name and
    // an empty password, the password from the file is dropped too.
    if (keepCredentials && (!user.empty() || !password.empty() || !enable.empty())) {
        m_userName = user;
        m_password = password;
        m_enablePassword = enable;
    }
    return true;
}

bool DeviceSetting::loadVersion101(const std::string& line, int version) {
    // Stays set after a successful load, so the next save rewrites the record even if nobody edits
    // it.
    m_bModified = true;
    std::string rest = line;
    // Some lines start with an extra number. "7,a,b" is cut to "a,b" so that the indexes below
    // fit; a line starting with 0 or a letter is kept whole.
    if (!rest.empty() && rest[0] >= '1' && rest[0] <= '9') {
        const std::size_t comma = rest.find(',');
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    }
    if (rest.find(',') == std::string::npos)
        return false;
    std::vector<std::string> f;
    StlHelper::splitString(rest, ",", f);
    // Fields up to 16 always stand in these files; a shorter line is cut off.
    if (f.size() < 17)
        return false;
    // Layout 101 enciphers its secrets, layout 100 holds them as plain text.
    auto secret = [version](const std::string& text) { return version == 101 ? Decrypt(text) : text; };
    // This layout fills the live host name only; m_hostName keeps what it held before.
    m_liveHostName = f[1];
    m_vendor = f[4];
    m_model = f[5];
    m_accessMethod = FileInt(f[7]);
    m_userName = f[8];
    m_password = secret(f[9]);
    m_enablePassword = secret(f[10]);
    m_snmpRO = secret(f[11]);
    m_snmpRW = secret(f[12]);
    m_snmpVersion = FileInt(f[13]);
    m_liveStatus = FileInt(f[14]);
    // Fields from 17 on are optional, and a missing one leaves its member unchanged. The address
    // stands here as one decimal number, not as dotted text.
    if (f.size() > 17)
        m_manageIp = IpAddress(static_cast<uint32_t>(std::strtoul(f[17].c_str(), nullptr, 10)));
    if (f.size() > 18)
        m_privilegePrompt = f[18];
    if (f.size() > 19)
        m_nonPrivilegePrompt = f[19];
    if (f.size() > 20)
        m_loginPrompt = f[20];
    if (f.size() > 21)
        m_passwordPrompt = f[21];
    if (f.size() > 22)
        m_telnetProxyId = FileInt(f[22]);
    if (f.size() > 23)
        m_applianceId = FileInt(f[23]);
    return true;
}

bool DeviceSetting::loadVersion110(const std::string& line, std::istream& in) {
    return loadOldLayout(line, in, false);
}

bool DeviceSetting::loadVersion320(const std::string& line, std::istream& in) {
    return loadOldLayout(line, in, true);
}

bool DeviceSetting::loadOldLayout(const std::string& line, std::istream& in, bool layout320) {
    std::vector<std::string> f;
    StlHelper::splitString(line, ",", f);
    // The highest index read is 37 in layout 320 and 31 in the older ones, so these minimums keep
    // every f[i] below within the vector.
    if (f.size() < (layout320 ? 38u : 36u))
        return false;
    // Layout 320 enciphers names and prompts; the older ones keep prompts plain and names tilde-escaped.
    auto name = [&](int i) { return layout320 ? Decrypt(f[i]) : Unescape(f[i]); };
    auto plain = [&](int i) { return layout320 ? Decrypt(f[i]) : f[i]; };
    m_accessMethod = FileInt(f[1]);
    m_accessAbility = FileInt(f[2]);
    m_liveStatus = FileInt(f[3]);
    m_telnetProxyId = FileInt(f[4]);
    m_snmpVersion = FileInt(f[5]);
    m_applianceId = FileInt(f[6]);
    m_liveHostName = name(7);
    m_userName = plain(11);
    m_password = Decrypt(f[12]);
    m_enablePassword = Decrypt(f[13]);
    m_snmpRO = Decrypt(f[14]);
    m_snmpRW = Decrypt(f[15]);
    m_loginPrompt = plain(16);
    m_passwordPrompt = plain(17);
    m_enPasswordPrompt = plain(18);
    m_privilegePrompt = plain(19);
    m_nonPrivilegePrompt = plain(20);
    m_manageIp = IpAddress(f[21]);
    m_telnetPort = FileInt(f[22]);
    m_monitorMethod = FileInt(f[25]);
    m_sshPort = FileInt(f[26]);
    m_hostName = name(28);
    m_type = FileInt(f[29]);
    m_snmpPort = FileInt(f[31]);
    // FileInt gives 0 for an empty or non-numeric field, so such a port also ends up as 161.
    if (m_snmpPort < 1)
        m_snmpPort = 161;
    if (layout320) {
        m_snmpV3.nValue1 = FileInt(f[32]);
        m_snmpV3.nValue2 = FileInt(f[33]);
        m_snmpV3.nValue3 = FileInt(f[34]);
        Sorrel_Snmpv3::SetText(m_snmpV3.text1, Decrypt(f[35]));
        Sorrel_Snmpv3::SetText(m_snmpV3.text2, Decrypt(f[36]));
        Sorrel_Snmpv3::SetText(m_snmpV3.text3, Decrypt(f[37]));
    }
    // The older device-mode text is read as one character string: a NUL ends it.
    std::string modes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (const std::size_t nul = modes.find('\0'); nul != std::string::npos)
        modes.resize(nul);
    std::istringstream modeText(modes);
    // Prompt placeholders are resolved during this call, so it has to follow the prompt
    // assignments above.
    loadDeviceMode(modeText);
    return true;
}

bool DeviceSetting::loadVersion410(std::istream& in, int) {
    CSVLineParser line;
    // Extra fields are ignored; fewer than 43 refuse the file before any member changes.
    if (!line.ReadFromStream(in) || line.size() < kFields410)
        return false;
    // The indexes mirror generateString: a field moved in one has to move in the other.
    auto f = [&line](int i) -> const std::string& { return line.GetAt(i); };
    m_accessMethod = FileInt(f(1));
    m_accessAbility = FileInt(f(2));
    m_liveStatus = FileInt(f(3));
    m_telnetProxyId = FileInt(f(4));
    m_snmpVersion = FileInt(f(5));
    m_applianceId = FileInt(f(6));
    m_liveHostName = Decrypt(f(7));
    // Written plain: deciphering would alter a name of only digits and capitals.
    m_userName = f(11);
    m_password = Decrypt(f(12));
    m_enablePassword = Decrypt(f(13));
    m_snmpRO = Decrypt(f(14));
    m_snmpRW = Decrypt(f(15));
    m_loginPrompt = Decrypt(f(16));
    m_passwordPrompt = Decrypt(f(17));
    m_enPasswordPrompt = Decrypt(f(18));
    m_privilegePrompt = Decrypt(f(19));
    m_nonPrivilegePrompt = Decrypt(f(20));
    m_manageIp = IpAddress(f(21));
    m_telnetPort = FileInt(f(22));
    m_monitorMethod = FileInt(f(25));
    m_sshPort = FileInt(f(26));
    m_hostName = Decrypt(f(28));
    m_type = FileInt(f(29));
    m_snmpPort = FileInt(f(31));
    if (m_snmpPort <= 0)
        m_snmpPort = 161;
    m_snmpV3.nValue1 = FileInt(f(32));
    m_snmpV3.nValue2 = FileInt(f(33));
    m_snmpV3.nValue3 = FileInt(f(34));
    Sorrel_Snmpv3::SetText(m_snmpV3.text1, Decrypt(f(35)));
    Sorrel_Snmpv3::SetText(m_snmpV3.text2, Decrypt(f(36)));
    Sorrel_Snmpv3::SetText(m_snmpV3.text3, Decrypt(f(37)));
    // The record may hold an id from an earlier load, so an empty field resets it explicitly.
    if (f(38).empty())
        m_driverId = OV128Guid(false);
    else
        m_driverId.ParserStr(f(38));
    m_enableUserName = f(39);
    m_enUserNamePrompt = f(40);
    m_cpuExpression = f(41);
    m_memoryExpression = f(42);
    // Must come after the CSV line has been read, as the stream then stands at the start of the
    // scripts.
    m_loginScripts.load(in);
    return true;
}

bool DeviceSetting::getDevicePropertyFromDeviceSettingFile(BasicDeviceProperty& property,
                                                           const std::string& path) {
    if (path.empty())
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string first;
    if (!ReadLine(in, first))
        return false;
    // Only the two layouts that carry the inventory fields: the current one keeps them elsewhere.
    if (first.rfind("version", 0) != 0)
        return false;
    const std::size_t comma = first.find(',');
    const std::string version = comma == std::string::npos ? std::string() : first.substr(comma + 1);
    const bool layout320 = version == "320";
    if (!layout320 && version != "233")
        return false;
    std::string data;
    if (!ReadLine(in, data))
        return false;
    std::vector<std::string> f;
    StlHelper::splitString(data, ",", f);
    // The last check before property is written to, so on every false return the caller's object
    // is unchanged.
    if (f.size() < 36)
        return false;
    // The two layouts share their positions and differ in encoding: 320 is deciphered, 233 only
    // unescaped.
    auto text = [&](int i) { return layout320 ? Decrypt(f[i]) : Unescape(f[i]); };
    property.vendor = text(8);
    property.model = text(9);
    property.managementIp = IpAddress(layout320 ? Decrypt(f[21]) : f[21]).textForm();
    property.deviceName = text(28);
    property.serialNumber = text(32);
    property.softwareVersion = text(33);
    property.contact = text(34);
    property.location = text(35);
    return true;
}

bool DeviceSetting::eraseUsernamePW(const char* path) {
    // Works on a fresh record, so load reads the file and no earlier credentials can mix in.
    DeviceSetting record;
    if (!record.load(path, false, false))
        return false;
    if (record.m_userName.empty())
        return true;
    record.m_userName.clear();
    record.m_password.clear();
    // Force is needed: load cleared the modified flag and clearing the strings directly does not
    // set it, so saveFile would otherwise return true without writing. Excluding credentials stays
    // off because that would drop the enable password as well. An older file comes out in layout
    // 410.
    return record.saveFile(path, false, true);
}
