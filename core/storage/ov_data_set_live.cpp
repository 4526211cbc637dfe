// The live-data folders and device files of OVDataSet.
#include "core/storage/host_name.h"
#include "core/storage/ov_data_set.h"
#include "core/storage/ov_file_system.h"
#include "core/storage/ov_rt_path.h"
#include "platform/os/dir_list.h"
#include "platform/os/path_resolve.h"

#include <iterator>

namespace {

using FolderGetter = std::string (*)(const char*);

// A row's position in kLiveKinds is its type number, shared by GetSubLiveFolder, GetNamebyType and
// the map keys that GetLiveFilesofDevice fills. Reordering the rows changes what callers get for a
// number.
struct LiveKind {
    const char* name;
    // Called through LiveFolderOf, which keeps an empty data set name away from it.
    FolderGetter folder;
    // The extension of the kind's listing; null where files are looked up by name.
    const char* listed;
};

// By type number.
const LiveKind kLiveKinds[] = {
    {"Configuration File(s)", &OVFileSystem::GetLiveConfigFolder, nullptr},
    {"Routing Table(s)", &OVFileSystem::GetLiveRoutingTableFolder, ".ort"},
    {"CDP Table(s)", &OVFileSystem::GetLiveCdpTableFolder, ".cdp"},
    {"ARP Table(s)", &OVFileSystem::GetLiveArpTableFolder, ".oat"},
    {"MAC Table(s)", &OVFileSystem::GetLiveMacTableFolder, ".omt"},
    {"Interface Info(s)", &OVFileSystem::GetLiveInterfaceFolder, nullptr},
    {"Show Command(s)", &OVFileSystem::GetLiveShowCommandDataFolder, ".txt"},
};
// Has to match the position of the ".txt" row above, counted from zero. GetLiveFilesofDevice uses
// it to switch off name parsing, so a row inserted before that one needs this number raised too.
constexpr int kShowCommandKind = 6;
// Taken from the table, so a new row widens the range checks and the loop over the kinds by
// itself.
constexpr int kLiveKindCount = static_cast<int>(std::size(kLiveKinds));

// Goes into the file name as the table part; the simulated tables use the other constant.
constexpr const char* kLiveTable = "default-live";
constexpr const char* kSimulatedTable = "default-simulation";

// A name used as it stands in a file name must stay one name: no separator, no zero byte.
bool LivePlainName(const std::string& name) {
    // The length 3 is needed because the literal holds a zero byte: without it the string would
    // end after the two separators, and a name with an embedded zero byte would pass.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// An empty result stands for "no such file". With existingOnly false the disk is not consulted and
// the path comes back as built, so it also serves for a file still to be written.
std::string LiveExistingOrEmpty(const std::string& path, bool existingOnly) {
    return !existingOnly || vexa::os::PathExists(path) ? path : std::string();
}

// An empty data set name gives an empty string and the getter is not called, so callers can test
// for empty before they append a file name.
std::string LiveFolderOf(FolderGetter folderOf, const std::string& dataSet) {
    return dataSet.empty() ? std::string() : folderOf(dataSet.c_str());
}

} // namespace

// ---- folders ----

std::string OVDataSet::GetCurrentLiveConfigFolder() const {
    // If GetCurrentDataSet returns an empty name the folder is empty too; the getters below that
    // pass its result behave the same way.
    return LiveFolderOf(&OVFileSystem::GetLiveConfigFolder, GetCurrentDataSet());
}

std::string OVDataSet::GetCurrentLiveStatusFolder() const {
    return LiveFolderOf(&OVFileSystem::GetLiveStatusFolder, GetCurrentDataSet());
}

std::string OVDataSet::GetCurrentLiveInterfaceFolder() const {
    return LiveFolderOf(&OVFileSystem::GetLiveInterfaceFolder, GetCurrentDataSet());
}

std::string OVDataSet::GetCurrentPerformanceDataFolder() const {
    return LiveFolderOf(&OVFileSystem::GetLivePerformanceDataFolder, GetCurrentDataSet());
}

std::string OVDataSet::GetCurrentPingDataFolder() const {
    return LiveFolderOf(&OVFileSystem::GetLivePingDataFolder, GetCurrentDataSet());
}

std::string OVDataSet::GetCurrentTracerouteDataFolder() const {
    return LiveFolderOf(&OVFileSystem::GetLiveTracerouteDataFolder, GetCurrentDataSet());
}

std::string OVDataSet::GetCurrentShowCommandFolder() const {
    return LiveFolderOf(&OVFileSystem::GetLiveShowCommandDataFolder, GetCurrentDataSet());
}

std::string OVDataSet::GetCurrentRoutingTableFolder() const {
    return LiveFolderOf(&OVFileSystem::GetLiveRoutingTableFolder, GetCurrentDataSet());
}

std::string OVDataSet::GetCurrentVirtualRoutingTableFolder() const {
    return LiveFolderOf(&OVFileSystem::GetVirtualRoutingTableFolder, GetCurrentDataSet());
}

std::string OVDataSet::GetCurrentMacTableFolder() const {
    return LiveFolderOf(&OVFileSystem::GetLiveMacTableFolder, GetCurrentDataSet());
}

std::string OVDataSet::GetCurrentPortMapperFolder() const {
    return LiveFolderOf(&OVFileSystem::GetLivePortMapperFolder, GetCurrentDataSet());
}

std::string OVDataSet::GetCurrentArpTableFolder() const {
    return LiveFolderOf(&OVFileSystem::GetLiveArpTableFolder, GetCurrentDataSet());
}

std::string OVDataSet::GetCurrentCdpTableFolder() const {
    return LiveFolderOf(&OVFileSystem::GetLiveCdpTableFolder, GetCurrentDataSet());
}

// Works on m_strBaselineDataSet, not on the current data set, so this folder can differ from the
// one GetCurrentRoutingTableFolder gives.
std::string OVDataSet::GetBaselineRoutingTableFolder() const {
    return LiveFolderOf(&OVFileSystem::GetLiveRoutingTableFolder, m_strBaselineDataSet);
}

std::string OVDataSet::GetLiveShowCommandFolder(const std::string& dataSet) const {
    return LiveFolderOf(&OVFileSystem::GetLiveShowCommandDataFolder, dataSet);
}

// The folder getters belong to no one layout, so every layout answers alike.
std::string OVDataSet::GetSubLiveFolder(OVFileSystem* /*layout*/, const char* dataSet, int type) const {
    // Valid types run from 0 to 6: both -1 and 7 leave here with an empty string, before the table
    // is indexed.
    if (type < 0 || type >= kLiveKindCount)
        return "";
    // A null name becomes "" first, because a std::string must not be built from a null pointer;
    // the folder is then empty.
    return LiveFolderOf(kLiveKinds[type].folder, dataSet ? dataSet : "");
}

// The result is never null: a number outside the table gives "". It points to a string literal, so
// the caller must not free it.
const char* OVDataSet::GetNamebyType(int type) {
    return type >= 0 && type < kLiveKindCount ? kLiveKinds[type].name : "";
}

// ---- one device's file ----

std::string OVDataSet::TablePath(FolderGetter folderOf, const std::string& dataSet, const std::string& device,
                                 const char* table, const std::string& vrf, int dataType, bool existing) {
    const std::string folder = LiveFolderOf(folderOf, dataSet);
    if (folder.empty())
        return "";
    // Here true demands a file on disk. The int flag of NamedFilePath runs the other way: there 0
    // demands it.
    return LiveExistingOrEmpty(folder + COVRTPath::GetRtbFileName(device, table, vrf, dataType), existing);
}

// The name enters the path unescaped, so one with a separator is refused: "r1" with ".ping" gives
// the folder plus "r1.ping", while "a/b" gives "" because it would lead into another folder. Flag
// 0 returns only an existing file; any other value returns the path regardless.
std::string OVDataSet::NamedFilePath(FolderGetter folderOf, const std::string& dataSet,
                                     const std::string& name, const char* extension, int flag) {
    if (dataSet.empty() || !LivePlainName(name))
        return "";
    return LiveExistingOrEmpty(folderOf(dataSet.c_str()) + name + extension, flag == 0);
}

// Unlike NamedFilePath, this sends the device name through TransformHostName instead of refusing
// separators, so the file name need not equal the device name. Flag 0 again means that a missing
// file gives "".
std::string OVDataSet::GetLiveConfigFilePath(const std::string& dataSet, std::string device, int flag) const {
    if (dataSet.empty())
        return "";
    const std::string folder = OVFileSystem::GetLiveConfigFolder(dataSet.c_str());
    return LiveExistingOrEmpty(folder + CHostName::TransformHostName(device.c_str()) + ".config", flag == 0);
}

// The fixed flag 0 makes the result empty unless the file exists; GetLiveFilesofDevice relies on
// that to skip devices without a configuration.
std::string OVDataSet::GetLiveConfigFilePath(std::string device) const {
    return GetLiveConfigFilePath(m_strDataSet, std::move(device), 0);
}

std::string OVDataSet::GetLiveConfigFilePath2(std::string device, int flag) const {
    return GetLiveConfigFilePath(m_strDataSet, std::move(device), flag);
}

std::string OVDataSet::GetCurDatasetLiveConfigFilePath(const std::string& device, int flag) const {
    // The result is dropped, so the call matters only for its effect on the object, and it has to
    // stay ahead of the read of m_strCurrentDataSet.
    GetCurrentDataSet();
    return GetLiveConfigFilePath(m_strCurrentDataSet, device, flag);
}

std::string OVDataSet::GetLiveStatusFilePath(const std::string& dataSet, std::string name, int flag) const {
    return NamedFilePath(&OVFileSystem::GetLiveStatusFolder, dataSet, name, ".status", flag);
}

std::string OVDataSet::GetLiveInterfaceFilePath(const std::string& dataSet, std::string name,
                                                int flag) const {
    return NamedFilePath(&OVFileSystem::GetLiveInterfaceFolder, dataSet, name, ".inte", flag);
}

std::string OVDataSet::GetPerformanceDataFilePath(const std::string& dataSet, std::string name,
                                                  int flag) const {
    return NamedFilePath(&OVFileSystem::GetLivePerformanceDataFolder, dataSet, name, ".perf", flag);
}

std::string OVDataSet::GetPingDataFilePath(const std::string& dataSet, std::string name, int flag) const {
    return NamedFilePath(&OVFileSystem::GetLivePingDataFolder, dataSet, name, ".ping", flag);
}

std::string OVDataSet::GetTracerouteDataFilePath(const std::string& dataSet, std::string name,
                                                 int flag) const {
    return NamedFilePath(&OVFileSystem::GetLiveTracerouteDataFolder, dataSet, name, ".trace", flag);
}

std::string OVDataSet::GetLiveRoutingTablePath(const std::string& dataSet, std::string device,
                                               std::string vrf, bool flag) const {
    return TablePath(&OVFileSystem::GetLiveRoutingTableFolder, dataSet, device, kLiveTable, vrf, 1, flag);
}

std::string OVDataSet::GetLiveArpTablePath(const std::string& dataSet, std::string device, std::string vrf,
                                           bool flag) const {
    // The 4 is the data type for GetRtbFileName, not a row of kLiveKinds, where ARP tables are row
    // 3. MAC tables likewise use 8 here and row 4 there, so the two numberings must not be mixed.
    return TablePath(&OVFileSystem::GetLiveArpTableFolder, dataSet, device, kLiveTable, vrf, 4, flag);
}

std::string OVDataSet::GetLiveMacTablePath(const std::string& dataSet, std::string device, std::string vrf,
                                           bool flag) const {
    return TablePath(&OVFileSystem::GetLiveMacTableFolder, dataSet, device, kLiveTable, vrf, 8, flag);
}

std::string OVDataSet::GetVirtualRoutingTablePath(const std::string& dataSet, std::string device,
                                                  std::string vrf, bool flag) const {
    // Shares data type 1 with the live routing table; only the folder and the table name keep the
    // two apart.
    return TablePath(&OVFileSystem::GetVirtualRoutingTableFolder, dataSet, device, kSimulatedTable, vrf, 1,
                     flag);
}

std::string OVDataSet::GetLiveRoutingTablePathByHost(std::string device, std::string vrf, bool flag) const {
    return GetLiveRoutingTablePath(m_strDataSet, std::move(device), std::move(vrf), flag);
}

std::string OVDataSet::GetVirtualRoutingTablePathByHost(std::string device, std::string vrf,
                                                        bool flag) const {
    return GetVirtualRoutingTablePath(m_strDataSet, std::move(device), std::move(vrf), flag);
}

std::string OVDataSet::GetCurDatasetLiveRoutingTablePath(std::string device, std::string vrf,
                                                         bool flag) const {
    // Called before the member is read, as in GetCurDatasetLiveConfigFilePath; the ARP and MAC
    // variants below keep the same order.
    GetCurrentDataSet();
    return GetLiveRoutingTablePath(m_strCurrentDataSet, std::move(device), std::move(vrf), flag);
}

std::string OVDataSet::GetCurDatasetLiveArpTablePath(std::string device, std::string vrf, bool flag) const {
    GetCurrentDataSet();
    return GetLiveArpTablePath(m_strCurrentDataSet, std::move(device), std::move(vrf), flag);
}

std::string OVDataSet::GetCurDatasetLiveMacTablePath(std::string device, std::string vrf, bool flag) const {
    GetCurrentDataSet();
    return GetLiveMacTablePath(m_strCurrentDataSet, std::move(device), std::move(vrf), flag);
}

// ---- listings ----

void OVDataSet::ListTables(const char* folder, const char* device, const char* extension, bool parse,
                           std::vector<std::string>& paths) {
    // Nothing is added for a missing folder or device, and paths keeps what it already held.
    if (!folder || !*folder || !device)
        return;
    // The separator is completed once because base serves both as the folder to list and as the
    // prefix of each path returned.
    std::string base = folder;
    if (base.back() != '/' && base.back() != '\\')
        base += '/';
    // The name as the table paths write it: its escapes hold no wildcard and no separator.
    const std::string pattern = COVRTPath::ToFileName(device) + "$*" + extension;
    for (const vexa::os::DirEntry& entry :
         vexa::os::ListDirectory(base, pattern, vexa::os::ListFilter::Files)) {
        // The pattern is only a first filter. For parsed kinds the file name must also split into
        // its parts and name this device as owner, ignoring case; otherwise the entry is skipped.
        if (parse) {
            std::string owner, table, vrf;
            if (!COVRTPath::ParseRtbFileName(entry.name.c_str(), owner, table, vrf) ||
                !vexa::os::EqualNoCase(owner, device))
                continue;
        }
        paths.push_back(base + entry.name);
    }
}

// The unnamed int has no effect, here and in the sibling listings below. Results are appended, so
// a caller can collect several devices in one vector.
void OVDataSet::GetAllRtPathOfDevice(const char* folder, const char* device, int,
                                     std::vector<std::string>& paths) const {
    ListTables(folder, device, ".ort", true, paths);
}

void OVDataSet::GetAllCdpPathOfDevice(const char* folder, const char* device, int,
                                      std::vector<std::string>& paths) const {
    ListTables(folder, device, ".cdp", true, paths);
}

void OVDataSet::GetAllArpPathOfDevice(const char* folder, const char* device, int,
                                      std::vector<std::string>& paths) const {
    ListTables(folder, device, ".oat", true, paths);
}

void OVDataSet::GetAllMacPathOfDevice(const char* folder, const char* device, int,
                                      std::vector<std::string>& paths) const {
    ListTables(folder, device, ".omt", true, paths);
}

// Passes false for parse, so a match with the pattern is enough and the owner is not compared.
void OVDataSet::GetAllShowPathOfDevice(const char* folder, const char* device, int,
                                       std::vector<std::string>& paths) const {
    ListTables(folder, device, ".txt", false, paths);
}

// Fills one list per type number for the devices given, all from m_strDataSet. The device set is
// only read, although it is passed as a non-const reference.
void OVDataSet::GetLiveFilesofDevice(OVFileSystem* /*layout*/, std::set<std::string>& devices,
                                     std::map<int, std::vector<std::string>>& files) const {
    for (int kind = 0; kind < kLiveKindCount; ++kind) {
        std::vector<std::string> list;
        // Asked once per kind, outside the device loop. For an empty m_strDataSet it is empty,
        // ListTables returns at once and the text file test fails, so each kind ends with an empty
        // list.
        const std::string folder = LiveFolderOf(kLiveKinds[kind].folder, m_strDataSet);
        for (const std::string& device : devices) {
            // Configurations are found by transformed host name, and the continue also keeps them
            // out of the text file step below.
            if (kind == 0) {
                if (std::string path = GetLiveConfigFilePath(device); !path.empty())
                    list.push_back(std::move(path));
                continue;
            }
            // A null extension can only mean the interface row here, since row 0 has already left
            // the loop body. That is why the else branch may call the interface lookup directly;
            // another row without an extension would need its own branch.
            if (const char* extension = kLiveKinds[kind].listed) {
                // Show command files are taken without parsing. A device's own "r1.txt" does not
                // match "r1$*.txt", so the step below does not list it a second time.
                ListTables(folder.c_str(), device.c_str(), extension, kind != kShowCommandKind, list);
            } else if (std::string path = GetLiveInterfaceFilePath(m_strDataSet, device, 0); !path.empty()) {
                list.push_back(std::move(path));
            }
            // The device's own text file beside its tables.
            if (!folder.empty() && LivePlainName(device) && vexa::os::PathExists(folder + device + ".txt"))
                list.push_back(folder + device + ".txt");
        }
        // Assigned even when nothing was found, so keys 0 to 6 exist afterwards. A list already
        // stored under one of them is replaced, not extended.
        files[kind] = std::move(list);
    }
}

// An empty data set name answers false without a look at the disk. Otherwise the test is on the
// folder's path; no table file is opened.
bool OVDataSet::HasRoutingTable(const std::string& dataSet) const {
    const std::string folder = LiveFolderOf(&OVFileSystem::GetLiveRoutingTableFolder, dataSet);
    return !folder.empty() && vexa::os::PathExists(folder);
}
