/*
 * Turns a host and table name into a file path under one data folder, and turns the files found
 * there back into CTableItem records. The folder getters create their sub-folder on demand; path
 * requests go on to FilePath, and listings go to the name index that FilePath also uses. An object
 * of type kBaselineLiveConfig takes its configuration files from the current baseline instead of
 * its own path. With an empty path the sub-folder getters give "", which FilePath answers with ""
 * and the listings with false.
 */
#include "networkmodel/datafolder/ov_data_folder.h"

#include "core/base/file_helper.h"
#include "core/db/curr_baseline_info.h"
#include "core/runtime/ov_time.h"
#include "core/storage/ov_file_system.h"
#include "core/storage/ov_rt_path.h"
#include "core/text/stl_helper.h"
#include "networkmodel/tables/table_file.h"
#include "platform/os/path_resolve.h"

#include <sys/stat.h>

namespace {

// Table kinds, as COVRTPath numbers them.
enum Kind {
    // Used for the raw form of every table kind that has one, so the folder and not this value
    // tells a raw ARP file from a raw MAC file.
    kRaw = 0,
    kRoute = 1,
    kSimRoute = 2,
    kArp = 4,
    kMac = 8,
    kCdp = 32,
    kStp = 64,
    kNetFlow = 128,
    kTopTalker = 256
};

std::string WithSlash(std::string path) {
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // An empty path stays empty; a slash added to it would name the root. "D:\lab" becomes
    // "D:/lab/".
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder as it exists on disk (any case), created one level deep when there is none.
std::string EnsureFolder(const std::string& path) {
    if (IsFolder(path))
        return path;
    std::string resolved = WithSlash(vexa::os::ResolvePath(path));
    // mkdir makes one level, so with a missing parent no folder appears; the path is returned all
    // the same and lookups in it find no file.
    if (!IsFolder(resolved))
        ::mkdir(resolved.c_str(), 0777);
    return resolved;
}

int64_t FileSeconds(const std::string& path) {
    struct stat st {};
    // A file that has gone since it was listed gets second 0, so its item stays in the list with
    // that time.
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_mtime) : 0;
}

double FileOleTime(const std::string& path) {
    return TimerHelper::MFCTime2Double(CTime(FileSeconds(path)));
}

} // namespace

OVDataFolder::OVDataFolder(const std::string& path) {
    // No folder is made for an empty path, and m_strPath stays empty, which the other methods test
    // for.
    if (path.empty())
        return;
    m_strPath = EnsureFolder(WithSlash(path));
}

// The name index is left out: the copy starts with an empty one and reads the folders itself.
OVDataFolder::OVDataFolder(const OVDataFolder& other)
    : IDataFolder(other), m_strName(other.m_strName), m_nType(other.m_nType), m_strPath(other.m_strPath),
      m_nUsing(other.m_nUsing) {}

OVDataFolder& OVDataFolder::operator=(const OVDataFolder& other) {
    if (this != &other) {
        m_strName = other.m_strName;
        m_nType = other.m_nType;
        m_strPath = other.m_strPath;
        m_nUsing = other.m_nUsing;
        m_index.Clear();
    }
    return *this;
}

// ---- identity ----

double OVDataFolder::GetModifyTime() const {
    double time = 0.0;
    if (m_strPath.empty() || !FileHelper::GetFileModifyTime(m_strPath, &time))
        return 0.0;
    return time;
}

bool OVDataFolder::IsLocalType() const {
    return m_nType == 0 || m_nType == 1 || m_nType == 2 || m_nType == 5;
}

bool OVDataFolder::IsInDataFolder(const std::string& path) const {
    if (path.empty())
        return false;
    // Both sides end in a slash, so "/data/ab" is not taken to lie in "/data/a": "/data/ab/" does
    // not start with "/data/a/". The folder itself counts as inside.
    const std::string probe = WithSlash(path);
    if (!m_strPath.empty() && StlHelper::findIgnoreCase(probe, m_strPath, 0) == 0)
        return true;
    // The configuration files of this type lie in the baseline's folder, which m_strPath need not
    // contain, so that folder counts too. Without a baseline the answer is false.
    if (m_nType != kBaselineLiveConfig)
        return false;
    OVFileSystem* baseline = GetCurrBaselineFileSystem();
    const std::string config = baseline ? WithSlash(baseline->GetConfigFileFolder()) : std::string();
    return !config.empty() && StlHelper::findIgnoreCase(probe, config, 0) == 0;
}

// The message is written only on failure, so a caller must look at the result and not at the text.
// The empty check comes first because front and back need at least one character.
bool OVDataFolder::CheckIsValidName(const std::string& name, std::string& message) {
    if (name.empty()) {
        message = "A DataFolder name cannot be empty.";
        return false;
    }
    if (name.front() == '.') {
        message = "A DataFolder name cannot begin with a dot.";
        return false;
    }
    if (name.back() == '.') {
        message = "A DataFolder name cannot end with a dot.";
        return false;
    }
    for (char c : name) {
        // Slashes and backslashes are not in the list, so a name cannot span folders; bytes of
        // letters outside ASCII are refused too.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == ':' || c == '.' || c == ' ';
        if (!ok) {
            message =
                "A DataFolder name can only contain letters, numbers, underscores, hyphens, colons, dots, "
                "white-spaces.";
            return false;
        }
    }
    return true;
}

// ---- sub-folders ----

std::string OVDataFolder::GetDataSetSubFolder(const std::string& name) {
    if (m_strPath.empty())
        return {};
    // Asking is enough to create the sub-folder, so a mere lookup or listing can leave an empty
    // one behind.
    return EnsureFolder(m_strPath + name + "/");
}

std::string OVDataFolder::GetLiveConfigFolder() {
    if (m_nType != kBaselineLiveConfig)
        return GetDataSetSubFolder("LiveConfig");
    // The baseline's folder is used as it is and not created here; the result is "" when there is
    // no current baseline.
    OVFileSystem* baseline = GetCurrBaselineFileSystem();
    return baseline ? WithSlash(baseline->GetConfigFileFolder()) : std::string();
}

std::string OVDataFolder::GetInterfaceInfoFolder() {
    return GetDataSetSubFolder("LiveInterface");
}
std::string OVDataFolder::GetRouteTableFolder() {
    return GetDataSetSubFolder("LiveRouteTable");
}
std::string OVDataFolder::GetSimulatedRTFolder() {
    return GetDataSetSubFolder("SimulatedRouteTable");
}
std::string OVDataFolder::GetMacTableFolder() {
    return GetDataSetSubFolder("LiveMacTable");
}
std::string OVDataFolder::GetArpTableFolder() {
    return GetDataSetSubFolder("LiveArpTable");
}
std::string OVDataFolder::GetCdpTableFolder() {
    return GetDataSetSubFolder("LiveCdpTable");
}
std::string OVDataFolder::GetStpTableFolder() {
    return GetDataSetSubFolder("LiveStpTable");
}
std::string OVDataFolder::GetShowCommandFolder() {
    return GetDataSetSubFolder("ShowCommand");
}
std::string OVDataFolder::GetNetFlowFolder() {
    return GetDataSetSubFolder("NetFlow");
}
std::string OVDataFolder::GetTopTalkerFolder() {
    return GetDataSetSubFolder("TopTalker");
}
std::string OVDataFolder::GetBgpNbrFolder() {
    return GetDataSetSubFolder("LiveBGPAdRouteTable");
}

// ---- file paths ----

std::string OVDataFolder::FilePath(const std::string& folder, const std::string& fileName, bool check) {
    // An empty folder would make the name relative to the working directory.
    if (folder.empty() || fileName.empty())
        return {};
    const std::string exact = folder + fileName;
    if (IsFile(exact))
        return exact;
    // A file spelt in another case is returned with check on or off, so a caller about to write
    // "R1.config" gets the existing "r1.config" and does not add a second file beside it.
    const std::string found = m_index.FindNoCase(folder, fileName);
    if (!found.empty())
        return folder + found;
    return check ? std::string() : exact;
}

std::string OVDataFolder::TablePath(const std::string& folder, const std::string& host,
                                    const std::string& qualifier, const std::string& name, int kind,
                                    bool check) {
    // GetRtbFileName takes the name before the qualifier, the other way round from this method;
    // both are strings, so a swap would still compile.
    return FilePath(folder, COVRTPath::GetRtbFileName(host, name, qualifier, kind), check);
}

std::string OVDataFolder::GetConfigFilePath(const std::string& host, bool check) {
    // The host is turned into its file name form here; GetAllConfigFiles turns it back with
    // FromFileName.
    return FilePath(GetLiveConfigFolder(), COVRTPath::ToFileName(host) + ".config", check);
}

std::string OVDataFolder::GetInterfaceInfoFilePath(const std::string& host, bool check, bool textForm) {
    return FilePath(GetInterfaceInfoFolder(), COVRTPath::ToFileName(host) + (textForm ? ".txt" : ".inte"),
                    check);
}

std::string OVDataFolder::GetRouteTableFilePath(const std::string& host, std::string qualifier,
                                                const std::string& name, bool check, bool raw) {
    return TablePath(GetRouteTableFolder(), host, qualifier, name, raw ? kRaw : kRoute, check);
}

std::string OVDataFolder::GetSimulatedRTFilePath(const std::string& host, std::string qualifier,
                                                 const std::string& name, bool check) {
    return TablePath(GetSimulatedRTFolder(), host, qualifier, name, kSimRoute, check);
}

std::string OVDataFolder::GetArpTableFilePath(const std::string& host, std::string qualifier,
                                              const std::string& name, bool check, bool raw) {
    return TablePath(GetArpTableFolder(), host, qualifier, name, raw ? kRaw : kArp, check);
}

std::string OVDataFolder::GetMacTableFilePath(const std::string& host, const std::string& name, bool check,
                                              bool raw) {
    // MAC tables are asked for without a qualifier, so an empty one is passed on; the CDP, STP,
    // NetFlow and top talker paths do the same.
    return TablePath(GetMacTableFolder(), host, "", name, raw ? kRaw : kMac, check);
}

std::string OVDataFolder::GetCdpTableFilePath(const std::string& host, const std::string& name, bool check,
                                              bool raw) {
    return TablePath(GetCdpTableFolder(), host, "", name, raw ? kRaw : kCdp, check);
}

std::string OVDataFolder::GetStpTableFilePath(const std::string& host, const std::string& name, bool check,
                                              bool raw) {
    return TablePath(GetStpTableFolder(), host, "", name, raw ? kRaw : kStp, check);
}

std::string OVDataFolder::GetNetFlowFilePath(const std::string& host, const std::string& name, bool check,
                                             bool raw) {
    return TablePath(GetNetFlowFolder(), host, "", name, raw ? kRaw : kNetFlow, check);
}

std::string OVDataFolder::GetTopTalkerFilePath(const std::string& host, const std::string& name, bool check,
                                               bool raw) {
    return TablePath(GetTopTalkerFolder(), host, "", name, raw ? kRaw : kTopTalker, check);
}

std::string OVDataFolder::GetBgpNbrTableFilePath(const std::string& host, std::string qualifier,
                                                 const std::string& name, bool check, bool raw) {
    // Shares kRoute with the route tables; the separate folder keeps the two apart.
    return TablePath(GetBgpNbrFolder(), host, qualifier, name, raw ? kRaw : kRoute, check);
}

// ---- listings ----

bool OVDataFolder::GetTableItemByDir(const std::string& host, const std::string& folder,
                                     const std::string& pattern, std::vector<CTableItem>& items, int kind,
                                     const std::string& filter) {
    if (folder.empty())
        return false;
    // Filled apart from items, so when no name matches the pattern the caller's list stays as it
    // was.
    std::vector<CTableItem> found;
    bool any = m_index.ForEachMatch(folder, pattern, [&](const std::string& fileName) {
        // Hidden files are left out of a whole-folder listing; a host's own pattern names only its files,
        // and a host's file name may begin with a dot (".core", "../x").
        if (host.empty() && fileName.front() == '.')
            return;
        std::string device, name, qualifier;
        if (!COVRTPath::ParseRtbFileName(fileName.c_str(), device, name, qualifier))
            return;
        // The pattern is matched against the whole file name, so filter "core" also lets through a
        // file of R1 whose table name contains "core". Looking in the device part drops it.
        if (!filter.empty() && StlHelper::findIgnoreCase(device, filter, 0) == std::string::npos)
            return;
        CTableItem item;
        // The item points back at this object, so the pointer must not be used after the object is
        // gone.
        item.m_pFolder = this;
        item.m_strDevice = host.empty() ? device : host;
        if (item.m_strDevice.empty())
            return;
        item.m_strName = name;
        item.m_strQualifier = qualifier;
        item.m_dTime = FileOleTime(folder + fileName);
        item.m_nKind = kind;
        found.push_back(std::move(item));
    });
    if (!any)
        return false;
    // Reaching this point means that some name matched the pattern; the list can still be empty
    // when the steps above passed over each one.
    items = std::move(found);
    return true;
}

bool OVDataFolder::ListTables(const std::string& folder, const std::string& host, int kind,
                              std::vector<CTableItem>& items) {
    // The "$" closes the host part: "R1$*" does not match the files of R10, which begin with
    // "R10$".
    return GetTableItemByDir(host, folder, COVRTPath::ToFileName(host) + "$*" + COVRTPath::GetFileExt(kind),
                             items, kind, "");
}

bool OVDataFolder::ListAllTables(const std::string& folder, int kind, const std::string& filter,
                                 std::vector<CTableItem>& items) {
    const std::string ext = COVRTPath::GetFileExt(kind);
    // The empty host marks a whole-folder listing: devices come from the file names and hidden
    // files are left out. Filter "core" gives "*core*" plus the extension.
    return GetTableItemByDir("", folder, filter.empty() ? "*" + ext : "*" + filter + "*" + ext, items, kind,
                             filter);
}

bool OVDataFolder::GetRoutingTableNames(const std::string& host, std::vector<CTableItem>& items) {
    return ListTables(GetRouteTableFolder(), host, kRoute, items);
}
bool OVDataFolder::GetSimulatedRTNames(const std::string& host, std::vector<CTableItem>& items) {
    return ListTables(GetSimulatedRTFolder(), host, kSimRoute, items);
}
bool OVDataFolder::GetArpTableNames(const std::string& host, std::vector<CTableItem>& items) {
    return ListTables(GetArpTableFolder(), host, kArp, items);
}
bool OVDataFolder::GetMacTableNames(const std::string& host, std::vector<CTableItem>& items) {
    return ListTables(GetMacTableFolder(), host, kMac, items);
}
bool OVDataFolder::GetCdpTableNames(const std::string& host, std::vector<CTableItem>& items) {
    return ListTables(GetCdpTableFolder(), host, kCdp, items);
}
bool OVDataFolder::GetStpTableNames(const std::string& host, std::vector<CTableItem>& items) {
    return ListTables(GetStpTableFolder(), host, kStp, items);
}

bool OVDataFolder::GetAllRouteTables(std::vector<CTableItem>& items, const std::string& filter) {
    return ListAllTables(GetRouteTableFolder(), kRoute, filter, items);
}
bool OVDataFolder::GetAllArpTables(std::vector<CTableItem>& items, const std::string& filter) {
    return ListAllTables(GetArpTableFolder(), kArp, filter, items);
}
bool OVDataFolder::GetAllMacTables(std::vector<CTableItem>& items, const std::string& filter) {
    return ListAllTables(GetMacTableFolder(), kMac, filter, items);
}
bool OVDataFolder::GetAllCdpTables(std::vector<CTableItem>& items, const std::string& filter) {
    return ListAllTables(GetCdpTableFolder(), kCdp, filter, items);
}
bool OVDataFolder::GetAllStpTables(std::vector<CTableItem>& items, const std::string& filter) {
    return ListAllTables(GetStpTableFolder(), kStp, filter, items);
}

bool OVDataFolder::GetAllConfigFiles(std::vector<CTableItem>& items, const std::string& filter) {
    const std::string folder = GetLiveConfigFolder();
    if (folder.empty())
        return false;
    std::vector<CTableItem> found;
    // Filter text can match just in the part before ".config", so there is no second test as in
    // GetTableItemByDir.
    bool any = m_index.ForEachMatch(folder, filter.empty() ? "*.config" : "*" + filter + "*.config",
                                    [&](const std::string& fileName) {
                                        std::size_t dot = fileName.rfind('.');
                                        if (fileName.front() == '.' || dot == std::string::npos || dot == 0)
                                            return;
                                        CTableItem item;
                                        item.m_pFolder = this;
                                        // Cut at the last dot, so "sw.lab.config" gives "sw.lab"
                                        // as the device's file name form.
                                        item.m_strDevice = COVRTPath::FromFileName(fileName.substr(0, dot));
                                        item.m_dTime = FileOleTime(folder + fileName);
                                        found.push_back(std::move(item));
                                    });
    if (!any)
        return false;
    items = std::move(found);
    return true;
}
