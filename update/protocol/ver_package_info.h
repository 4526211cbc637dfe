#pragma once

#include "update/protocol/ver_packet_desc.h"

#include <string>

// The engine's bookkeeping of one update: the two package descriptions (enterprise server and web
// site), the web site's session, the work folders and the package numbers in "updateParams.ini".
class CVerPackageInfo {
public:
    // Ignored when empty; the folder is kept without one trailing separator, and as given.
    void SetWorkDir(const std::string& folder);
    const std::string& GetWorkDir() const { return m_workDirText; }

    // WaitUpdatepPoductID := -1, the check folders emptied, both descriptions and the session reset.
    void Reset();

    // The web-site description when E < W, otherwise the enterprise-server one.
    const CVerPacketDesc& GetChosen() const;
    bool ChosenIsWebsite() const { return m_es.MainVersion < m_website.MainVersion; }

    // CurProductID := the chosen MainVersion (-1 when not loaded).
    void RecordCurrentNumber();
    // WaitUpdatepPoductID := B when B > 0 and C < B.
    void RecordWaitingNumber();
    // CurCorrinProductID := the larger WS Version of the two descriptions.
    void RecordProgramVersion();

    // updateParams.ini [versionManager] CurProductID, -1 when absent.
    static int GetCurrentNumber();

    // The publisher's texts; versionText is the running program's version.
    std::string GetDownloadVerDescription(const std::string& versionText) const;
    std::string GetURLHintMess() const;

    // Folders below the work folder ("CheckUpdate/Website" and so on), without a trailing separator.
    std::string Folder(const char* relative) const;

    CVerPacketDesc& ES() { return m_es; }
    CVerPacketDesc& Website() { return m_website; }
    const CVerPacketDesc& ES() const { return m_es; }
    const CVerPacketDesc& Website() const { return m_website; }

    std::string sessionId;
    int esErrorCode = -1;

private:
    std::string m_workDir;
    CVerPacketDesc m_es;
    CVerPacketDesc m_website;
    std::string m_workDirText;
};
