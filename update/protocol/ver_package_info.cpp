/*
 * Keeps the state of one update check: it empties the work folders, holds the two package
 * descriptions and picks the one with the higher number. Numbers that must outlast the process go
 * to the settings file. SetWorkDir has to come before Reset, and Reset before a check stores its
 * descriptions.
 */
#include "update/protocol/ver_package_info.h"

#include "core/settings/conf.h"
#include "update/apply/update_apply.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

const char* const kParams = "updateParams.ini";
const char* const kSection = "versionManager";

// The old contents must go because StoreDescription appends to Desc.ini: text left from an earlier
// check would stand in front of the new.
void FreshFolder(const std::string& folder) {
    vexa::update::RemoveTree(folder);
    ::mkdir(folder.c_str(), 0755);
}

} // namespace

void CVerPackageInfo::SetWorkDir(const std::string& folder) {
    if (folder.empty())
        return;
    m_workDirText = folder;
    m_workDir = folder;
    if (m_workDir.back() == '/' || m_workDir.back() == '\\')
        m_workDir.pop_back();
}

std::string CVerPackageInfo::Folder(const char* relative) const {
    return m_workDir + "/" + relative;
}

void CVerPackageInfo::Reset() {
    CConf(kParams).SetValue(kSection, "WaitUpdatepPoductID", -1);
    // mkdir makes one level at a time, so the order runs from the work folder down, and the work
    // folder's own parent must exist.
    if (!m_workDir.empty()) {
        ::mkdir(m_workDir.c_str(), 0755);
        ::mkdir(Folder("CheckUpdate").c_str(), 0755);
        FreshFolder(Folder("CheckUpdate/ES"));
        FreshFolder(Folder("CheckUpdate/Website"));
    }
    m_es.Reset();
    m_website.Reset();
    esErrorCode = -1;
    sessionId.clear();
}

// On equal numbers the enterprise-server description is chosen, as it also is when neither is
// loaded and both stand at -1.
const CVerPacketDesc& CVerPackageInfo::GetChosen() const {
    return ChosenIsWebsite() ? m_website : m_es;
}

int CVerPackageInfo::GetCurrentNumber() {
    return CConf(kParams).GetIntValue(kSection, "CurProductID", -1);
}

void CVerPackageInfo::RecordCurrentNumber() {
    const CVerPacketDesc& chosen = GetChosen();
    CConf(kParams).SetValue(kSection, "CurProductID", chosen.loaded ? chosen.MainVersion : -1);
}

void CVerPackageInfo::RecordWaitingNumber() {
    if (ChosenIsWebsite() && !m_website.loaded)
        return;
    int b = GetChosen().MainVersion;
    // With 7 chosen and 5 current, 7 is recorded; with 7 current, nothing is written and the
    // stored value stays.
    if (b > 0 && GetCurrentNumber() < b)
        CConf(kParams).SetValue(kSection, "WaitUpdatepPoductID", b);
}

void CVerPackageInfo::RecordProgramVersion() {
    // A description that is not loaded counts as -1, so the other one's version wins.
    CConf(kParams).SetValue(kSection, "CurCorrinProductID", std::max(m_es.WSVersion, m_website.WSVersion));
}

std::string CVerPackageInfo::GetDownloadVerDescription(const std::string& versionText) const {
    if (!m_es.loaded && !m_website.loaded)
        return {};
    const CVerPacketDesc& d = GetChosen();
    // A negative number means none is known, so the PacketID part is left out.
    if (d.MainVersion < 0)
        return "Main version: " + versionText + " , Delivered on " + d.releasetime + ", Size:" + d.PackageSize + ".";
    return "Main version: " + versionText + " (PacketID: " + std::to_string(d.MainVersion) + "), Delivered on " +
           d.releasetime + ", Size:" + d.PackageSize + ".";
}

std::string CVerPackageInfo::GetURLHintMess() const {
    if (!m_es.loaded && !m_website.loaded)
        return {};
    return GetChosen().NoteUrl;
}
