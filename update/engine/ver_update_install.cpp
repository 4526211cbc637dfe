// Unpacking, staging and the reload install of the engine.
#include "core/storage/ov_file_system.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/zip/zip_reader.h"
#include "update/apply/update_apply.h"
#include "update/engine/reload_update.h"
#include "update/engine/ver_update_facade.h"
#include "update/protocol/sha256_digest.h"
#include "update/protocol/update_log.h"

#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <log4cpp/Category.hh>
#include <strings.h>
#include <sys/stat.h>

namespace {

void LogLine(const std::string& line) {
    UpdateLog().info(line);
}

// The entry of a folder named like name without regard to case (archives come from Windows).
// Every entry below folder; names reaching outside it make the archive fail. A program part naming
// the apply's state or another bookkeeping file is refused before any entry is written.
bool ExtractAll(const std::string& archive, const std::string& folder) {
    vexa::zip::ZipReader reader;
    if (!reader.Open(archive)) {
        UpdateLogf("Failed to open the archive %s: %s", archive.c_str(), reader.GetError().c_str());
        return false;
    }
    for (size_t i = 0; i < reader.GetCount(); ++i) {
        if (!vexa::update::IsAllowedArchiveEntry(reader.GetEntry(i).name)) {
            UpdateLogf("The archive %s names a path an update may not write: %s", archive.c_str(),
                       reader.GetEntry(i).name.c_str());
            return false;
        }
    }
    for (size_t i = 0; i < reader.GetCount(); ++i) {
        if (!reader.ExtractTo(i, folder)) {
            UpdateLogf("Failed to extract %s: %s", archive.c_str(), reader.GetError().c_str());
            return false;
        }
    }
    return true;
}

// The spelling the reload install and the launcher look for, whatever case the package uses for the
// folders of its program part.
std::string StagingName(const std::string& name) {
    for (const char* staged : {"newprogram", "reloadfiles", "initializefiles"})
        if (::strcasecmp(name.c_str(), staged) == 0)
            return staged;
    return name;
}

bool CopyFolder(const std::string& source, const std::string& target, bool programPart = false) {
    ::mkdir(target.c_str(), 0755);
    DIR* dir = ::opendir(source.c_str());
    if (!dir)
        return false;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != ".." && name != ".svn")
            names.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names) {
        std::string from = source + "/" + name, to = target + "/" + (programPart ? StagingName(name) : name);
        struct stat st;
        if (::lstat(from.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            CopyFolder(from, to);
        } else if (S_ISREG(st.st_mode)) {
            bool ok = vexa::update::CopyFile(from, to);
            UpdateLogf("sourcefile = %s, TargetFile =%s bSucced=%d", from.c_str(), to.c_str(), ok);
        }
    }
    return true;
}

} // namespace

bool CVerUpdateFacade::UpzipWebsiteAsFromEs() {
    std::string website = m_info->Folder("CheckUpdate/Website"), es = m_info->Folder("CheckUpdate/ES");
    std::string archive = website + "/ESWS.zip";
    // Nothing from the web site is unpacked before it matches its published digest.
    if (!MatchesSha256(archive, m_info->Website().SHA256)) {
        UpdateLog().info("The package from the web site does not match its SHA256 digest");
        std::remove(archive.c_str());
        return false;
    }
    {
        std::ifstream in(vexa::update::FindNoCase(website, "desc.ini"), std::ios::binary);
        std::ofstream out(es + "/desc.ini", std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
    }
    return ExtractAll(archive, es);
}

bool CVerUpdateFacade::UnzipCorrinPacket() {
    std::string es = m_info->Folder("CheckUpdate/ES");
    return ExtractAll(vexa::update::FindNoCase(es, "WS.zip"), es);
}

void CVerUpdateFacade::CopyToExecuteDir() {
    UpdateLog().info("Copy New Program to program folder begin");
    std::string staging = StagingFolder();
    vexa::update::RemoveTree(staging);
    CopyFolder(vexa::update::FindNoCase(m_info->Folder("CheckUpdate/ES"), "WS"), staging, true);
    UpdateLog().info("Copy New Program to program folder end ");
}

// Lays the staged program over the root and checks that every file arrived. Nothing of the package
// is run or loaded before this holds.
static bool ApplyStaged(const std::string& staging, const std::string& root) {
    return vexa::update::ApplyTree(staging + "/newprogram", root, LogLine) &&
           vexa::update::VerifyTree(staging + "/newprogram", root, LogLine);
}

bool CVerUpdateFacade::ExeReloadData() {
    UpdateLog().info("Begin to execute loading data.");
    int current = CVerPackageInfo::GetCurrentNumber();
    const CVerPacketDesc& chosen = m_info->GetChosen();
    int target = chosen.loaded ? chosen.MainVersion : -1;
    if (current > target)
        target = current;
    std::string staging = StagingFolder();
    std::string reloadFolder = staging + "/reloadfiles";
    auto message = [this](const std::string& text) {
        if (m_manualReload)
            vexa::ui::AfxMessageBox(text);
    };
    auto done = [this](bool reloadDone) {
        m_reloadDone = reloadDone;
        m_eventExeAction.Set();
    };
    // A failed apply keeps the staging folder and the numbers, so that Install can try again.
    auto applyFailed = [&] {
        std::string text = "Failed to apply the new program files.";
        UpdateLog().info(text);
        message(text);
        done(false);
        return false;
    };
    bool haveNewProgram = true;
    {
        struct stat st;
        haveNewProgram = ::stat((staging + "/newprogram").c_str(), &st) == 0;
    }
    // The program files come first: the package's reload modules and programs run only against a
    // tree that is wholly in place and verified. A module that then refuses leaves the new files in
    // place and the staging folder for another try.
    if (haveNewProgram && !ApplyStaged(staging, RootFolder()))
        return applyFailed();
    auto runPrograms = [&] { vexa::update::RunInitializeFiles(staging, LogLine, nullptr); };

    CReloadUpdate reload(m_workDir);
    if (reload.Init(reloadFolder.c_str(), current, target, false)) {
        bool canExecute = false;
        reload.TestCanExeAndSet(canExecute);
        if (canExecute) {
            runPrograms();
            bool ok = reload.OVExeUpdate();
            UpdateLogf("Execute loading data: %s .", ok ? "Success" : "Failure");
            if (ok) {
                UpdateLog().info("Execute loading data Successfully");
                m_info->RecordCurrentNumber();
                m_info->RecordProgramVersion();
            } else {
                UpdateLogf("Failed to execute loading data %s", reload.GetLastError().c_str());
                message(reload.GetLastError());
            }
            ResetPackage();
            m_nStep = NONE;
            vexa::update::RemoveTree(staging);
            done(true);
            return true;
        }
        message(reload.GetLastError());
        UpdateLog().info(reload.GetLastError());
        done(false);
        return false;
    }
    UpdateLog().info(reload.GetLastError());
    if (reload.GetLastErrorCode() == -1) {
        message(reload.GetLastError());
        m_nStep = NONE;
        vexa::update::RemoveTree(staging);
        done(true);
        return false;
    }
    runPrograms();
    m_info->RecordCurrentNumber();
    m_info->RecordProgramVersion();
    ResetPackage();
    m_nStep = NONE;
    vexa::update::RemoveTree(staging);
    done(true);
    return true;
}
