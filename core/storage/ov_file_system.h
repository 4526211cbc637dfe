#pragma once

#include "core/base/ov_guid2.h"
#include "core/runtime/window_bridge.h"

#include <cstdint>
#include <memory>
#include <string>

class CAdoSqlEx;
class OVDataSet;

// Where the installation's files live. Folder results end in '/'; other code asks here instead of
// building these paths itself.
class OVFileSystem {
public:
    // A plain object: empty root, invalid id, its own data sets. One object stands for one baseline
    // or project folder.
    OVFileSystem();
    // Deletes its data sets, then closes the database connection it opened.
    ~OVFileSystem();
    OVFileSystem(const OVFileSystem&) = delete;
    OVFileSystem& operator=(const OVFileSystem&) = delete;

    // Installation folders, from the installation root of the platform layer.
    static std::string GetSystemRootFolder();
    static std::string GetSystemBinFolder();
    static std::string GetSystemConfFolder();
    static std::string GetSystemDataFolder();
    static std::string GetSystemResourceFolder();
    // Created (one level) when missing; a failed creation is not reported.
    static std::string GetTempFolder();

    // More installation folders. "Created" ones get one single-level creation when missing.
    static std::string GetSystemResourceDemoFolder();
    static std::string GetUserDataFolder();
    static std::string GetUserRootFolder();
    static std::string GetUAPRootFolder(); // created
    // "log/" beside the UserData tree: under the root, or moved with UserData from a read-only root.
    static std::string GetLogFolder();        // created
    static std::string GetFailedFileFolder(); // created, the log folder first
    // Interpreters beside the core library (named without a Windows suffix).
    static std::string GetPerlExepath();
    static std::string GetPythonExepath();
    static std::string GetScriptFilePath(const std::string& name);

    // The current user: the settings' user for run models 0, 4, 5 and 6, else "orvant"; made
    // safe as a file name.
    static std::string GetCurrentUser();
    static std::string GetCurrentUserFolder();
    static std::string GetMessageFolder();
    static std::string GetCliSessionSchemaFolder(); // created
    static std::string GetTempFolderOfCurrentUser();
    static std::string GetTempUnknownFolderOfCurrentUser();  // created
    static std::string GetTempOVImplogFolderOfCurrentUser(); // created
    static std::string GetRecvFilePath();
    // The user folder with its "Temp", "Message", "resource" and "resource/Startpage".
    static void CreateUserFolder();

    // A null folder means the bin folder; a failed change is ignored.
    static void SetWorkingDirectory(const char* folder);

    // "Graphics.ini" [ObjectsExchange] "ShareFolder" and "GlobalShareFolder"; a stored value is
    // given back with a trailing separator.
    static std::string GetShareFolder();
    static void SetShareFolder(const char* folder);
    static std::string GetGlobalShareFolder();
    static void SetGlobalShareFolder(const char* folder);
    // "Graphics.ini" [Folder] "ExternalDoc"; when unset, "UserData/ExternalDoc/" under the root is
    // created and stored.
    static std::string GetExternalDocFolder();
    static void SetExternalDocFolder(const char* folder);

    // ---- baselines and projects ----

    // "fix_Graphics.ini" [Folder] "BaselineRoot" when it names an existing folder, else
    // "Baseline/" under UserData; created (one level).
    static std::string GetBaselineRootFolder();
    // A null or empty root means GetBaselineRootFolder.
    static std::string GetBaselineFolder(OVGuid2 baselineId, const char* baselineRoot);
    static std::string CreateBaselineFolders(OVGuid2 baselineId, const char* baselineRoot);
    // An id that is not positive means the current baseline, a null or empty user the current one.
    // The last level is created.
    static std::string GetProjectRootFolder(OVGuid2 baselineId, const char* userName,
                                            const char* baselineRoot);
    // Note the order of the ids, which differs between these two.
    static std::string GetProjectFolder(OVGuid2 projectId, OVGuid2 baselineId, const char* userName,
                                        const char* baselineRoot);
    static std::string CreateProjectFolders(OVGuid2 baselineId, OVGuid2 projectId, const char* userName,
                                            const char* baselineRoot);
    static std::string GetCurrentBaselineFolder();
    static std::string GetCurrentProjectFolder();
    static std::string GetCliSessionFolder();   // created; empty without a current baseline
    static std::string GetCurrentIpSlaFolder(); // created; relative without a current baseline
    static std::string GetSelectedProjectRoutingTalbleFolder(OVGuid2 projectId);
    // "fix_Graphics.ini" [DB] "DBType", 4 when unset.
    static int GetDBType();

    // A baseline folder name sets the id from its leading hex digits; a "Proj_" folder keeps it.
    void SetRootFolder(const char* folder);
    const std::string& GetRootFolder() const { return m_strRootFolder; }
    // The data sets of this layout, owned by it.
    OVDataSet* GetDataSet() const { return m_pDataSet.get(); }
    OVGuid2 GetId() const { return m_id; }
    // Root + name + '/', created (one level); empty for an empty root.
    std::string GetInnerFolder(const char* name) const;
    std::string GetDBFolder() const { return GetInnerFolder("DB"); }
    std::string GetUpgradeFilePath() const { return m_strRootFolder + "UpgradeTags.ini"; }
    // "fix_Graphics.ini" [DB] "CONNStr" with %P (any case) as the database path and %% as %.
    std::string GetDBConnectString(const char* dbPath) const;
    // The database connection is not available yet: always null.
    CAdoSqlEx* GetDB();
    void CloseDB();

    // ---- inner folders of the root ----
    std::string GetSorrelPlusFolder() const { return GetInnerFolder("SorrelPlus"); }
    std::string GetTopologyFolder() const { return GetInnerFolder("Topo"); }
    std::string GetL2TopologyFolder() const { return GetInnerFolder("L2Topo"); }
    std::string GetStitchFolder() const { return GetInnerFolder("Stitch"); }
    std::string GetMplsCloudFolder() const { return GetInnerFolder("MplsCloud"); }
    std::string GetSofTokenFolder() const { return GetInnerFolder("SofToken"); }
    std::string GetL2SwitchFolder() const { return GetInnerFolder("L2Switch"); }
    std::string GetDocumentsFolder() const { return GetInnerFolder("Documents"); }
    std::string GetConfigRootFolder() const { return GetInnerFolder("Config"); }
    std::string GetConfigFileFolder() const { return GetInnerFolder("ConfigFile"); }
    std::string GetConfigSubFolder(int) const { return GetInnerFolder("ConfigFile"); }
    std::string GetConfigDeltaFolder() const { return GetInnerFolder("Config_Delta"); }
    std::string GetActionLogFolder() const { return GetInnerFolder("ActionLog"); }
    std::string GetConfigDeltaTelnetLogFolder() const { return GetInnerFolder("Imp_Delta_log"); }
    std::string GetConfigDeltaTemplateFolder() const { return GetInnerFolder("Imp_Delta_template"); }
    std::string GetConfigDeltaGernerateTempFolder() const { return GetInnerFolder("Imp_Delta_temp"); }
    std::string GetParseReportFolder() const { return GetInnerFolder("ParseReport"); }
    std::string GetOVFullSearchPath() const { return GetInnerFolder("OVFullSearch"); }
    std::string GetBaselineDataFolder() const { return GetInnerFolder("CurrentBaseline"); }
    std::string GetProcedureResultFolder() const { return GetInnerFolder("ProcedureResult"); }
    std::string GetDeviceListFolder() const { return GetTypeFolder(1); }
    std::string GetSubnetListFolder() const { return GetTypeFolder(2); }
    std::string GetVexaFolder() const { return GetTypeFolder(3); }
    std::string GetZoremFolder() const { return GetTypeFolder(4); }
    std::string GetVeltFolder() const { return GetTypeFolder(5); }
    std::string GetKaloFolder() const { return GetTypeFolder(6); }
    std::string GetPellinFolder() const { return GetTypeFolder(8); }
    std::string GetProtectConfigSetFolder() const { return GetTypeFolder(9); }
    std::string GetSwitchGroupFolder() const { return GetTypeFolder(15); }
    std::string GetSiteFolder() const { return GetTypeFolder(16); }
    std::string GetLinkGroupFolder() const { return GetTypeFolder(17); }

    // ---- folders built on other folders ----
    std::string GetSysDeviceListFolder() const;
    std::string GetPrivateDeviceListFolder() const;
    std::string GetPublicDeviceListFolder() const;
    std::string GetDeviceListIPCludeserFolder() const;
    std::string GetDeviceListRoutingClusterFolder() const;
    std::string GetConfigFolderMplsCloudSub() const;
    std::string GetLiveAccessLogFolder() const;
    // These three are created also for an empty root, then relative to the current folder.
    std::string GetDeviceInfoFolderName() const;
    std::string GetUploadBaselineFailedFolder() const;
    std::string GetDataSetsFolder() const;
    std::string GetDataSetRecent() const;
    std::string GetDataSetAppliance() const;
    // Types 3 and 7 live in a folder of their own stored in "Graphics.ini" [Folder] (default under
    // UserData, created and stored on first use); the other types are inner folders.
    std::string GetDocumentFolder(int type) const;
    std::string GetDocumentFolders(int type) const;
    static void SetDocumentFolder(int type, const char* path);
    static void SetDocumentFolders(int type, const char* path);
    std::string GetProcedureIndexFolder() const;
    // inner: the root's "DeviceType"; else the resource folder's, empty when it cannot be made.
    std::string GetDeviceTypeFolder(bool inner) const;
    // Kinds 0 to 2 name a table file, any other kind gives the folder.
    std::string GetL2TopologyFile(int kind) const;

    // ---- sub-folders of one dataset folder; P and the result are created, empty for an empty P ----
    static std::string GetDataSetSubFolder(const char* dataSet, const char* name);
    static std::string GetLiveConfigFolder(const char* dataSet);
    static std::string GetLiveRoutingTableFolder(const char* dataSet);
    static std::string GetExternalRoutingTableFolder(const char* dataSet);
    static std::string GetVirtualRoutingTableFolder(const char* dataSet);
    static std::string GetRoutingTableFolder(const char* dataSet, bool simulated);
    static std::string GetLiveMacTableFolder(const char* dataSet);
    static std::string GetLivePortMapperFolder(const char* dataSet);
    static std::string GetLiveArpTableFolder(const char* dataSet);
    static std::string GetLiveCdpTableFolder(const char* dataSet);
    static std::string GetLiveStpTableFolder(const char* dataSet);
    static std::string GetMonitorResultFolder(const char* dataSet);
    static std::string GetKaloResultFolder(const char* dataSet);
    static std::string GetLiveStatusFolder(const char* dataSet);
    static std::string GetLiveInterfaceFolder(const char* dataSet);
    static std::string GetLivePerformanceDataFolder(const char* dataSet);
    static std::string GetLivePingDataFolder(const char* dataSet);
    static std::string GetLiveTracerouteDataFolder(const char* dataSet);
    static std::string GetLiveShowCommandDataFolder(const char* dataSet);
    static std::string GetConfigDeltaFolder(const char* dataSet);
    static std::string GetMergedConfigFolder(const char* dataSet);

    // ---- file paths; with any false a missing file gives "" ----
    std::string GetDeviceInfoFilePath(const char* name) const;
    std::string GetUploadBaselineFailedFilePath(const char* name, bool any) const;
    std::string GetConfigFilePath(const char* name, int, bool any) const;
    std::string GetOriginalConfigFilePath(const char* name, int) const;
    // The temporary delta while it exists, else the saved one, else "".
    std::string GetConfigDeltaFilePath(const char* name) const;
    std::string GetOriginalConfigDeltaFilePath(const char* name, bool any) const;
    std::string GetOriginalConfigFallFilePath(const char* name, bool any) const;
    std::string GetOriginalConfigTelnetLogPath(const char* name, bool any) const;
    std::string GetLiveAccessLogPath(const char* name, bool any) const;
    std::string GetOriginalConfigGernerateTempPath(const char* name, bool temporary, bool any) const;
    // Copies each ".tmpdelta" to ".delta"; false for an empty root.
    bool SaveConfigDelta() const;
    // Removes the ".tmpdelta" files and answers how many went.
    int CleanConfigDelta() const;

    // ---- shell, processes and whole folders ----

    // URLs (exact "http://", "https://", "mailto:") go to the opener, anything else is a path under
    // the resource folder. -1 for an empty target.
    static int ShellOpenResouce(const char* target, WindowHandle owner, int showCommand);
    // Above 32 on success; 32 or below when refused, missing or without an application (31).
    static int ShellOpen(const char* file, WindowHandle owner, int showCommand);
    // Starts command with arguments split at blanks (double quotes group) in workingFolder (the bin
    // folder when null) without touching this process's folder; a failed start is logged.
    static void ExecuteCmd(const char* command, const char* arguments, bool showWindow, bool wait,
                           const char* workingFolder, unsigned int timeoutMs);
    // Replaces destination with the entries of source matching pattern, dot names and links left
    // out of the walk; refuses a destination equal to, inside or around the source.
    static bool CopyFolder(const char* source, const char* destination, const char* pattern);
    // Removes the tree; a dot entry or a read-only file stops it and answers false.
    static bool DeleteFolder(const char* folder);
    // Deletes a file even without the owner's write bit, which comes back when deletion fails.
    static bool ForceDeleteFile(const char* file);

private:
    std::string GetTypeFolder(int type) const;
    std::string GetDocumentFolderByKey(int type, bool plural) const;

    std::string m_strRootFolder;
    OVGuid2 m_id;
    CAdoSqlEx* m_pDB = nullptr; // owned; opened by GetDB
    std::unique_ptr<OVDataSet> m_pDataSet;
};
