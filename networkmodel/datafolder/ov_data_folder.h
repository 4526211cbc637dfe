#pragma once

#include "networkmodel/datafolder/data_folder.h"
#include "networkmodel/datafolder/folder_name_index.h"
#include "networkmodel/datafolder/table_item.h"

#include <functional>
#include <istream>
#include <string>
#include <vector>

class ArpTable;
class CDPTable;
class MacTable;
class RoutingTable;
class STPTable;

// One folder of data collected from network devices at one time: per device a configuration, an
// interface list, route, ARP, MAC, CDP and spanning-tree tables, NetFlow and top-talker data, BGP
// advertised routes and show-command output, each kind in a sub-folder of its own under a name made
// from the host name and the table's qualifier and name (COVRTPath).
//
// Nothing is kept in memory but the folder's identity and a name index of the sub-folders already
// listed; every operation goes to the disk. Data folders are often written on Windows, so files are
// found without regard to case; every write replaces its file through a temporary one, so a failed
// write keeps the old file. An object made with an empty path finds and creates nothing.
class OVDataFolder : public IDataFolder {
public:
    enum DataFolderType { kLocal = 0, kBaselineLiveConfig = 4 };

    explicit OVDataFolder(const std::string& path);
    OVDataFolder(const OVDataFolder& other);
    OVDataFolder& operator=(const OVDataFolder& other);
    virtual ~OVDataFolder() = default;

    // ---- identity ----
    virtual std::string GetName() const { return m_strName; }
    // The folder's last modification as an automation date; 0.0 when it cannot be read.
    virtual double GetModifyTime() const;
    virtual std::string GetDisplayName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    // Ends in "/"; "" for an object made with an empty path.
    const std::string& GetDataFolderPath() const { return m_strPath; }
    int GetFolderType() const { return m_nType; }
    void SetFolderType(int type) { m_nType = type; }
    bool IsLocalType() const;
    void IncUsingInThread() {}
    void DecUsingInThread() {}
    bool IsUsingInThread() const { return m_nUsing != 0; }
    // Whether path lies in this folder (or, for the current baseline's live configuration, in that
    // configuration folder), compared without regard to case.
    bool IsInDataFolder(const std::string& path) const;
    // False with the reason in message for a name a data folder cannot have.
    static bool CheckIsValidName(const std::string& name, std::string& message);

    // ---- listings: false, items untouched, when nothing matches; else items are replaced ----
    virtual bool GetRoutingTableNames(const std::string& host, std::vector<CTableItem>& items);
    virtual bool GetMacTableNames(const std::string& host, std::vector<CTableItem>& items);
    virtual bool GetArpTableNames(const std::string& host, std::vector<CTableItem>& items);
    virtual bool GetCdpTableNames(const std::string& host, std::vector<CTableItem>& items);
    virtual bool GetStpTableNames(const std::string& host, std::vector<CTableItem>& items);
    virtual bool GetSimulatedRTNames(const std::string& host, std::vector<CTableItem>& items);
    // The filter, when given, must occur in the name (and, for tables, in the host name ignoring case).
    virtual bool GetAllConfigFiles(std::vector<CTableItem>& items, const std::string& filter);
    virtual bool GetAllRouteTables(std::vector<CTableItem>& items, const std::string& filter);
    virtual bool GetAllArpTables(std::vector<CTableItem>& items, const std::string& filter);
    virtual bool GetAllMacTables(std::vector<CTableItem>& items, const std::string& filter);
    virtual bool GetAllCdpTables(std::vector<CTableItem>& items, const std::string& filter);
    virtual bool GetAllStpTables(std::vector<CTableItem>& items, const std::string& filter);

    // ---- file paths ----
    std::string GetConfigFilePath(const std::string& host, bool check) override;
    std::string GetInterfaceInfoFilePath(const std::string& host, bool check, bool textForm) override;
    std::string GetRouteTableFilePath(const std::string& host, std::string qualifier, const std::string& name,
                                      bool check, bool raw) override;
    std::string GetMacTableFilePath(const std::string& host, const std::string& name, bool check,
                                    bool raw) override;
    std::string GetArpTableFilePath(const std::string& host, std::string qualifier, const std::string& name,
                                    bool check, bool raw) override;
    std::string GetCdpTableFilePath(const std::string& host, const std::string& name, bool check,
                                    bool raw) override;
    std::string GetStpTableFilePath(const std::string& host, const std::string& name, bool check,
                                    bool raw) override;
    virtual std::string GetSimulatedRTFilePath(const std::string& host, std::string qualifier,
                                               const std::string& name, bool check);
    virtual std::string GetNetFlowFilePath(const std::string& host, const std::string& name, bool check,
                                           bool raw);
    virtual std::string GetTopTalkerFilePath(const std::string& host, const std::string& name, bool check,
                                             bool raw);
    virtual std::string GetBgpNbrTableFilePath(const std::string& host, std::string qualifier,
                                               const std::string& name, bool check, bool raw);

    // ---- show commands ----
    virtual bool GetShowCommandOfDevice(const std::string& host, std::vector<CTableItem>& items);
    virtual bool GetAllShowCommand(std::vector<CTableItem>& items, const std::string& filter);
    // A listed entry without a qualifier of its own carries the file time, so with check the name
    // without qualifier is tried next.
    virtual std::string GetShowCommandFilePath(const CTableItem& item, bool check);
    virtual bool SetShowCommand_Orgl(const CTableItem& item, const std::string& text);

    // ---- sub-folders, created when missing ----
    std::string GetShowCommandFolder() override;
    std::string GetSimulatedRTFolder();

    // ---- tables: parsed loads empty the table and fail when its file is missing ----
    bool GetRoutingTable_Self(const std::string& host, std::string qualifier, const std::string& name,
                              RoutingTable& table);
    bool GetRoutingTable_Sim(const std::string& host, std::string qualifier, const std::string& name,
                             RoutingTable& table);
    bool GetBgpNbrTable_Self(const std::string& host, std::string qualifier, const std::string& name,
                             RoutingTable& table) override;
    bool SetRoutingTable_Self(const std::string& host, std::string qualifier, const std::string& name,
                              RoutingTable& table) override;
    bool GetArpTable_Self(const std::string& host, std::string qualifier, const std::string& name,
                          ArpTable& table);
    bool GetMacTable_Self(const std::string& host, const std::string& name, MacTable& table);
    bool GetCdpTable_Self(const std::string& host, const std::string& name, CDPTable& table);
    bool GetStpTable_Self(const std::string& host, const std::string& name, STPTable& table);

    // Raw command text as collected.
    bool GetRoutingTable_Orgl(const std::string& host, std::string qualifier, const std::string& name,
                              std::string& text);
    bool GetArpTable_Orgl(const std::string& host, std::string qualifier, const std::string& name,
                          std::string& text);
    bool GetMacTable_Orgl(const std::string& host, const std::string& name, std::string& text);
    bool GetCdpTable_Orgl(const std::string& host, const std::string& name, std::string& text);
    bool GetStpTable_Orgl(const std::string& host, const std::string& name, std::string& text);
    bool GetConfigfile(const std::string& host, std::string& text);
    bool SetConfigFile(const std::string& host, const std::string& text);

    // Imports collected text into the table's file: keepRaw also stores the text as it came. False,
    // without writing the table, when the text does not import; else the save's result.
    bool SetRoutingTable_Orgl(const std::string& host, int hint, std::string qualifier,
                              const std::string& name, const std::string& text, bool keepRaw);
    bool SetArpTable_Orgl(const std::string& host, std::string qualifier, int hint, const std::string& name,
                          const std::string& text, bool keepRaw);
    bool SetMacTable_Orgl(const std::string& host, int hint, const std::string& name, const std::string& text,
                          bool keepRaw);
    bool SetCdpTable_Orgl(const std::string& host, int hint, const std::string& name, const std::string& text,
                          bool keepRaw);
    bool SetStpTable_Orgl(const std::string& host, int hint, const std::string& name, const std::string& text,
                          bool keepRaw);

    // Copies the source's files of the hosts (or, from a local source with wholeFolder, the whole
    // folder without replacing files already here). False when this folder is not local.
    bool ImportFromDataFolder(OVDataFolder* source, const std::vector<std::string>& hosts, bool wholeFolder);

protected:
    std::string GetLiveConfigFolder();
    std::string GetInterfaceInfoFolder();
    std::string GetRouteTableFolder();
    std::string GetMacTableFolder();
    std::string GetArpTableFolder();
    std::string GetCdpTableFolder();
    std::string GetStpTableFolder();
    std::string GetNetFlowFolder();
    std::string GetTopTalkerFolder();
    std::string GetBgpNbrFolder();
    // path + name + "/", created when missing; "" for an object without a path.
    std::string GetDataSetSubFolder(const std::string& name);

    bool GetTableItemByDir(const std::string& host, const std::string& folder, const std::string& pattern,
                           std::vector<CTableItem>& items, int kind, const std::string& filter);
    bool GetShowCommandByDir(const std::string& host, const std::string& pattern,
                             std::vector<CTableItem>& items);

    // The whole text of a file; false when it cannot be read.
    static bool GetFileString(const std::string& path, std::string& text);
    // Replaces a file of this folder and tells the name index.
    bool SetFileString(const std::string& path, const std::string& text);
    // Stores collected text: raw copy when asked, then import into a fresh table and save it.
    bool StoreTable(const std::string& rawPath, const std::string& tablePath, const std::string& text,
                    bool keepRaw,
                    const std::function<bool(std::istream&, const std::string&)>& importAndSave);

private:
    // folder + fileName, found without regard to case; with check "" when missing.
    std::string FilePath(const std::string& folder, const std::string& fileName, bool check);
    std::string TablePath(const std::string& folder, const std::string& host, const std::string& qualifier,
                          const std::string& name, int kind, bool check);
    bool ListTables(const std::string& folder, const std::string& host, int kind,
                    std::vector<CTableItem>& items);
    bool ListAllTables(const std::string& folder, int kind, const std::string& filter,
                       std::vector<CTableItem>& items);
    void CopyHostFiles(OVDataFolder& source, const std::string& host);
    // Empties the table, then reads the file of a path found with check (false for none).
    bool LoadRouteTable(const std::string& path, RoutingTable& table);

    std::string m_strName;
    int m_nType = kLocal;
    std::string m_strPath;
    int m_nUsing = 0;
    FolderNameIndex m_index;
};
