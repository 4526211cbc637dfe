#pragma once

#include "mapwidget/archive/add_info.h"
#include "mapwidget/archive/map_path.h"
#include "mapwidget/archive/progress_info.h"

#include <list>
#include <string>

class CMapInternalFilePath;

namespace vexa::zip {
class ZipReader;
class ZipWriter;
} // namespace vexa::zip

// Unpacks map packages into fresh working folders and packs working folders back into packages.
// Every failure is a failure: nothing half-done is reported as success, a failed open leaves no
// working folder, and a failed save leaves the existing package untouched.
class CSaveAsXMap {
public:
    // Packages whose entries total more than this many bytes show a progress window.
    static constexpr int64_t kDialogThreshold = 102400;

    CSaveAsXMap() = default;
    ~CSaveAsXMap() = default;

    // Unpacks the package into a new working folder; on success paths names the package and the folder
    // (ending in '/').
    static bool ExtractVexa(const char* package, CMapPath& paths, bool ignored, bool showErrors,
                            CProgressInfo* progress, bool allowDialog);
    // The same without a window; on success fills map file, internal map file and internal map folder.
    static bool ExtractVexa(const char* package, CMapInternalFilePath& paths, bool ignored, bool showErrors);
    // Unpacks all but data folders, workspace and notes; never shows a message.
    static bool ExtractVexaImage(const char* package, CMapPath& paths);
    // Packs the working folder at the unzip path into the package at the zip path ("OV" headers).
    static bool ZipVexa(CMapPath& paths, bool confirmReplace, CProgressInfo* progress, bool allowDialog);
    // Packs the folder holding the internal map file into the map file path (standard headers).
    static bool ZipVexa(CMapInternalFilePath& paths, bool confirmReplace, CProgressInfo* progress);

private:
    CSaveAsXMap(const CSaveAsXMap&) = delete;
    CSaveAsXMap& operator=(const CSaveAsXMap&) = delete;

    // Unpacks into a new working folder; its path (no trailing separator) in folder.
    static bool OnActionUnzip(const char* package, std::string& folder, bool showErrors,
                              CProgressInfo* progress, bool allowDialog);
    static bool OnActionZip(const std::string& folder, const std::string& package, bool ovHeaders,
                            bool confirmReplace, CProgressInfo* progress, bool allowDialog);
    static void AddFolder(const std::string& folder, std::list<CAddInfo>& items, CProgressInfo& progress);
    static void AddFile(const std::string& path, std::list<CAddInfo>& items, CProgressInfo& progress);
};
