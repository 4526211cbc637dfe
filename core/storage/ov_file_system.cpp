/*
 * Builds the paths of the installation, of the user data tree and of the current user, and keeps a
 * few folder choices in the settings. Paths start from the platform layer's install root, module
 * folder or user data root, and longer ones are put together by calling the shorter ones. Some
 * getters also create their folder, one level at a time, so a parent has to exist before its
 * child. The share and document folders are read and written through a freshly bound CConf on each
 * call.
 */
#include "core/storage/ov_file_system.h"

#include "core/base/pathname.h"
#include "core/settings/conf.h"
#include "core/settings/global_set.h"
#include "core/settings/ov_environment.h"
#include "platform/os/install_root.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

std::string OVFileSystem::GetSystemRootFolder() {
    return vexa::os::InstallRoot();
}

// The folder that really holds the core library, also when VEXA_ROOT points the data elsewhere.
std::string OVFileSystem::GetSystemBinFolder() {
    return vexa::os::ModuleFolder();
}

// Shipped as "conf"; the spelling matters on this file system.
std::string OVFileSystem::GetSystemConfFolder() {
    return GetSystemRootFolder() + "conf/";
}

// Lies under the user data folder, not under the installation root as the conf and Resource
// folders do.
std::string OVFileSystem::GetSystemDataFolder() {
    return GetUserDataFolder() + "SystemData/";
}

std::string OVFileSystem::GetSystemResourceFolder() {
    return GetSystemRootFolder() + "Resource/";
}

std::string OVFileSystem::GetTempFolder() {
    std::string folder = GetUserDataFolder() + "Temp/";
    ::mkdir(folder.c_str(), 0777);
    return folder;
}

// ---- more installation folders and the current user ----

namespace {

// The result of mkdir is ignored, because an existing folder also makes it fail. The path is
// returned either way, so a caller learns of a real failure only when it uses the folder.
std::string Created(const std::string& folder) {
    ::mkdir(folder.c_str(), 0777);
    return folder;
}

// Share folders may be stored with either separator; the one added is '/'.
std::string WithSeparator(std::string folder) {
    // An empty value stays empty, so an unset share folder does not turn into "/", the root of the
    // file system.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

// "Graphics.ini" where this process can write it.
CConf GraphicsConf() {
    CConf conf;
    // Binding comes before any read or write, so getters and setters work on the same settings.
    conf.BindWritableSettings();
    return conf;
}

} // namespace

std::string OVFileSystem::GetSystemResourceDemoFolder() {
    return GetSystemResourceFolder() + "demo/";
}

std::string OVFileSystem::GetUserDataFolder() {
    return vexa::os::UserDataRoot();
}

std::string OVFileSystem::GetUserRootFolder() {
    return GetUserDataFolder() + "User/";
}

std::string OVFileSystem::GetUAPRootFolder() {
    return Created(GetUserDataFolder() + "UAP/");
}

// Beside UserData, wherever that lives: under the root while the root is writable, else moved with it.
std::string OVFileSystem::GetLogFolder() {
    // Cuts the last folder off: "/a/UserData/" loses its final slash, then shrinks to "/a/". The
    // root must not be empty, as pop_back needs a character.
    std::string base = GetUserDataFolder();
    base.pop_back();
    base.resize(base.find_last_of('/') + 1);
    // The moved tree lies in the user's data home, which may not hold our folder yet.
    if (base != GetSystemRootFolder()) {
        std::error_code ec;
        // Creates all missing levels, which a single mkdir cannot. The error code overload keeps a
        // failure from throwing.
        std::filesystem::create_directories(base, ec);
    }
    return Created(base + "log/");
}

std::string OVFileSystem::GetFailedFileFolder() {
    // GetLogFolder runs first and creates the parent that this single-level creation needs.
    return Created(GetLogFolder() + "FailedFiles/");
}

std::string OVFileSystem::GetPerlExepath() {
    return GetSystemBinFolder() + "perl";
}

std::string OVFileSystem::GetPythonExepath() {
    return GetSystemBinFolder() + "python";
}

std::string OVFileSystem::GetScriptFilePath(const std::string& name) {
    return GetSystemResourceFolder() + "OV_Perl/" + name + ".pl";
}

std::string OVFileSystem::GetCurrentUser() {
    std::string user = "orvant";
    // Only these run models take the user from the settings; the others keep the fixed name.
    switch (OVEnvironment::Instance()->GetCurrentVersion().GetRunModel()) {
    case 0:
    case 4:
    case 5:
    case 6:
        user = CGlobalSet::Instance()->GetCurUser();
        break;
    default:
        break;
    }
    return Pathname::transToFileName(user);
}

std::string OVFileSystem::GetCurrentUserFolder() {
    return GetUserRootFolder() + GetCurrentUser() + "/";
}

std::string OVFileSystem::GetMessageFolder() {
    return GetCurrentUserFolder() + "Message/";
}

std::string OVFileSystem::GetCliSessionSchemaFolder() {
    // Makes only the last level, so the current user's folder must already exist; CreateUserFolder
    // is what makes it.
    return Created(GetCurrentUserFolder() + "CliSchema/");
}

std::string OVFileSystem::GetTempFolderOfCurrentUser() {
    return GetCurrentUserFolder() + "Temp/";
}

std::string OVFileSystem::GetTempUnknownFolderOfCurrentUser() {
    return Created(GetCurrentUserFolder() + "TempUnknown/");
}

std::string OVFileSystem::GetTempOVImplogFolderOfCurrentUser() {
    return Created(GetCurrentUserFolder() + "OVImplog/");
}

std::string OVFileSystem::GetRecvFilePath() {
    return GetCurrentUserFolder() + "Received Files/";
}

void OVFileSystem::CreateUserFolder() {
    const std::string user = GetCurrentUserFolder();
    // Order matters: the empty entry makes the user folder itself, and "resource" must precede
    // "resource/Startpage".
    for (const char* sub : {"", "Temp", "Message", "resource", "resource/Startpage"})
        ::mkdir((user + sub).c_str(), 0777);
}

void OVFileSystem::SetWorkingDirectory(const char* folder) {
    // Only null selects the bin folder. An empty string is passed on, chdir fails and the working
    // directory stays as it was.
    const std::string target = folder ? std::string(folder) : GetSystemBinFolder();
    if (::chdir(target.c_str()) != 0)
        return; // ignored, as callers expect
}

std::string OVFileSystem::GetShareFolder() {
    return WithSeparator(GraphicsConf().GetIniKeyValue("ObjectsExchange", "ShareFolder", ""));
}

void OVFileSystem::SetShareFolder(const char* folder) {
    GraphicsConf().SetValue("ObjectsExchange", "ShareFolder", folder);
}

std::string OVFileSystem::GetGlobalShareFolder() {
    return WithSeparator(GraphicsConf().GetIniKeyValue("ObjectsExchange", "GlobalShareFolder", ""));
}

void OVFileSystem::SetGlobalShareFolder(const char* folder) {
    GraphicsConf().SetValue("ObjectsExchange", "GlobalShareFolder", folder);
}

std::string OVFileSystem::GetExternalDocFolder() {
    CConf conf = GraphicsConf();
    std::string folder = conf.GetIniKeyValue("Folder", "ExternalDoc", "");
    // An unset folder is created under the user data and stored at once, so later calls read it
    // back. A stored value is returned as it is, without the separator the share folders get.
    if (folder.empty()) {
        folder = Created(GetUserDataFolder() + "ExternalDoc/");
        conf.SetValue("Folder", "ExternalDoc", folder.c_str());
    }
    return folder;
}

void OVFileSystem::SetExternalDocFolder(const char* folder) {
    GraphicsConf().SetValue("Folder", "ExternalDoc", folder);
}
