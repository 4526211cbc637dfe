#pragma once

#include "core/storage/file_time.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class OVFileSystem;

// One data set as the catalogue lists it.
struct tagDataSetInfo {
    enum { kWorkspace = 2, kExternal = 3, kExternalNamed = 4 };

    int32_t nReserved = 0; // left 0 by every loader
    std::string strName;
    FILETIME ftCreated;
    FILETIME ftModified;
    // A workspace data set's bare folder name, an external one's path as registered.
    std::string strPath;
    int32_t nType = 0;
    int32_t nReserved2 = 0; // left 0 by every loader
};

// The data sets of one folder layout: the workspace data sets (the sub-folders of the layout's
// "DataSets/") and the external ones registered in its "External.dataset"; the three selections
// the layout works with (the data set in use, the current one, the baseline's); and the live-data
// folders and device files inside a data set.
//
// Device names reach the paths from collected data, so a path getter never leaves its data set:
// the configuration and table names are made file-safe, and the status family (status,
// interface, performance, ping, traceroute) refuses a name holding a separator, so no ".."
// component gets in. An empty data set gives empty texts and listings,
// never a look in the current folder. Folder getters create the folders they name, as the layout
// does.
//
// The owner is borrowed; copies share it. Used from one thread at a time.
class OVDataSet {
public:
    OVDataSet() = default;
    explicit OVDataSet(OVFileSystem* owner) : m_pOwner(owner) {}
    ~OVDataSet() { m_pOwner = nullptr; }
    OVDataSet(const OVDataSet&) = default;
    OVDataSet& operator=(const OVDataSet&) = default;

    // ---- selection ----

    // A null path gives the empty text.
    void SetDataSet(const char* path);
    // The named sub-folder of path, both created; empty for a null or empty path.
    void SetDataSet(const char* path, const char* name);
    const std::string& GetDataSet() const { return m_strDataSet; }
    // Creates the folder of a non-empty text.
    void SetCurrentDataSet(const char* path);
    void SetCurrentDataSet(const std::string& path);
    // The owner's default data set ("Local default/", created); not the current data set field.
    std::string GetCurrentDataSet() const;
    // Clears the recorded current selection in "OVDataSet.ini" and the current data set field.
    void EmptyCurrentDataSetSel();
    void SetBaselineDataSet(const std::string& path) { m_strBaselineDataSet = path; }
    std::string GetBaselineDataSet() const { return m_strBaselineDataSet; }

    // ---- catalogue; a null layout lists nothing and changes nothing ----

    // Paths, names (the path when unnamed) and types of the valid external entries, appended; the
    // size of the path list afterwards.
    static int LoadExternalDataSet(OVFileSystem* layout, std::vector<std::string>& paths,
                                   std::vector<std::string>& names, std::vector<int>& types);
    static int LoadExternalDataSet(OVFileSystem* layout, std::vector<tagDataSetInfo>& list);
    // With sort, the whole list (earlier records included) is put newest first, stable for equal
    // times.
    static int LoadWorkspaceDataSet(OVFileSystem* layout, std::vector<tagDataSetInfo>& list, bool sort);
    // False when the register cannot be written (true for a null layout). The path and the name
    // must fit on one line without "|".
    static bool AddExternalDataSet(OVFileSystem* layout, const std::string& path, const std::string& name,
                                   int unused);
    // Drops every entry of that path (ASCII case ignored) and every comment. False when the register
    // cannot be rewritten.
    static bool RemoveExternalDataSet(OVFileSystem* layout, const std::string& path);
    // The display name of a registered path, else the path itself; always true.
    static bool GetBriefDataSetName(OVFileSystem* layout, const std::string& path, std::string& name);
    // Every data set of the owner as new records the caller deletes: the workspace ones first, then
    // the external ones in file order. The list is emptied first, its records not deleted.
    int GetAllDataSets(std::vector<tagDataSetInfo*>& list, bool sort);
    // Drops the named external entries; when one is the default data set, the recorded current
    // selection is cleared too.
    void CleanMapDataFolder(OVFileSystem* layout);

    // ---- names and paths ----

    // The owner's data sets folder, else the current baseline's, else "".
    std::string GetDataSetsFolder() const;
    // A text holding a separator, or a colon but no "::", is a path (given a trailing separator);
    // anything else names a workspace data set.
    std::string GetDataSetPath(const std::string& text) const;
    bool IsDataSetExist(const std::string& text) const;
    // The workspace data set name of a path, else the path without its trailing separator.
    std::string GetDatasetName(const std::string& path) const;
    std::string GetDatasetName() const { return GetDatasetName(m_strDataSet); }
    bool IsCurrentBaseLineDataSet(const std::string& path) const;

    // ---- whole files: the text up to the first zero byte ----
    std::string GetFileContent(const std::string& path) const;
    // False, content unchanged, for a file that cannot be opened or is empty.
    bool GetFileContent(const std::string& path, std::string& content) const;

    // ---- live-data folders of the owner's default data set ----
    std::string GetCurrentLiveConfigFolder() const;
    std::string GetCurrentLiveStatusFolder() const;
    std::string GetCurrentLiveInterfaceFolder() const;
    std::string GetCurrentPerformanceDataFolder() const;
    std::string GetCurrentPingDataFolder() const;
    std::string GetCurrentTracerouteDataFolder() const;
    std::string GetCurrentShowCommandFolder() const;
    std::string GetCurrentRoutingTableFolder() const;
    std::string GetCurrentVirtualRoutingTableFolder() const;
    std::string GetCurrentMacTableFolder() const;
    std::string GetCurrentPortMapperFolder() const;
    std::string GetCurrentArpTableFolder() const;
    std::string GetCurrentCdpTableFolder() const;

    // ---- other live-data folders ----
    std::string GetBaselineRoutingTableFolder() const;
    std::string GetLiveShowCommandFolder(const std::string& dataSet) const;
    // Types 0 to 6 (see GetNamebyType); "" for any other.
    std::string GetSubLiveFolder(OVFileSystem* layout, const char* dataSet, int type) const;
    static const char* GetNamebyType(int type);

    // ---- one device's file. An int flag of 0, or a bool flag of true, gives the path only when the
    // file exists ----
    std::string GetLiveConfigFilePath(const std::string& dataSet, std::string device, int flag) const;
    std::string GetLiveConfigFilePath(std::string device) const;
    std::string GetLiveConfigFilePath2(std::string device, int flag) const;
    std::string GetCurDatasetLiveConfigFilePath(const std::string& device, int flag) const;
    std::string GetLiveStatusFilePath(const std::string& dataSet, std::string name, int flag) const;
    std::string GetLiveInterfaceFilePath(const std::string& dataSet, std::string name, int flag) const;
    std::string GetPerformanceDataFilePath(const std::string& dataSet, std::string name, int flag) const;
    std::string GetPingDataFilePath(const std::string& dataSet, std::string name, int flag) const;
    std::string GetTracerouteDataFilePath(const std::string& dataSet, std::string name, int flag) const;
    std::string GetLiveRoutingTablePath(const std::string& dataSet, std::string device, std::string vrf,
                                        bool flag) const;
    std::string GetLiveArpTablePath(const std::string& dataSet, std::string device, std::string vrf,
                                    bool flag) const;
    std::string GetLiveMacTablePath(const std::string& dataSet, std::string device, std::string vrf,
                                    bool flag) const;
    std::string GetVirtualRoutingTablePath(const std::string& dataSet, std::string device, std::string vrf,
                                           bool flag) const;
    std::string GetLiveRoutingTablePathByHost(std::string device, std::string vrf, bool flag) const;
    std::string GetVirtualRoutingTablePathByHost(std::string device, std::string vrf, bool flag) const;
    // These three make sure the default data set exists, then work on the current data set field.
    std::string GetCurDatasetLiveRoutingTablePath(std::string device, std::string vrf, bool flag) const;
    std::string GetCurDatasetLiveArpTablePath(std::string device, std::string vrf, bool flag) const;
    std::string GetCurDatasetLiveMacTablePath(std::string device, std::string vrf, bool flag) const;

    // ---- listings: full paths appended, in name order ----

    // The device's table files in folder ("device$...ext", the device named as the table paths escape
    // it, whose device part is the device, ASCII case ignored); the show-command listing keeps every
    // "device$*.txt".
    void GetAllRtPathOfDevice(const char* folder, const char* device, int unused,
                              std::vector<std::string>& paths) const;
    void GetAllCdpPathOfDevice(const char* folder, const char* device, int unused,
                               std::vector<std::string>& paths) const;
    void GetAllArpPathOfDevice(const char* folder, const char* device, int unused,
                               std::vector<std::string>& paths) const;
    void GetAllMacPathOfDevice(const char* folder, const char* device, int unused,
                               std::vector<std::string>& paths) const;
    void GetAllShowPathOfDevice(const char* folder, const char* device, int unused,
                                std::vector<std::string>& paths) const;
    // Every file of the devices in the data set in use, per type 0 to 6; other keys are left alone.
    void GetLiveFilesofDevice(OVFileSystem* layout, std::set<std::string>& devices,
                              std::map<int, std::vector<std::string>>& files) const;
    // Whether the routing folder of the data set exists once asked for (it is created).
    bool HasRoutingTable(const std::string& dataSet) const;
    bool HasRoutingTable() const { return HasRoutingTable(m_strDataSet); }

private:
    // One device's table file: the folder getter's folder of dataSet and the table name.
    static std::string TablePath(std::string (*folderOf)(const char*), const std::string& dataSet,
                                 const std::string& device, const char* table, const std::string& vrf,
                                 int dataType, bool existing);
    // A status-family file: the folder of dataSet, the name as it stands and the extension.
    static std::string NamedFilePath(std::string (*folderOf)(const char*), const std::string& dataSet,
                                     const std::string& name, const char* extension, int flag);
    static void ListTables(const char* folder, const char* device, const char* extension, bool parse,
                           std::vector<std::string>& paths);

    int32_t m_nReserved1 = 0;
    int32_t m_nReserved2 = 0;
    std::string m_strDataSet;
    std::string m_strCurrentDataSet;
    std::string m_strBaselineDataSet;
    OVFileSystem* m_pOwner = nullptr; // not owned
};
