#pragma once

#include <string>

// Where the installation's files live. Folder results end in '/'; other code asks here instead of
// building these paths itself.
class OVFileSystem {
public:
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
    static std::string GetUAPRootFolder();    // created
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
};
