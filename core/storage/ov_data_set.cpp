// The data set catalogue and selection of OVDataSet; the live-data files are in ov_data_set_live.cpp.
#include "core/storage/ov_data_set.h"

#include "core/db/curr_baseline_info.h"
#include "core/settings/conf.h"
#include "core/storage/external_data_set_file.h"
#include "core/storage/ov_file_system.h"
#include "core/text/stl_helper.h"
#include "platform/os/dir_list.h"
#include "platform/os/path_resolve.h"
#include "platform/os/whole_file.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

bool DataSetIsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool DataSetHasSeparator(const std::string& text) {
    return text.find_first_of("/\\") != std::string::npos;
}

// Drops one separator at most: "a//" becomes "a/".
std::string DataSetWithoutTrailingSeparator(std::string text) {
    if (!text.empty() && DataSetIsSeparator(text.back()))
        text.pop_back();
    return text;
}

// The rest of path after folder when path lies directly in it (ASCII case ignored, either
// separator); false otherwise.
bool DataSetDirectChild(const std::string& folder, const std::string& path, std::string& rest) {
    // An empty folder would be a prefix of any path and so match everything.
    if (folder.empty())
        return false;
    const std::string lowerFolder = StlHelper::toLower(vexa::os::NativePath(folder));
    const std::string lowerPath = StlHelper::toLower(vexa::os::NativePath(path));
    if (lowerPath.compare(0, lowerFolder.size(), lowerFolder) != 0)
        return false;
    // Cut from the original path to keep its letter case, which needs both conversions above to
    // keep the length. The folder must end in a separator: "/w/DataSets/" and "/w/datasets/Lab"
    // give "Lab". With "/w/DataSets/Lab/x" the rest is "Lab/x" and the result false, so rest
    // counts only on true.
    rest = path.substr(lowerFolder.size());
    return !DataSetHasSeparator(rest);
}

// The valid entries of the register: split at '|' with empty fields kept; the path must name
// something that exists.
std::vector<std::vector<std::string>> ValidExternalEntries(OVFileSystem* layout) {
    std::vector<std::vector<std::string>> entries;
    std::vector<std::string> lines;
    // An unreadable register is treated like an empty one.
    if (!ExternalDataSetFile::ReadLines(layout->GetDataSetsFolder(), lines))
        return entries;
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        StlHelper::splitStringAllowedEmpty(line, "|", fields);
        // A path that is gone is only left out of the result. Its line stays in the register, so
        // the entry shows again once the path is back.
        if (fields.front().empty() || !vexa::os::PathExists(fields.front()))
            continue;
        entries.push_back(std::move(fields));
    }
    return entries;
}

// The record file of the current selection: in the current baseline's folder, else in the
// system data folder.
std::string DataSetRecordFile() {
    std::string folder = OVFileSystem::GetCurrentBaselineFolder();
    if (folder.empty())
        folder = OVFileSystem::GetSystemDataFolder();
    return folder + "OVDataSet.ini";
}

} // namespace

// ---- selection ----

void OVDataSet::SetDataSet(const char* path) {
    m_strDataSet = path ? path : "";
}

void OVDataSet::SetDataSet(const char* path, const char* name) {
    m_strDataSet = OVFileSystem::GetDataSetSubFolder(path, name);
}

void OVDataSet::SetCurrentDataSet(const char* path) {
    // The explicit std::string selects the other overload; a plain const char* would call this
    // method again without end.
    SetCurrentDataSet(std::string(path ? path : ""));
}

void OVDataSet::SetCurrentDataSet(const std::string& path) {
    // Stored before the folder is made and kept even if mkdir fails, as it does when the parent
    // folder is missing.
    m_strCurrentDataSet = path;
    if (!path.empty() && !vexa::os::PathExists(path))
        ::mkdir(vexa::os::ResolvePath(path).c_str(), 0777);
}

std::string OVDataSet::GetCurrentDataSet() const {
    return m_pOwner ? m_pOwner->GetDataSetRecent() : std::string();
}

// The data set in use and the baseline's selection keep their values.
void OVDataSet::EmptyCurrentDataSetSel() {
    CConf record(DataSetRecordFile().c_str());
    record.SetValue("RECORD_INFO", "CurrentPath", "");
    record.SetValue("RECORD_INFO", "Current", "");
    m_strCurrentDataSet.clear();
}

// ---- catalogue ----

int OVDataSet::LoadExternalDataSet(OVFileSystem* layout, std::vector<std::string>& paths,
                                   std::vector<std::string>& names, std::vector<int>& types) {
    if (!layout)
        return 0;
    for (const std::vector<std::string>& fields : ValidExternalEntries(layout)) {
        // The three lists grow in step, so one index fits all of them. "/d/a" gives the name
        // "/d/a" and type 3, "/d/a|Lab" gives "Lab" and type 4, and "/d/a|" has two fields, hence
        // an empty name and type 4.
        paths.push_back(fields[0]);
        names.push_back(fields.size() == 1 ? fields[0] : fields[1]);
        types.push_back(fields.size() == 1 ? tagDataSetInfo::kExternal : tagDataSetInfo::kExternalNamed);
    }
    return static_cast<int>(paths.size());
}

int OVDataSet::LoadExternalDataSet(OVFileSystem* layout, std::vector<tagDataSetInfo>& list) {
    if (!layout)
        return 0;
    for (const std::vector<std::string>& fields : ValidExternalEntries(layout)) {
        tagDataSetInfo info;
        info.strPath = fields[0];
        info.strName = fields.size() == 1 ? fields[0] : fields[1];
        info.nType = fields.size() == 1 ? tagDataSetInfo::kExternal : tagDataSetInfo::kExternalNamed;
        // The entry is known to exist, so unreadable times are replaced by the present time
        // instead of dropping it.
        if (!FileTimes::Query(info.strPath, info.ftCreated, info.ftModified))
            info.ftCreated = info.ftModified = FileTimes::Now();
        list.push_back(std::move(info));
    }
    return static_cast<int>(list.size());
}

int OVDataSet::LoadWorkspaceDataSet(OVFileSystem* layout, std::vector<tagDataSetInfo>& list, bool sort) {
    if (!layout)
        return 0;
    const std::string folder = layout->GetDataSetsFolder();
    for (const vexa::os::DirEntry& entry :
         vexa::os::ListDirectory(folder, "*.*", vexa::os::ListFilter::Folders)) {
        tagDataSetInfo info;
        info.strName = info.strPath = entry.name;
        info.nType = tagDataSetInfo::kWorkspace;
        if (!FileTimes::Query(folder + entry.name, info.ftCreated, info.ftModified))
            continue; // gone since the listing
        list.push_back(std::move(info));
    }
    if (sort) {
        // Entries of which neither is later keep the order they had in the list.
        std::stable_sort(list.begin(), list.end(), [](const tagDataSetInfo& a, const tagDataSetInfo& b) {
            return FileTimes::LaterLocalSecond(a.ftModified, b.ftModified);
        });
    }
    return static_cast<int>(list.size());
}

bool OVDataSet::AddExternalDataSet(OVFileSystem* layout, const std::string& path, const std::string& name,
                                   int /*unused*/) {
    if (!layout)
        return true;
    // A line break or a bar inside would make other entries out of this one.
    if (path.find_first_of("|\r\n") != std::string::npos || name.find_first_of("|\r\n") != std::string::npos)
        return false;
    // Without a name no bar is written, so the line loads as a one-field entry of type kExternal.
    return ExternalDataSetFile::Append(layout->GetDataSetsFolder(), name.empty() ? path : path + "|" + name);
}

bool OVDataSet::RemoveExternalDataSet(OVFileSystem* layout, const std::string& path) {
    if (!layout)
        return true;
    // The callback returns true to keep a line. Paths are compared as written, without converting
    // separators, so "/d/a/" does not remove "/d/a".
    return ExternalDataSetFile::Rewrite(layout->GetDataSetsFolder(), [&path](const std::string& line) {
        std::vector<std::string> fields;
        StlHelper::splitStringAllowedEmpty(line, "|", fields);
        return !vexa::os::EqualNoCase(fields.front(), path);
    });
}

bool OVDataSet::GetBriefDataSetName(OVFileSystem* layout, const std::string& path, std::string& name) {
    if (!layout)
        return true;
    std::vector<std::string> paths, names;
    std::vector<int> types;
    // Only entries whose path exists are loaded, so a registered path that is gone gets itself as
    // its name. With duplicates the first entry wins.
    LoadExternalDataSet(layout, paths, names, types);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (vexa::os::EqualNoCase(paths[i], path)) {
            // A line ending in its bar, such as "/d/a|", has an empty name; the path stands in for
            // it.
            name = names[i].empty() ? paths[i] : names[i];
            return true;
        }
    }
    name = path;
    return true;
}

int OVDataSet::GetAllDataSets(std::vector<tagDataSetInfo*>& list, bool sort) {
    list.clear();
    if (!m_pOwner)
        return 0;
    std::vector<tagDataSetInfo> gathered;
    // Sorted before the external entries are added, so the order by time covers the workspace data
    // sets alone.
    LoadWorkspaceDataSet(m_pOwner, gathered, sort);
    LoadExternalDataSet(m_pOwner, gathered);
    for (const tagDataSetInfo& info : gathered)
        list.push_back(new tagDataSetInfo(info));
    return static_cast<int>(list.size());
}

void OVDataSet::CleanMapDataFolder(OVFileSystem* layout) {
    if (!layout)
        return;
    std::vector<std::string> dropped;
    // The callback fills dropped while the register is being rewritten: "/d/a|Lab" is removed and
    // "/d/a" remembered, while a line without a bar stays.
    const bool rewritten =
        ExternalDataSetFile::Rewrite(layout->GetDataSetsFolder(), [&dropped](const std::string& line) {
            const std::size_t bar = line.find('|');
            if (bar == std::string::npos)
                return true;
            dropped.push_back(line.substr(0, bar));
            return false;
        });
    // After a failed rewrite the selection must stay, because the entries cannot be taken as
    // removed.
    if (!rewritten || dropped.empty())
        return;
    // This comes from the object's own owner, which need not be the layout passed in.
    const std::string current = vexa::os::NativePath(GetCurrentDataSet());
    for (const std::string& path : dropped) {
        // The default data set's path ends in '/', so one is added to the registered path.
        // Converting both sides makes the separators agree.
        if (vexa::os::EqualNoCase(vexa::os::NativePath(path) + "/", current)) {
            EmptyCurrentDataSetSel();
            break;
        }
    }
}

// ---- names and paths ----

std::string OVDataSet::GetDataSetsFolder() const {
    if (m_pOwner)
        return m_pOwner->GetDataSetsFolder();
    OVFileSystem* baseline = GetCurrBaselineFileSystem();
    return baseline ? baseline->GetDataSetsFolder() : std::string();
}

std::string OVDataSet::GetDataSetPath(const std::string& text) const {
    if (text.empty())
        return "";
    // "C:Lab" counts as a path and becomes "C:Lab/", while "a::b" is a name and is looked up in
    // the data sets folder.
    const bool isPath = DataSetHasSeparator(text) ||
                        (text.find("::") == std::string::npos && text.find(':') != std::string::npos);
    if (isPath)
        return DataSetIsSeparator(text.back()) ? text : text + "/";
    const std::string folder = GetDataSetsFolder();
    // Without a folder the bare name must not be returned, as it would then be looked up relative
    // to the current folder.
    return folder.empty() ? std::string() : folder + text + "/";
}

bool OVDataSet::IsDataSetExist(const std::string& text) const {
    const std::string path = GetDataSetPath(text);
    return !path.empty() && vexa::os::PathExists(path);
}

std::string OVDataSet::GetDatasetName(const std::string& path) const {
    if (!DataSetHasSeparator(path))
        return path;
    // Trimmed first, since a closing separator left in the rest would make a direct child look
    // like a deeper path. "/w/DataSets/Lab/" gives "Lab", and "/other/Lab/" gives "/other/Lab".
    const std::string trimmed = DataSetWithoutTrailingSeparator(path);
    std::string rest;
    if (DataSetDirectChild(GetDataSetsFolder(), trimmed, rest))
        return rest;
    return trimmed;
}

// Compares texts only: the data set need not exist on disk. Unlike GetDatasetName, this does not
// fall back to the current baseline's folder when there is no owner.
bool OVDataSet::IsCurrentBaseLineDataSet(const std::string& path) const {
    if (!m_pOwner || path.empty())
        return false;
    std::string rest;
    return DataSetDirectChild(m_pOwner->GetDataSetsFolder(), DataSetWithoutTrailingSeparator(path), rest);
}

// ---- whole files ----

std::string OVDataSet::GetFileContent(const std::string& path) const {
    std::string content;
    // An empty result may mean a failed read or a file starting with a zero byte; the other
    // overload tells them apart.
    return GetFileContent(path, content) ? content : std::string();
}

bool OVDataSet::GetFileContent(const std::string& path, std::string& content) const {
    std::string bytes;
    // Read into a separate buffer so that content is untouched on failure.
    if (path.empty() || !vexa::os::ReadWholeFile(vexa::os::ResolvePath(path), bytes) || bytes.empty())
        return false;
    content.assign(bytes.c_str()); // up to the first zero byte
    return true;
}
