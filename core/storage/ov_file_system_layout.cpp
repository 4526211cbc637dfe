// Baseline, project, inner, document and dataset folders of OVFileSystem.
#include "core/storage/ov_file_system.h"

#include "core/base/file_tree.h"
#include "core/base/ov_object_type_helper.h"
#include "core/base/pathname.h"
#include "core/catalog/document_type.h"
#include "core/db/ado_sql_ex.h"
#include "core/db/curr_baseline_info.h"
#include "core/settings/conf.h"
#include "core/storage/ov_data_set.h"
#include "platform/os/path_resolve.h"

#include <sys/stat.h>

#include <cctype>
#include <memory>

namespace {

// The mkdir result is not looked at, because a folder that exists already also makes it fail. The
// path comes back either way and is no proof that the folder is there. mkdir makes one level, so
// the parent has to exist before the call.
std::string LayoutMakeFolder(const std::string& folder) {
    ::mkdir(folder.c_str(), 0777);
    return folder;
}

bool LayoutIsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool LayoutEndsWithSeparator(const std::string& text) {
    return !text.empty() && (text.back() == '/' || text.back() == '\\');
}

// With any set the path comes back without a look at the disk, which suits a file still to be
// written; otherwise a missing file gives an empty string.
std::string LayoutFileOrEmpty(const std::string& path, bool any) {
    return any || vexa::os::PathExists(path) ? path : std::string();
}

// Baseline and project folders are named by this form, and SetRootFolder parses a baseline's
// folder name back with ParseHex, so the two have to stay inverse.
std::string LayoutHex(OVGuid2 id) {
    return id.ToStringHex();
}

} // namespace

// ---- baselines and projects ----

std::string OVFileSystem::GetBaselineRootFolder() {
    // A configured root is taken when it has at least two characters and names an existing folder
    // once resolved. Otherwise root is left empty and the Baseline folder under the user data is
    // used.
    std::string root = CConf("fix_Graphics.ini").GetIniKeyValue("Folder", "BaselineRoot", "");
    if (root.size() >= 2) {
        if (!LayoutEndsWithSeparator(root))
            root += '/';
        // The folder found is the one used: the stored text may have other separators or letter case.
        root = vexa::os::ResolvePath(root);
        if (!LayoutIsFolder(root))
            root.clear();
    } else {
        root.clear();
    }
    if (root.empty())
        root = GetUserDataFolder() + "Baseline/";
    return LayoutMakeFolder(root);
}

// Composes the path without creating the baseline folder; CreateBaselineFolders does that. A null
// or empty baselineRoot is replaced by the configured one.
std::string OVFileSystem::GetBaselineFolder(OVGuid2 baselineId, const char* baselineRoot) {
    std::string root = baselineRoot && *baselineRoot ? baselineRoot : GetBaselineRootFolder();
    if (!LayoutEndsWithSeparator(root))
        root += '/';
    return root + LayoutHex(baselineId) + "/";
}

std::string OVFileSystem::CreateBaselineFolders(OVGuid2 baselineId, const char* baselineRoot) {
    const std::string g = GetBaselineFolder(baselineId, baselineRoot);
    // The empty string comes first and makes the baseline folder itself, without which the other
    // mkdir calls would fail. User/ is needed later, as GetProjectRootFolder adds just the user's
    // own level below it.
    for (const std::string& sub :
         {std::string(), std::string("Config"), std::string("DevInfo"), std::string("ParseReport"),
          DocumentType::GetDocumentFolderName(9), std::string("SorrelPlus"), std::string("Topo"),
          std::string("Stitch"), std::string("DB/"), std::string("User/")})
        ::mkdir((g + sub).c_str(), 0777);
    // DB/ has to exist by now, as the database file is copied into it.
    vexa::base::CopyFileBytes(vexa::os::ResolvePath(GetSystemResourceFolder() + "ov.mdb"), g + "DB/ov.mdb",
                              false);
    const std::string workspace = g + "Python/orvant/workspace/";
    // Parents stand before their children in this list, so that each mkdir finds the level above
    // it.
    for (const std::string& folder :
         {g + "Python/", g + "Python/orvant/", workspace, workspace + "procedure/", workspace + "lib/"})
        ::mkdir(folder.c_str(), 0777);
    const std::string share = g + "ShareMap/";
    for (const char* sub : {"", "Site/", "DeviceList/", "LinkGroup/", "SysDeviceList/", "Drivers/"})
        ::mkdir((share + sub).c_str(), 0777);
    return g;
}

// An invalid id means the current baseline, and a null or empty user name the current user. The
// user's folder is created here, but User/ above it must already exist.
std::string OVFileSystem::GetProjectRootFolder(OVGuid2 baselineId, const char* userName,
                                               const char* baselineRoot) {
    if (!baselineId.IsValid())
        baselineId = GetCurrentBaselineGUID();
    const std::string user = userName && *userName ? Pathname::transToFileName(userName) : GetCurrentUser();
    return LayoutMakeFolder(GetBaselineFolder(baselineId, baselineRoot) + "User/" + user + "/");
}

// The project folder is named but not created, while GetProjectRootFolder makes the user's folder
// above it on the way. SetRootFolder recognises a project by the same Proj_ prefix, so the
// spelling has to agree in both.
std::string OVFileSystem::GetProjectFolder(OVGuid2 projectId, OVGuid2 baselineId, const char* userName,
                                           const char* baselineRoot) {
    return GetProjectRootFolder(baselineId, userName, baselineRoot) + "Proj_" + LayoutHex(projectId) + "/";
}

std::string OVFileSystem::CreateProjectFolders(OVGuid2 baselineId, OVGuid2 projectId, const char* userName,
                                               const char* baselineRoot) {
    const std::string projectRoot =
        LayoutMakeFolder(GetProjectRootFolder(baselineId, userName, baselineRoot));
    const std::string project = LayoutMakeFolder(projectRoot + "Proj_" + LayoutHex(projectId) + "/");
    // The project folder was made just above, so one mkdir is enough for each type. The names come
    // from OVObjectTypeHelper, not from DocumentType as in CreateBaselineFolders.
    for (int type : {257, 258, 259, 260, 272, 273, 275, 278, 280})
        ::mkdir((project + OVObjectTypeHelper::GetDocumentFolderName(type)).c_str(), 0777);
    return project;
}

std::string OVFileSystem::GetCurrentBaselineFolder() {
    const OVFileSystem* baseline = GetCurrBaselineFileSystem();
    return baseline ? baseline->GetRootFolder() : std::string();
}

// Worked out from the current ids and the configured baseline root, not from
// GetCurrentBaselineFolder, which reads its root off the current file system object. The null
// arguments choose the current user and the configured root.
std::string OVFileSystem::GetCurrentProjectFolder() {
    const OVGuid2 project = GetCurrentProjectGUID();
    if (!project.IsValid())
        return "";
    return GetProjectFolder(project, GetCurrentBaselineGUID(), nullptr, nullptr);
}

std::string OVFileSystem::GetCliSessionFolder() {
    const std::string baseline = GetCurrentBaselineFolder();
    return baseline.empty() ? std::string() : LayoutMakeFolder(baseline + "CliSession/");
}

std::string OVFileSystem::GetCurrentIpSlaFolder() {
    return LayoutMakeFolder(GetCurrentBaselineFolder() + "IP SLA/");
}

std::string OVFileSystem::GetSelectedProjectRoutingTalbleFolder(OVGuid2 projectId) {
    if (!GetCurrentProjectGUID().IsValid())
        return "";
    return GetProjectRootFolder(GetCurrentBaselineGUID(), nullptr, nullptr) + "Proj_" + LayoutHex(projectId) +
           "/External Route/";
}

// 4 is the answer when the setting is absent. GetDB opens a database for 4 and 7 and returns null
// for other values.
int OVFileSystem::GetDBType() {
    return CConf("fix_Graphics.ini").GetIntValue("DB", "DBType", 4);
}

// Derives m_id from the last folder name of the new root. A project root, known by its prefix,
// returns early and leaves m_id and the connection as they were; other roots get a new id and drop
// the connection.
void OVFileSystem::SetRootFolder(const char* folder) {
    m_strRootFolder = folder ? folder : "";
    if (!LayoutEndsWithSeparator(m_strRootFolder))
        m_strRootFolder += '/';
    // The last folder name sits between the separator before the final one and the final one.
    const std::string::size_type end = m_strRootFolder.size() - 1;
    // For /data/Baseline/1A2B/ end is 19, the search back from 18 stops at 14, start becomes 15
    // and name is 1A2B. A root of just / has end 0, where end - 1 would wrap round to the largest
    // position, so the search is skipped and name is empty.
    std::string::size_type start =
        end == 0 ? std::string::npos : m_strRootFolder.find_last_of("/\\", end - 1);
    start = start == std::string::npos ? 0 : start + 1;
    const std::string name = m_strRootFolder.substr(start, end - start);
    if (name.rfind("Proj_", 0) == 0)
        return;
    m_id = OVGuid2::ParseHex(name.c_str());
    // A name that is empty or does not begin with a hex digit gives a default id in place of what
    // ParseHex made of it. The cast is needed because isxdigit is undefined for negative char
    // values.
    if (name.empty() || !std::isxdigit(static_cast<unsigned char>(name.front())))
        m_id = OVGuid2();
    // GetDB reuses its connection until it is closed, so without this it would go on serving the
    // database of the previous root.
    CloseDB();
}

std::string OVFileSystem::GetInnerFolder(const char* name) const {
    // With an empty root the path below would start at / and lie outside the baseline, so nothing
    // is made.
    if (m_strRootFolder.empty())
        return "";
    return LayoutMakeFolder(m_strRootFolder + (name ? name : "") + "/");
}

// Fills in the CONNStr template: %P or %p becomes the path, %% a single %, and another % stays as
// it is. With the path /b/DB/ the template Mode=rw;;DBQ=%Pov.mdb gives Mode=rw;DBQ=/b/DB/ov.mdb;
// and the empty part is dropped.
std::string OVFileSystem::GetDBConnectString(const char* dbPath) const {
    const std::string path = dbPath && *dbPath ? std::string(dbPath) : GetDBFolder();
    char value[1000] = {};
    CConf("fix_Graphics.ini").GetStringValue("DB", "CONNStr", value, sizeof value, "");
    std::string result;
    std::string text = value;
    std::string::size_type start = 0;
    while (start <= text.size()) {
        std::string::size_type end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        // Moved on before the empty test, so that continue cannot meet the same part again. After
        // the last part start is size() + 1, which ends the loop.
        start = end + 1;
        if (pair.empty())
            continue;
        const std::string::size_type eq = pair.find('=');
        // A part without = is taken whole, since substr(0, npos) runs to the end, and Pooling
        // comes out as Pooling=; with no value. Splitting at the first = leaves later ones in the
        // value.
        result += pair.substr(0, eq) + "=";
        const std::string raw = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
        for (std::string::size_type i = 0; i < raw.size(); ++i) {
            // The look ahead needs i + 1 in range, so a % at the very end is copied as it is.
            if (raw[i] == '%' && i + 1 < raw.size() && (raw[i + 1] == 'P' || raw[i + 1] == 'p')) {
                result += path;
                ++i;
            } else if (raw[i] == '%' && i + 1 < raw.size() && raw[i + 1] == '%') {
                result += '%';
                ++i;
            } else {
                result += raw[i];
            }
        }
        // Each part ends in ; even if the template's last one does not. GetDB relies on this when
        // it appends Location= straight to the result.
        result += ';';
    }
    return result;
}

OVFileSystem::OVFileSystem() : m_pDataSet(std::make_unique<OVDataSet>(this)) {}

OVFileSystem::~OVFileSystem() {
    // The data set was built with a pointer to this object, so it goes first, while the connection
    // and the other members still exist.
    m_pDataSet.reset();
    CloseDB();
}

// Opens the connection on first use and keeps it for later calls. This object owns it: CloseDB
// deletes it, also when called from SetRootFolder, so a caller must not hold the pointer across
// those.
CAdoSqlEx* OVFileSystem::GetDB() {
    if (m_pDB)
        return m_pDB;
    const int type = GetDBType();
    if (type == 4) {
        m_pDB = new CAdoSqlEx;
        m_pDB->SetActiveDBType(4);
        m_pDB->SetConnectString(GetDBConnectString(nullptr).c_str());
        m_pDB->InitDB();
        return m_pDB;
    }
    if (type != 7)
        return nullptr;
    // The database is named after m_id, so SetRootFolder has to have set the id before a type 7
    // connection is opened.
    const std::string location = "Location=" + m_id.ToStringHex() + ";";
    CConf upgrade(GetUpgradeFilePath().c_str());
    auto db = std::make_unique<CAdoSqlEx>();
    db->SetActiveDBType(7);
    // The flag records that an earlier call created the database, so the connection can name it at
    // once.
    if (upgrade.GetIntValue("DB", "BeenCreated", 0) >= 1) {
        db->SetConnectString((GetDBConnectString(nullptr) + location).c_str());
        db->InitDB();
        m_pDB = db.release();
        return m_pDB;
    }
    // The database does not exist yet, so the first connection leaves Location out and serves to
    // issue CREATE DATABASE. If it fails, the unique_ptr frees it on return.
    db->SetConnectString(GetDBConnectString(nullptr).c_str());
    db->InitDB();
    if (!db->IsInitOk())
        return nullptr;
    m_pDB = db.release();
    // The quotes are needed because the hex name may begin with a digit, which a plain SQL
    // identifier may not.
    const std::string create = "CREATE DATABASE \"" + m_id.ToStringHex() + "\" ENCODING = 'UTF8'";
    if (m_pDB->DoSQL(create.c_str(), 3) < 0) {
        m_pDB->Close();
        return nullptr;
    }
    // Written after CREATE has succeeded, so that later openings take the branch above and do not
    // try to create the database again.
    upgrade.SetValue("DB", "BeenCreated", 1);
    // This connection was opened without naming the new database, so it is reopened with Location
    // before the script runs; otherwise the script would not run there.
    m_pDB->Close();
    m_pDB->SetConnectString((GetDBConnectString(nullptr) + location).c_str());
    m_pDB->InitDB();
    m_pDB->ExecSQLScript("fix_CreateDBSql.ini");
    return m_pDB;
}

void OVFileSystem::CloseDB() {
    // Deleting null does nothing, so a second call has no effect. Clearing the pointer is what
    // makes the next GetDB open a new connection.
    delete m_pDB;
    m_pDB = nullptr;
}

// ---- folders built on other folders ----

std::string OVFileSystem::GetTypeFolder(int type) const {
    return GetInnerFolder(DocumentType::GetDocumentFolderName(type).c_str());
}

namespace {

// name has to bring its own trailing separator. An empty parent gives an empty result, not a
// folder relative to the working directory. With create false the disk is not touched.
std::string LayoutSubOf(const std::string& folder, const char* name, bool create) {
    if (folder.empty())
        return "";
    const std::string sub = folder + name;
    return create ? LayoutMakeFolder(sub) : sub;
}

} // namespace

std::string OVFileSystem::GetSysDeviceListFolder() const {
    return LayoutSubOf(GetDeviceListFolder(), "SysDeviceList/", true);
}

std::string OVFileSystem::GetPrivateDeviceListFolder() const {
    return LayoutSubOf(GetDeviceListFolder(), "PrivateDeviceList/", true);
}

std::string OVFileSystem::GetPublicDeviceListFolder() const {
    return LayoutSubOf(GetDeviceListFolder(), "PublicDeviceList/", true);
}

// Names the folder without making it, so a caller has to expect that it is not there.
std::string OVFileSystem::GetDeviceListIPCludeserFolder() const {
    return LayoutSubOf(GetDeviceListFolder(), "IpCluster/", false);
}

std::string OVFileSystem::GetDeviceListRoutingClusterFolder() const {
    return LayoutSubOf(GetDeviceListFolder(), "RoutingCluster/", false);
}

std::string OVFileSystem::GetConfigFolderMplsCloudSub() const {
    return LayoutSubOf(GetConfigFileFolder(), "MplsCloud/", true);
}

std::string OVFileSystem::GetLiveAccessLogFolder() const {
    return LayoutSubOf(m_strRootFolder, "LiveAccessLog/", true);
}

std::string OVFileSystem::GetDeviceInfoFolderName() const {
    return LayoutMakeFolder(m_strRootFolder + "DevInfo/");
}

std::string OVFileSystem::GetUploadBaselineFailedFolder() const {
    return LayoutMakeFolder(m_strRootFolder + "UploadBaselineFailed/");
}

std::string OVFileSystem::GetDataSetsFolder() const {
    return LayoutMakeFolder(m_strRootFolder + "DataSets/");
}

std::string OVFileSystem::GetDataSetRecent() const {
    return LayoutMakeFolder(GetDataSetsFolder() + "Local default/");
}

std::string OVFileSystem::GetDataSetAppliance() const {
    return LayoutMakeFolder(GetDataSetsFolder() + "Appliance default/");
}

namespace {

// Types 3 and 7 have a folder kept in the settings, with separate keys for singular and plural.
// Null tells the callers that the type has no such key.
const char* LayoutDocumentKey(int type, bool plural) {
    if (type == 3)
        return plural ? "Vexas" : "Vexa";
    if (type == 7)
        return plural ? "Procedures" : "Procedure";
    return nullptr;
}

// A null path or a type without a key is dropped silently. An empty path is stored, and
// GetDocumentFolderByKey then takes it as unset and falls back to the default.
void LayoutSetDocumentFolder(int type, bool plural, const char* path) {
    const char* key = LayoutDocumentKey(type, plural);
    if (!key || !path)
        return;
    CConf conf;
    conf.BindWritableSettings();
    conf.SetValue("Folder", key, path);
}

} // namespace

std::string OVFileSystem::GetDocumentFolderByKey(int type, bool plural) const {
    const char* key = LayoutDocumentKey(type, plural);
    if (!key)
        return GetTypeFolder(type);
    CConf conf;
    conf.BindWritableSettings();
    // Read whole: a folder path may be longer than any fixed buffer.
    const std::string value = conf.GetIniKeyValue("Folder", key, "");
    // A stored folder is returned as it stands, neither created nor given a separator.
    // GetProcedureIndexFolder appends Catalog/ straight to it, so a path set for type 7 has to end
    // in one.
    if (!value.empty())
        return value;
    // The first read makes the default folder and stores it, so this getter can write to the
    // settings. Singular and plural start out with the same folder, as plural has no part in the
    // path.
    const std::string folder =
        LayoutMakeFolder(GetUserDataFolder() + DocumentType::GetDocumentFolderName(type) + "/");
    conf.SetValue("Folder", key, folder.c_str());
    return folder;
}

std::string OVFileSystem::GetDocumentFolder(int type) const {
    return GetDocumentFolderByKey(type, false);
}

std::string OVFileSystem::GetDocumentFolders(int type) const {
    return GetDocumentFolderByKey(type, true);
}

void OVFileSystem::SetDocumentFolder(int type, const char* path) {
    LayoutSetDocumentFolder(type, false, path);
}

void OVFileSystem::SetDocumentFolders(int type, const char* path) {
    LayoutSetDocumentFolder(type, true, path);
}

std::string OVFileSystem::GetProcedureIndexFolder() const {
    return LayoutMakeFolder(GetDocumentFolder(7) + "Catalog/");
}

std::string OVFileSystem::GetDeviceTypeFolder(bool inner) const {
    if (inner)
        return GetInnerFolder("DeviceType");
    const std::string folder = LayoutMakeFolder(GetSystemResourceFolder() + "DeviceType/");
    // mkdir may have failed, for example where the resource folder is read-only, and
    // LayoutMakeFolder does not tell. The check turns that into an empty string.
    return LayoutIsFolder(folder) ? folder : std::string();
}

std::string OVFileSystem::GetL2TopologyFile(int kind) const {
    const std::string folder = GetL2TopologyFolder();
    switch (kind) {
    case 0:
        return folder + "L2DomainTable.csv";
    case 1:
        return folder + "OneIPTable.csv";
    case 2:
        return folder + "L2ConnectivityTable.csv";
    default:
        return folder;
    }
}

// ---- dataset sub-folders ----

std::string OVFileSystem::GetDataSetSubFolder(const char* dataSet, const char* name) {
    if (!dataSet || !*dataSet)
        return "";
    // A data set path may come from a register written elsewhere: the folder it means, as the readers
    // find it, is the one made and named, never a stray one spelt with backslashes.
    std::string folder = LayoutMakeFolder(vexa::os::ResolvePath(dataSet));
    if (!LayoutEndsWithSeparator(folder))
        folder += '/';
    // The data set folder was created first because mkdir makes one level; this call adds the
    // level below it.
    return LayoutMakeFolder(vexa::os::ResolvePath(folder + (name ? name : "") + "/"));
}

#define VEXA_DATASET_FOLDER(getter, name)                                                                    \
    std::string OVFileSystem::getter(const char* dataSet) {                                                  \
        return GetDataSetSubFolder(dataSet, name);                                                           \
    }
// These are names on disk: after changing one, its getter would make a new empty folder beside the
// data already stored.
VEXA_DATASET_FOLDER(GetLiveConfigFolder, "LiveConfig")
VEXA_DATASET_FOLDER(GetLiveRoutingTableFolder, "LiveRouteTable")
VEXA_DATASET_FOLDER(GetExternalRoutingTableFolder, "External Route")
VEXA_DATASET_FOLDER(GetVirtualRoutingTableFolder, "SimulatedRouteTable")
VEXA_DATASET_FOLDER(GetLiveMacTableFolder, "LiveMacTable")
VEXA_DATASET_FOLDER(GetLivePortMapperFolder, "PortMapper")
VEXA_DATASET_FOLDER(GetLiveArpTableFolder, "LiveArpTable")
VEXA_DATASET_FOLDER(GetLiveCdpTableFolder, "LiveCdpTable")
VEXA_DATASET_FOLDER(GetLiveStpTableFolder, "LiveStpTable")
VEXA_DATASET_FOLDER(GetMonitorResultFolder, "MonitorResult")
VEXA_DATASET_FOLDER(GetKaloResultFolder, "AnalysisResult")
VEXA_DATASET_FOLDER(GetLiveStatusFolder, "LiveStatus")
VEXA_DATASET_FOLDER(GetLiveInterfaceFolder, "LiveInterface")
VEXA_DATASET_FOLDER(GetLivePerformanceDataFolder, "PerformanceData")
VEXA_DATASET_FOLDER(GetLivePingDataFolder, "LivePing")
VEXA_DATASET_FOLDER(GetLiveTracerouteDataFolder, "LiveTraceroute")
VEXA_DATASET_FOLDER(GetLiveShowCommandDataFolder, "ShowCommand")
VEXA_DATASET_FOLDER(GetConfigDeltaFolder, "ConfigDelta")
VEXA_DATASET_FOLDER(GetMergedConfigFolder, "MergedConfig")
#undef VEXA_DATASET_FOLDER

std::string OVFileSystem::GetRoutingTableFolder(const char* dataSet, bool simulated) {
    // The same two names stand behind GetVirtualRoutingTableFolder and GetLiveRoutingTableFolder
    // and have to change with them.
    return GetDataSetSubFolder(dataSet, simulated ? "SimulatedRouteTable" : "LiveRouteTable");
}

// ---- file paths ----

std::string OVFileSystem::GetDeviceInfoFilePath(const char* name) const {
    return LayoutFileOrEmpty(GetDeviceInfoFolderName() + (name ? name : ""), false);
}

std::string OVFileSystem::GetUploadBaselineFailedFilePath(const char* name, bool any) const {
    return LayoutFileOrEmpty(GetUploadBaselineFailedFolder() + (name ? name : ""), any);
}

// The unnamed int has no effect on the path.
std::string OVFileSystem::GetConfigFilePath(const char* name, int, bool any) const {
    return LayoutFileOrEmpty(GetConfigFileFolder() + (name ? name : ""), any);
}

std::string OVFileSystem::GetOriginalConfigFilePath(const char* name, int) const {
    return LayoutFileOrEmpty(GetConfigFileFolder() + (name ? name : ""), false);
}

std::string OVFileSystem::GetConfigDeltaFilePath(const char* name) const {
    const std::string base = GetConfigDeltaFolder() + (name ? name : "");
    // A pending .tmpdelta wins over the saved .delta: for r1 the result is r1.tmpdelta if it
    // exists, then r1.delta, then an empty string.
    if (vexa::os::PathExists(base + ".tmpdelta"))
        return base + ".tmpdelta";
    return LayoutFileOrEmpty(base + ".delta", false);
}

std::string OVFileSystem::GetOriginalConfigDeltaFilePath(const char* name, bool any) const {
    return LayoutFileOrEmpty(GetConfigDeltaFolder() + (name ? name : "") + ".delta", any);
}

std::string OVFileSystem::GetOriginalConfigFallFilePath(const char* name, bool any) const {
    return LayoutFileOrEmpty(GetConfigDeltaFolder() + (name ? name : "") + ".fallback", any);
}

std::string OVFileSystem::GetOriginalConfigTelnetLogPath(const char* name, bool any) const {
    return LayoutFileOrEmpty(GetLiveAccessLogFolder() + (name ? name : "") + ".implog", any);
}

std::string OVFileSystem::GetLiveAccessLogPath(const char* name, bool any) const {
    return LayoutFileOrEmpty(GetLiveAccessLogFolder() + (name ? name : "") + ".log", any);
}

std::string OVFileSystem::GetOriginalConfigGernerateTempPath(const char* name, bool temporary,
                                                             bool any) const {
    return LayoutFileOrEmpty(GetConfigDeltaGernerateTempFolder() + (name ? name : "") +
                                 (temporary ? ".deltatmp" : ".deltafall"),
                             any);
}

bool OVFileSystem::SaveConfigDelta() const {
    if (m_strRootFolder.empty())
        return false;
    // Turns pending files into saved ones by their extension. The folder is spelt out here and
    // again in CleanConfigDelta, and the two have to agree so that both work on the same pending
    // files.
    Pathname::replaceExtName(m_strRootFolder + "Config_Delta/", ".tmpdelta", ".delta");
    return true;
}

// Drops the pending changes that SaveConfigDelta would have kept.
int OVFileSystem::CleanConfigDelta() const {
    if (m_strRootFolder.empty())
        return 0;
    return Pathname::removeFiles(m_strRootFolder + "Config_Delta/", ".tmpdelta");
}
