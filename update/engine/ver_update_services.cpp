// The worker's services: manual and automatic checks, the version decision, the downloads and the
// waits for the user's and the main window's answers.
#include "adaptor/locator/gui_center.h"
#include "core/settings/global_set.h"
#include "core/settings/ov_environment.h"
#include "core/storage/ov_file_system.h"
#include "update/apply/update_apply.h"
#include "update/engine/ver_update_facade.h"
#include "update/protocol/sha256_digest.h"
#include "update/protocol/update_log.h"

#include <cstdio>
#include <log4cpp/Category.hh>

namespace {
constexpr uint32_t kForever = CUpdateWaits::kInfinite;
}

// The hint goes up before any work starts, so the user can follow or cancel it. A result of 0 from
// DoManualUpdate frees the step again. After a cancel the staging folder is also removed and the
// hint hidden, while after other failures the window stays up with its message.
void CVerUpdateFacade::ManualUpdateService() {
    UpdateLog().info("Begin to Manual Update Service.");
    ShowHint(true);
    m_nStep = UPDATING;
    if (DoManualUpdate() == 0) {
        m_nStep = NONE;
        if (IsRequstCancelUpdate(0) != 0) {
            vexa::update::RemoveTree(StagingFolder());
            ShowHint(false);
        }
    }
}

// Gives 0 when the update ended without anything to install or wait for, after ResetPackage, and 1
// when it finished or its package must be kept.
int CVerUpdateFacade::DoManualUpdate() {
    InitParam();
    ResetState();
    if (CheckNewVersion() && DownloadNewVersion() && IsRequstCancelUpdate(0) == 0) {
        UpdateLog().info("End Manual check update info.");
        SetPercentCur(100);
        // The pause keeps the full bar visible for a moment. A cancel during it is still caught by
        // the next test, before files are copied.
        m_waits->Sleep(1000);
        if (IsRequstCancelUpdate(0) == 0) {
            const CVerPacketDesc& chosen = m_info->GetChosen();
            // Without a WS package there is nothing to restart or reload, so the branch below
            // records the new number at once and ends in state 5.
            if (chosen.WS) {
                CopyToExecuteDir();
                m_nStep = USERACTIVE_WAITING;
                int answer;
                if (chosen.Reboot) {
                    // Only the restart case records a waiting number before asking; the reload
                    // case just shows state 6 and waits.
                    m_info->RecordWaitingNumber();
                    SetState(7, -1);
                    answer = DoManualReboot();
                } else {
                    SetState(6, -1);
                    answer = DoManualReloadData();
                }
                UpdateLog().info("manual update refresh program end");
                return answer;
            }
            UpdateLog().info("manual update: have no ws package");
            m_info->RecordCurrentNumber();
            SetState(5, -1);
            m_nStep = NONE;
            return 1;
        }
    }
    ResetPackage();
    return 0;
}

void CVerUpdateFacade::AutoUpdateService() {
    UpdateLog().info("Begin to auto update service.");
    if (!m_autoUpdate) {
        UpdateLog().info("AutoUpdateService:Do not allow auto update.");
        return;
    }
    // Models 5 and 7 work without the enterprise server, so the two offline flags do not hold them
    // back. For other models either flag stops the automatic run.
    int model = RunModel();
    if (model == 5 || model == 7 ||
        (!OVEnvironment::Instance()->IsOffline() && !OVEnvironment::Instance()->IsLoginOffline())) {
        // A 0 from PostAutoUpdate means the package was dropped, so the step is freed here. After
        // a 1 the step is left as the install methods set it.
        if (DoAutoUpdate()) {
            if (PostAutoUpdate() == 0)
                m_nStep = NONE;
        } else {
            m_nStep = NONE;
        }
    } else {
        UpdateLog().info("AutoUpdateService: the corrin is running in offline mode.");
    }
}

int CVerUpdateFacade::DoAutoUpdate() {
    UpdateLog().info("Begin to Auto Update info.");
    if (m_nStep != NONE) {
        UpdateLogf("DoAutoUpdate: the step(%d) is error.", static_cast<int>(m_nStep));
        return 0;
    }
    // Option 3 ends the run before any request is made, option 2 asks the user before the
    // download, and other values download without asking.
    int option = CheckOption();
    if (option == 3) {
        UpdateLog().info("AutoUpdateService: the option is never updating.");
        return 0;
    }
    m_nStep = UPDATING;
    InitParam();
    ResetState();
    if (!CheckNewVersion()) {
        ResetPackage();
        return 0;
    }
    // Tested before the question and the download, so that a user who is up to date gets state 2
    // and is not asked.
    if (!IsNeedDownloadVersion()) {
        ResetPackage();
        SetState(2, -1);
        return 0;
    }
    if (option == 2) {
        // The question can only be put through the hint window; without a subscriber nobody could
        // answer, so the run ends here.
        if (!m_subscriber) {
            ResetPackage();
            return 0;
        }
        SetState(3, -1);
        ShowHint(true);
        // Unlike the install questions this wait has a limit. Any result but 0 hides the hint and
        // drops the package.
        if (WaitAction(1000000) != 0) {
            ShowHint(false);
            ResetPackage();
            return 0;
        }
    }
    if (DownloadNewVersion())
        return 1;
    ResetPackage();
    return 0;
}

// Installs what DoAutoUpdate has downloaded. Returns 0 when the package was dropped, which tells
// AutoUpdateService to free the step.
int CVerUpdateFacade::PostAutoUpdate() {
    m_waits->Sleep(1000);
    SetPercentValue(m_percentHigh);
    if (IsRequstCancelUpdate(0) != 0) {
        ResetPackage();
        return 0;
    }
    const CVerPacketDesc& chosen = m_info->GetChosen();
    if (chosen.WS) {
        CopyToExecuteDir();
        // Tested before the option: a package that needs a restart asks the user even when the
        // option is 0.
        if (chosen.Reboot) {
            m_info->RecordWaitingNumber();
            SetState(7, -1);
            m_nStep = USERACTIVE_WAITING;
            return DoManualReboot();
        }
        if (CheckOption() != 0) {
            m_nStep = USERACTIVE_WAITING;
            SetState(6, -1);
            return DoManualReloadData();
        }
        // With option 0 the reload starts without a question, so the flag is cleared here;
        // DoManualReloadData sets it after the user agrees.
        m_manualReload = false;
        return DoReloadData();
    }
    m_info->RecordCurrentNumber();
    SetState(5, -1);
    m_nStep = NONE;
    return 1;
}

// Asks the enterprise server first, then the web site; a failure of the first ends the check with
// code 7. True does not yet mean that a download is due: the callers compare the numbers
// afterwards. A cancel returns false and leaves the state at 1.
bool CVerUpdateFacade::CheckNewVersion() {
    SetState(1, -1);
    int model = RunModel();
    if (model != 5 && model != 7) {
        UpdateLog().info("Begin Check Ver From ES");
        if (IsRequstCancelUpdate(0) != 0) {
            UpdateLog().info("User stop app or Click Cancel");
            return false;
        }
        if (!CVerUpdateESPortal::GetCurrentVerDesc(Request(m_esUrl))) {
            SetState(8, 7);
            return false;
        }
        UpdateLog().info("End Check Ver From ES");
    }
    UpdateLog().info("Begin to Check Ver From WebSite");
    if (IsRequstCancelUpdate(0) != 0) {
        UpdateLog().info("User stop app or Click Cancel");
        return false;
    }
    if (CVerUpdateWebSitePortal::CheckNewVer(Request(m_webUrl), model, CVerPackageInfo::GetCurrentNumber(),
                                             OVEnvironment::Instance()->GetCurrentVersion().ToString())) {
        UpdateLog().info("End Check Ver From WebSite ");
        return true;
    }
    SetState(8, 9);
    UpdateLog().info("CheckVerFromWebSite fail");
    return false;
}

// Compares installed c, enterprise server e and web site w. With c=10, e=10, w=12 the site is
// newer. With c=12, e=10, w=12 the result is also true, because the server lags behind. With c=10,
// e=12, w=-1 the server alone decides. The cases must stay in step with the branches of
// DownloadNewVersion.
bool CVerUpdateFacade::IsNeedDownloadVersion() {
    int c = CVerPackageInfo::GetCurrentNumber(), e = m_info->ES().MainVersion, w = m_info->Website().MainVersion;
    int model = RunModel();
    if (model == 5 || model == 7)
        return w > c;
    return (w > e && w >= c) || ((e == w || w == -1) && c < e);
}

// Steps 1 to 7 of the web-site case: download, the administrator test, upload and apply request
// (the last three only for run models that keep an enterprise server).
bool CVerUpdateFacade::DownloadFromWebsiteSteps(bool catchUp, const char* function, int line) {
    UpdateLogf("In function %s(): line number = %d,Begin Download From WebSite", function, line);
    int model = RunModel();
    bool withServer = model != 5 && model != 7;
    if (IsRequstCancelUpdate(0) != 0) {
        SetState(8, 3);
        return false;
    }
    // The download fills the first half of the bar and the upload the second. Each path that
    // narrows the range sets it back to 0..100 before it leaves.
    SetPercentRange(0, 50);
    SetPercentValue(m_percentLow);
    bool downloaded = CVerUpdateWebSitePortal::DownloadUpdatePackage(Request(m_webUrl));
    SetPercentRange(0, 100);
    if (!downloaded) {
        // A cancel also makes the download fail, so the flag is read again to report code 3
        // instead of a download error.
        SetState(8, IsRequstCancelUpdate(0) != 0 ? 3 : 1);
        UpdateLog().info("Download From WebSite Failure");
        return false;
    }
    UpdateLog().info("Download From WebSite end");
    UpdateLog().info("Upload To ES");
    if (EndIfCancelled())
        return false;
    // Comes after the download but before the upload. A refusal gives the same code 0 as a failed
    // upload; only the log tells them apart.
    if (withServer && !GuiCenter::Instance()->VerifyAdmin(5)) {
        SetState(8, 0);
        UpdateLog().info("Upload To ES FAILURE,Is not Admin");
        return false;
    }
    SetPercentRange(50, 100);
    if (withServer && !CVerUpdateESPortal::UploadUpdatePackage(Request(m_esUrl), m_user, m_password,
                                                               m_info->Website().MainVersion)) {
        SetPercentRange(0, 100);
        SetState(8, 0);
        UpdateLog().info("Upload To ES FAILURE");
        return false;
    }
    SetPercentRange(0, 100);
    UpdateLog().info("Upload To ES End");
    if (EndIfCancelled())
        return false;
    if (withServer) {
        // The server's own code is passed on as the error of state 8. If the call leaves it at -1,
        // ErrorText falls back to its general message.
        int code = -1;
        if (!CVerUpdateESPortal::RequestExeUpdate(Request(m_esUrl), m_info->Website().MainVersion, code)) {
            m_info->esErrorCode = code;
            SetState(8, code);
            UpdateLogf("Request ES do new version FAILURE ,errorcode = %d", code);
            return false;
        }
    }
    (void)catchUp;
    return true;
}

// Turns a pending cancel into state 8 with code 3. On true the caller has to return at once
// without setting another state.
bool CVerUpdateFacade::EndIfCancelled() {
    if (IsRequstCancelUpdate(0) == 0)
        return false;
    UpdateLog().info("User stop app or Click Cancel");
    SetState(8, 3);
    return true;
}

// Picks the source by the three numbers and leaves an unpacked package behind on true. With c=10,
// e=10, w=12 it takes the web site and also brings the server up to date; with c=10, e=12, w=12 it
// takes the server. False covers errors, cancels and the cases with nothing to install here.
bool CVerUpdateFacade::DownloadNewVersion() {
    int c = CVerPackageInfo::GetCurrentNumber(), e = m_info->ES().MainVersion, w = m_info->Website().MainVersion;
    int model = RunModel();
    bool website = model == 5 || model == 7;
    SetState(4, -1);
    UpdateLogf("Begin Download ,WebSite versionNo = %d;ES vesionNO = %d;OE versionNO= %d", w, e, c);
    if ((website && w > c) || (!website && w > e && w > c)) {
        if (!DownloadFromWebsiteSteps(false, "CVerUpdateFacade::DownloadNewVersion", 967))
            return false;
        UpdateLog().info("Being Upzip Website Packet As From Es");
        if (EndIfCancelled())
            return false;
        // After this step the web package goes through the same UnzipCorrinPacket call below as
        // one fetched from the server.
        if (!UpzipWebsiteAsFromEs()) {
            SetState(8, 5);
            UpdateLog().info("Upzip WebPacket failure");
            return false;
        }
        UpdateLog().info("End Upzip Website As FromEs ");
    } else if (!website && (e == w || w == -1) && c < e) {
        UpdateLog().info("Begin Download From ES");
        if (EndIfCancelled())
            return false;
        if (!CVerUpdateESPortal::DownloadUpdatePackage(Request(m_esUrl), e)) {
            UpdateLog().info("Download From ES failure");
            SetState(8, 2);
            return false;
        }
        UpdateLog().info("End Download From ES");
        if (EndIfCancelled())
            return false;
        // The enterprise server's archive is checked against its own description before unpacking.
        std::string archive = m_info->Folder("CheckUpdate/ES/WS.Zip");
        if (!MatchesSha256(archive, m_info->ES().SHA256)) {
            UpdateLog().info("The package from ES does not match its SHA256 digest");
            // Deleted so that the rejected archive does not stay in the folder. Code 6 shows the
            // user the same text as a failed extraction.
            std::remove(archive.c_str());
            SetState(8, 6);
            return false;
        }
    } else if (!website && c == w && c > e) {
        UpdateLogf("In function %s(): line number = %d,Begin Download From WebSite", "CVerUpdateFacade::DownloadNewVersion",
                   1073);
        // The installed version equals the site's and only the server is behind, for example c=12,
        // w=12, e=10. Even success returns false, since this machine has nothing to install; state
        // 5 reports the result.
        if (DownloadFromWebsiteSteps(true, "CVerUpdateFacade::DownloadNewVersion", 1073))
            SetState(5, -1);
        return false;
    } else {
        UpdateLog().info("Current is the newest Version ,completed updates");
        SetState(2, -1);
        return false;
    }
    UpdateLog().info("Begin Unzip Corrin Packet");
    if (!UnzipCorrinPacket()) {
        UpdateLog().info("UnzipCorrinPacket FAILURE");
        SetState(8, 6);
        return false;
    }
    UpdateLog().info("End UnzipCorrinPacket SUCCE");
    return true;
}

// Takes the web site's package without comparing versions, unlike DownloadNewVersion.
// SyncESWithWebsiteVersion uses it after its own check.
bool CVerUpdateFacade::DownloadNewVersionFromWebsite() {
    SetState(4, -1);
    if (!DownloadFromWebsiteSteps(false, "CVerUpdateFacade::DownloadNewVersionFromWebsite", 858))
        return false;
    UpdateLog().info("Being Upzip Website Packet As From Es");
    if (IsRequstCancelUpdate(0) != 0 || !UpzipWebsiteAsFromEs()) {
        // The flag is read once more, so a cancel that arrives during the unpacking is also
        // reported as 3 and not as code 5.
        SetState(8, IsRequstCancelUpdate(0) != 0 ? 3 : 5);
        return false;
    }
    return UnzipCorrinPacket() || (SetState(8, 6), false);
}

// Brings the server to the web site's version and stages the same package here. It records the
// waiting number but does not ask for a restart itself. Each failure path drops the package.
bool CVerUpdateFacade::SyncESWithWebsiteVersion() {
    UpdateLog().info("Begin to Sync ES With Website Version.");
    ResetPackage();
    UpdateLog().info("begin CheckNewVersion.");
    auto fail = [this](const char* text) {
        ResetPackage();
        UpdateLog().info(text);
        return false;
    };
    if (!CheckNewVersion())
        return fail("CheckNewVersion ERROR.");
    UpdateLog().info("end CheckNewVersion.");
    if (!DownloadNewVersionFromWebsite())
        return fail("DownloadNewVersion ERROR.");
    m_waits->Sleep(1000);
    if (IsRequstCancelUpdate(0) != 0) {
        SetState(0, -1);
        return fail("IsRequstCancelUpdate.");
    }
    SetPercentCur(100);
    CopyToExecuteDir();
    m_info->RecordWaitingNumber();
    UpdateLog().info("End Sync ES With Website Version.");
    m_esMatch = true;
    return true;
}

// ---- restart and reload installs ----

int CVerUpdateFacade::DoManualReboot() {
    UpdateLog().info("Begin to do manual reboot.");
    ShowHint(true);
    // 0 goes on to the restart and 2 ends with the package kept. Any other answer drops the
    // package.
    int answer = WaitAction(kForever);
    if (answer == 0)
        return DoReboot();
    if (answer == 2)
        return 1;
    ResetPackage();
    return 0;
}

// Repeats the restart request until it is accepted or given up. If the main window answers 0
// without m_rebootAccepted being set, the user is waited for again, and a new 0 sends another
// request. Answer 1 from either side drops the package, and 2 leaves it in place.
int CVerUpdateFacade::DoReboot() {
    for (;;) {
        RequesReboot();
        int answer = WaitExeAction(kForever);
        if (answer == 1)
            break;
        if (answer == 2 || m_rebootAccepted)
            return 1;
        answer = WaitAction(kForever);
        if (answer == 1)
            break;
        if (answer == 2)
            return 1;
    }
    ResetPackage();
    return 0;
}

int CVerUpdateFacade::DoManualReloadData() {
    UpdateLog().info("Begin to do manual reload.");
    ShowHint(true);
    int answer = WaitAction(kForever);
    if (answer == 1) {
        ResetPackage();
        return 0;
    }
    if (answer == 2)
        return 1;
    m_manualReload = true;
    return DoReloadData();
}

// Works like DoReboot, but success is read from m_reloadDone, and only then is the step freed.
int CVerUpdateFacade::DoReloadData() {
    for (;;) {
        RequesReloadData();
        int answer = WaitExeAction(kForever);
        if (answer == 1)
            break;
        if (answer == 2)
            return 1;
        if (m_reloadDone) {
            m_nStep = NONE;
            return 1;
        }
        // This second wait is limited, unlike the first. 2 has to be tested before the general
        // non-zero case, because it must keep the package while the others drop it.
        answer = WaitAction(300000);
        if (answer == 2)
            return 1;
        if (answer != 0)
            break;
    }
    ResetPackage();
    return 0;
}
