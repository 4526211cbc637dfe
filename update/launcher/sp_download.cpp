// The service-pack check of the launcher's update object: which packs the server offers, their
// download and their unpacking into the Updates folder.
#include "update/apply/update_apply.h"
#include "update/launcher/chk_upd_facade.h"
#include "update/launcher/launcher_http.h"
#include "update/launcher/sp_unzip.h"

#include <fstream>
#include <log4cpp/Category.hh>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace ini = vexa::update::ini;

namespace {

// Overlong settings are cut, not refused. The text is taken by value, so the caller's string stays
// unchanged.
std::string Limited(std::string text, std::size_t size) {
    if (text.size() > size)
        text.resize(size);
    return text;
}

// The launcher's own files in the Updates folder: nothing the server names may replace them.
const std::vector<std::string> kOwnFiles = {"update_local.ini", "update_server.ini", "sp_dirs.ini",
                                            "uninstall_list.txt"};

// An archive name from the server becomes a file in the Updates folder: a plain name that is none of
// the launcher's own files there.
bool PlainArchiveName(const std::string& name) {
    // "sp5.zip" passes, "../sp5.zip" and "update_local.ini" do not. Without this a server's list
    // could write outside the folder or replace the launcher's own records.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos)
        return false;
    for (const std::string& own : kOwnFiles)
        if (name == own)
            return false;
    return true;
}

bool IsFolder(const std::string& path) {
    struct stat st;
    // lstat reports a link as a link, so a link to a folder is not a folder here and UnzipSps does
    // not call RemoveTree on it.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsPlainFile(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DownloadServerFile(CLauncherHttp& http, const std::string& serverPath, const std::string& localFile) {
    bool ok = http.Download(serverPath, localFile);
    LauncherLog().infoStream() << (ok ? "Successed to download server file "
                                      : "Failed to download server file ")
                               << serverPath;
    return ok;
}

} // namespace

// Two lookups: the version in update_local.ini is the key under [SP_DIRS] in sp_dirs.ini, whose
// value is the server folder. The result is only as fresh as the sp_dirs.ini on disk, so
// GetSpRange downloads that file before calling this.
std::string OVChkUpdFacade::VersionFolder() {
    std::string version = Limited(ini::GetString(LocalFile(), "LOCAL", "version", ""), 63);
    return Limited(ini::GetString(m_updatesDir + "sp_dirs.ini", "SP_DIRS", version, ""), 63);
}

bool OVChkUpdFacade::GetSpRange(int& first, int& last) {
    log4cpp::Category& log = LauncherLog();
    // UnzipSps numbers its entries from SpDir0 on each run, so a new round would overwrite the
    // entries of packs still waiting to be installed.
    if (ini::GetInt(LocalFile(), "UNZIP_DIRS", "Count", 0) > 0) {
        log.info("Need to use downloaded update packages before checking other updates.");
        return false;
    }
    CLauncherHttp http;
    http.SetCaBundle(m_caBundle);
    http.SetAllowHttp(AllowsHttp());
    if (!http.Connect(Limited(ini::GetString(LocalFile(), "LOCAL", "www_server", ""), 63))) {
        log.info("Failed to connected to Auto Update server.");
        return false;
    }
    std::string root = Limited(ini::GetString(LocalFile(), "LOCAL", "www_root", "Updates"), 63);
    if (!DownloadServerFile(http, "/" + root + "/sp_dirs.ini", m_updatesDir + "sp_dirs.ini"))
        return false;
    std::string folder = VersionFolder();
    log.infoStream() << "Get Corrin Version Dir: " << folder << " .";
    if (!DownloadServerFile(http, folder + "/update_server.ini", m_updatesDir + "update_server.ini"))
        return false;
    http.Close();
    // Pack indexes start at 0. LastSpIndex 4 and Count 7 give 5 to 6; with no LastSpIndex the
    // range starts at 0. Count 0 gives last = -1, so the range is empty and the result false.
    first = ini::GetInt(LocalFile(), "LOCAL", "LastSpIndex", -1) + 1;
    last = ini::GetInt(m_updatesDir + "update_server.ini", "Service_Packs", "Count", 0) - 1;
    log.infoStream() << "Need to update file packages from " << first << " to " << last;
    return first <= last;
}

bool OVChkUpdFacade::DownloadSps(int first, int last) {
    log4cpp::Category& log = LauncherLog();
    m_downloaded.clear();
    CLauncherHttp http;
    http.SetCaBundle(m_caBundle);
    http.SetAllowHttp(AllowsHttp());
    if (!http.Connect(Limited(ini::GetString(LocalFile(), "LOCAL", "www_server", ""), 63)))
        return false;
    // Uses the sp_dirs.ini and update_server.ini that GetSpRange fetched, so that call has to come
    // first.
    std::string folder = VersionFolder();
    for (int i = first; i <= last; ++i) {
        std::string name = Limited(
            ini::GetString(m_updatesDir + "update_server.ini", "Service_Packs", "Sp" + std::to_string(i), ""),
            127);
        if (!PlainArchiveName(name) || !http.Download(folder + "/" + name, m_updatesDir + name)) {
            log.infoStream() << "Failed to download update file " << name;
            // The loop stops instead of skipping, because UnzipSps derives each pack's index from
            // its place in m_downloaded. If pack 6 of 5 to 7 fails, only 5 is kept; a gap would
            // record 7 as 6.
            break;
        }
        log.infoStream() << "Successed to download update file " << name;
        m_downloaded.push_back(name);
    }
    return !m_downloaded.empty();
}

bool OVChkUpdFacade::UnzipSps(int first) {
    log4cpp::Category& log = LauncherLog();
    // index is the last pack unpacked so far; starting one below first makes "none yet"
    // recognisable after the loop.
    int index = first - 1;
    for (const std::string& name : m_downloaded) {
        // "sp5.zip" gives "sp5"; a name without a dot is used whole. ".zip" gives an empty name
        // and "...zip" gives "..", and both are refused below, because RemoveTree would otherwise
        // be aimed at the Updates folder itself or its parent.
        std::string folder = name.substr(0, name.rfind('.'));
        std::string archive = m_updatesDir + name;
        std::string error;
        bool ok = !folder.empty() && folder != "." && folder != "..";
        if (ok) {
            // A folder left from an earlier attempt is removed first, so its old files do not mix
            // with the new pack.
            if (IsFolder(m_updatesDir + folder))
                vexa::update::RemoveTree(m_updatesDir + folder);
            // The archive is unpacked straight into Updates, while the folder recorded later is
            // the archive's name without extension, so the archive must carry a top folder of that
            // name. kOwnFiles is passed along to cover the launcher's own files during unpacking.
            ok = vexa::update::UnzipFile(archive, m_updatesDir, kOwnFiles, error);
        }
        if (!ok) {
            log.infoStream() << "Failed to unzip update file " << name;
            if (!error.empty())
                log.info(error);
            break;
        }
        log.infoStream() << "Successed to unzip update file " << name;
        std::string note = m_updatesDir + folder + "/update_note.txt";
        // The note is kept in memory and its file deleted, so it is not part of the pack when the
        // folder is moved over the root. A later pack's note replaces an earlier one.
        if (IsPlainFile(note)) {
            std::ifstream in(note, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            m_spNotes = text.str();
            in.close();
            ::unlink(note.c_str());
        }
        ++index;
        // Entries count from 0 whatever the pack index: with first = 5, packs 5 and 6 become
        // SpDir0 and SpDir1, and afterwards Count is 2 and LastSpIndex 6.
        ini::WriteValue(LocalFile(), "UNZIP_DIRS", "SpDir" + std::to_string(index - first), folder);
        ::unlink(archive.c_str());
    }
    // Nothing unpacked is a failure, whatever index the packs start at.
    if (index < first)
        return false;
    // Count is written after the entries it covers. When a later pack fails, the ones before it
    // are still recorded, and the next range starts at the failed one.
    ini::WriteValue(LocalFile(), "UNZIP_DIRS", "Count", std::to_string(index - first + 1));
    ini::WriteValue(LocalFile(), "LOCAL", "LastSpIndex", std::to_string(index));
    return true;
}

// Each step runs only if the one before it succeeded, since each relies on the files or the list
// the previous one left behind. True means at least one pack was unpacked, not that the whole
// range was.
bool OVChkUpdFacade::CheckUpdateInfo() {
    log4cpp::Category& log = LauncherLog();
    log.info("Begin to check update info.");
    int first = 0, last = -1;
    bool ok = false;
    if (!GetSpRange(first, last))
        log.info("No Auto Update Info, return.");
    else if (!DownloadSps(first, last))
        log.info("Failed to download update files.");
    else if (!(ok = UnzipSps(first)))
        log.info("Failed tp Unzip update files.");
    else
        log.info("End checking update info.");
    // Set on every outcome, so the flag tells that the check has ended, not that it found or
    // fetched anything.
    m_checkDone = true;
    return ok;
}
