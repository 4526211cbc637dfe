#pragma once

#include "core/settings/version.h"

// What the running program is (the current version, read once from "fix_Graphics.ini") and what
// it presents itself as (the shown version), with four run-time flags.
class OVEnvironment {
public:
    static OVEnvironment* Instance();

    // Reads "fix_Graphics.ini" section "global": "MajorVersion" (4), "MinorVersion" ("1M2"),
    // "RunModel" (0) and "RunModelShow" (-1: the same as "RunModel"). Public so that a tool or
    // test can build a private environment; the process uses Instance.
    OVEnvironment();

    CVersion& GetCurrentVersion() { return m_current; }
    void SetCurrentVersion(const CVersion& version) { m_current = version; }
    CVersion& GetCurrentVersionShow() { return m_show; }
    void SetCurrentVersionShow(const CVersion& version) { m_show = version; }

    bool IsShareWorkspace() const { return m_shareWorkspace; }
    void SetShareWorkspace(bool value) { m_shareWorkspace = value; }
    bool IsOffline() const { return m_offline; }
    void SetOffline(bool value) { m_offline = value; }
    bool IsLoginOffline() const { return m_loginOffline; }
    void SetLoginOffline(bool value) { m_loginOffline = value; }
    bool CanProcessShareWorkSpace() const { return m_canProcessShareWorkspace; }
    void SetCanProcessShareWorkSpace(bool value) { m_canProcessShareWorkspace = value; }

private:
    CVersion m_current;
    CVersion m_show;
    bool m_shareWorkspace = false;
    bool m_offline = false;
    bool m_loginOffline = false;
    bool m_canProcessShareWorkspace = false;
};
