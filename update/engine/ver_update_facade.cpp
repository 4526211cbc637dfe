/*
 * Drives the update engine's worker loop and answers the main thread's calls to it. Run sleeps on
 * events, serves a manual check as soon as it is signalled and starts an automatic one when its
 * interval has passed. ManualUpdate, AllowAction and ExeReboot do no update work themselves: they
 * set events and atomic fields that the worker picks up in Run, WaitAction or WaitExeAction.
 * Progress and state go back through the subscriber's callbacks, requests to reload or reboot
 * through messages to the main window. m_nStep tells both threads which phase the engine is in.
 */
#include "update/engine/ver_update_facade.h"

#include "adaptor/locator/gui_center.h"
#include "core/settings/conf.h"
#include "core/settings/global_set.h"
#include "core/settings/ov_environment.h"
#include "core/storage/ov_file_system.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/wnd/wnd.h"
#include "update/apply/update_apply.h"
#include "update/protocol/sha256_digest.h"
#include "update/protocol/update_log.h"

#include <cstdio>
#include <log4cpp/Category.hh>

namespace {} // namespace

void COVStreamNotify::OnProgress(int count) {
    m_done += count;
    int low = m_engine->GetPercentLow(), high = m_engine->GetPercentHigh();
    // Without a known total there is no share to compute, so the display stays at the low end of
    // the range.
    if (m_total == 0) {
        m_engine->SetPercentValue(low);
        return;
    }
    int p = static_cast<int>(static_cast<double>(m_done) * 100.0 / static_cast<double>(m_total));
    // Maps the share done into the current range: 50 of 200 with a range of 20 to 60 gives p = 25
    // and 20 + 25 * 40 / 100 = 30.
    m_engine->SetPercentValue(low + p * (high - low) / 100);
}

// The base is built first, so it creates a missing clock inside options before options is moved
// into m_options. m_waits and the events follow in declaration order. The exit event and the
// engine's events thus share one CUpdateWaits, which WaitForEvents needs because it locks only the
// first event's mutex.
CVerUpdateFacade::CVerUpdateFacade(CVerUpdateOptions options)
    : CThread(options.waits ? *options.waits : *(options.waits = std::make_shared<CUpdateWaits>())),
      m_options(std::move(options)), m_waits(m_options.waits), m_eventManualUpdate(*m_waits, false),
      m_eventCancel(*m_waits, true), m_eventAction(*m_waits, false), m_eventExeAction(*m_waits, false),
      m_eventESVerValid(*m_waits, false), m_info(std::make_unique<CVerPackageInfo>()),
      m_notify(std::make_unique<COVStreamNotify>(this)) {
    m_workDir = m_options.workFolder.empty() ? OVFileSystem::GetSystemBinFolder() : m_options.workFolder;
}

CVerUpdateFacade::~CVerUpdateFacade() {
    // The worker must end here, while the members it uses and this class's OnStop still exist; in
    // the base destructor both would be gone. After UnInit this second Stop finds no thread to
    // join and returns 0.
    Stop();
    if (m_subscriber)
        m_subscriber->Release();
}

bool CVerUpdateFacade::Init() {
    // An apply cut off earlier is rolled back before the engine does anything else.
    vexa::update::RecoverJournal(RootFolder(), [](const std::string& line) { UpdateLog().info(line); });
    return Start();
}

void CVerUpdateFacade::UnInit() {
    UpdateLogf("Entering function %s()", "CVerUpdateFacade::UnInit");
    Stop();
}

void CVerUpdateFacade::OnStop() {
    m_exchange.Cancel(true);
}

// Takes over the caller's reference: the previous subscriber is released here and the last one in
// the destructor. Null detaches. The pointer is not atomic, so set it while the worker is not
// running.
void CVerUpdateFacade::SetSubscriber(IVerUpdateSubscriber* subscriber) {
    if (m_subscriber)
        m_subscriber->Release();
    m_subscriber = subscriber;
    if (m_subscriber)
        m_subscriber->SetPublisher(this);
}

void CVerUpdateFacade::SetESWebURL(const std::string& esUrl, const std::string& webUrl) {
    m_esUrl = esUrl;
    m_webUrl = webUrl;
}

void CVerUpdateFacade::SetUserInfo(const std::string& user, const std::string& password) {
    m_user = user;
    m_password = password;
}

int CVerUpdateFacade::RunModel() {
    return OVEnvironment::Instance()->GetCurrentVersion().GetRunModel();
}

int CVerUpdateFacade::CheckOption() {
    return m_options.checkOption ? m_options.checkOption() : CGlobalSet::Instance()->GetCheckUpdateOption();
}

std::string CVerUpdateFacade::StagingFolder() const {
    return vexa::update::WithSlash(m_workDir) + "tempNewProgram";
}

std::string CVerUpdateFacade::RootFolder() const {
    return m_options.rootFolder.empty() ? OVFileSystem::GetSystemRootFolder() : m_options.rootFolder;
}

// ---- worker loop ----

void CVerUpdateFacade::Run() {
    for (;;) {
        // The 1000 ms timeout is the beat at which the automatic interval is tested; a manual
        // check does not wait for it. A pending manual request is served before an exit signal,
        // because it comes first in the list.
        int which = WaitForEvents({&m_eventManualUpdate, &m_eventESVerValid, &m_exitHandle}, 1000);
        if (which == 0) {
            ManualUpdateService();
            m_firstCheck = false;
            // A manual check also restarts the automatic interval, and with m_firstCheck cleared
            // the next automatic check is 12 hours away.
            m_lastCheckTick = m_waits->GetTickCount();
        } else if (which == 1) {
            UpdateLogf("in function %s(): m_eventESVerValid was signaled", "CVerUpdateFacade::Run");
            // Returning ends the worker thread, so neither manual nor automatic checks are served
            // afterwards.
            return;
        } else if (which == 2) {
            UpdateLogf("in function %s(): m_exitHandle was signaled", "CVerUpdateFacade::Run");
            return;
        } else if (m_autoUpdate) {
            int elapsed = GetEclapseSec(m_lastCheckTick);
            // The first check comes 600 s (10 minutes) after StartAutoUpdate, later ones 43200 s
            // (12 hours) after the previous check ended.
            if (elapsed >= (m_firstCheck ? 600 : 43200)) {
                AutoUpdateService();
                m_firstCheck = false;
                m_lastCheckTick = m_waits->GetTickCount();
            }
        }
    }
}

int CVerUpdateFacade::GetEclapseSec(uint32_t start) {
    // Unsigned subtraction stays right across the counter's wrap: a start 1000 ms before the wrap
    // and a current tick of 2000 give 3000, so 3 seconds. Spans of 2^32 ms (about 49.7 days) or
    // more cannot be told apart from shorter ones.
    return static_cast<int>(static_cast<uint32_t>(m_waits->GetTickCount() - start) / 1000);
}

bool CVerUpdateFacade::StartAutoUpdate() {
    UpdateLog().info("Start AutoUpdate");
    m_firstCheck = true;
    m_lastCheckTick = m_waits->GetTickCount();
    // Set last, so that a worker that sees the flag also sees the new start tick and not an old
    // one that would trigger a check at once.
    m_autoUpdate = true;
    return true;
}

// Option 0 passes all three IsAuto tests, 1 passes check and download, 3 passes none, and any
// other value passes the check alone.
bool CVerUpdateFacade::IsAutoCheckNewVersion() {
    return CheckOption() != 3;
}

bool CVerUpdateFacade::IsAutoDownloadNewVersion() {
    int option = CheckOption();
    return option == 0 || option == 1;
}

bool CVerUpdateFacade::IsAutoInstall() {
    return CheckOption() == 0;
}

// Rebuilds the addresses, work folder and login from the current settings, so changed settings
// take effect at the next call.
void CVerUpdateFacade::InitParam() {
    CGlobalSet* set = CGlobalSet::Instance();
    std::string es = set->GetIsHttps() ? "https://" : "http://";
    es += set->GetSvrIP();
    // Port 0 means none is configured; the address then relies on the default port of its scheme.
    if (set->GetServPort() != 0)
        es += ":" + std::to_string(set->GetServPort());
    es += "/orvant/CheckUpdate.ashx";
    char web[300] = {};
    CConf("updateParams.ini").GetStringValue("URL", "WebsiteDownloadUrl", web, sizeof web, "");
    std::string webUrl = web;
    if (webUrl.empty())
        webUrl = "https://update.orvant.com/checkupdate.php";
    SetESWebURL(es, webUrl);
    m_info->SetWorkDir(m_workDir);
    SetUserInfo(set->GetCurUser(), set->GetPassword());
}

bool CVerUpdateFacade::AllowsHttp() {
    return CConf("updateParams.ini").GetIntValue("URL", "AllowHttp", 0) != 0;
}

// The request holds plain pointers to members of this engine, so it must not outlive the engine.
CVerUpdateRequest CVerUpdateFacade::Request(const std::string& url) {
    CVerUpdateRequest request;
    request.url = url;
    request.allowHttp = AllowsHttp();
    request.proxy = CGlobalSet::Instance()->GetHttpProxy();
    request.notify = m_notify.get();
    request.exchange = &m_exchange;
    request.info = m_info.get();
    return request;
}

// ---- state ----

void CVerUpdateFacade::SetState(int state, int errorCode) {
    // Both values are stored before the callback, which carries no arguments: the subscriber
    // fetches them with GetState. The callback runs on the thread that changed the state.
    m_state = state;
    m_errorCode = errorCode;
    if (m_subscriber)
        m_subscriber->OnStateChanged();
}

void CVerUpdateFacade::GetState(int& state, int& errorCode) {
    state = m_state;
    errorCode = m_errorCode;
}

void CVerUpdateFacade::SetPercentRange(int low, int high) {
    m_percentLow = low;
    m_percentHigh = high;
}

void CVerUpdateFacade::SetPercentCur(int percent) {
    // Scales a step's own 0 to 100 into the overall range: 50 in a range of 20 to 60 becomes 40.
    SetPercentValue(m_percentLow + percent * (m_percentHigh - m_percentLow) / 100);
}

void CVerUpdateFacade::SetPercentValue(int percent) {
    // The exchange stores the new value and yields the old one in a single step, so an unchanged
    // percentage causes no callback.
    if (m_percent.exchange(percent) != percent && m_subscriber)
        m_subscriber->OnProgressChanged();
}

void CVerUpdateFacade::ResetState() {
    UpdateLog().info("Reset State");
    SetState(0, -1);
    // The cancel event is manual-reset and stays set until this call; left set, it would make the
    // next WaitAction return 1 at once. The two action events are cleared so that an old answer is
    // not taken for a new one.
    m_eventCancel.Reset();
    m_eventAction.Reset();
    m_eventExeAction.Reset();
    ResetPackage();
    SetPercentValue(0);
}

void CVerUpdateFacade::ResetPackage() {
    m_info->Reset();
}

void CVerUpdateFacade::ShowHint(bool show) {
    if (m_subscriber)
        m_subscriber->ShowHint(show);
}

void CVerUpdateFacade::Post(unsigned int message) {
    if (m_options.postToMain) {
        m_options.postToMain(message);
        return;
    }
    vexa::ui::CWnd::PostMessage(m_mainWindow, vexa::ui::Message(message));
}

// Tests without consuming, so each later step sees the same request. When both events are set,
// cancel (1) is reported before exit (2).
int CVerUpdateFacade::IsRequstCancelUpdate(int) {
    if (m_eventCancel.IsSet())
        return 1;
    if (m_exitHandle.IsSet())
        return 2;
    return 0;
}

int CVerUpdateFacade::WaitAction(uint32_t ms) {
    UpdateLogf("WaitAction: Timeout %d", static_cast<int>(ms));
    int which = WaitForEvents({&m_eventAction, &m_eventCancel, &m_exitHandle}, ms);
    // 0 means the action came, 2 that the engine is stopping, and 1 covers both a cancel and a
    // timeout (which = -1), so callers treat silence as a cancel. An action already signalled wins
    // over a cancel.
    return which == 0 ? 0 : which == 2 ? 2 : 1;
}

// Same results as WaitAction, but waits for the event set by ExeReboot and by the end of
// ExeReloadData.
int CVerUpdateFacade::WaitExeAction(uint32_t ms) {
    UpdateLogf("WaitAction: Timeout %d", static_cast<int>(ms));
    int which = WaitForEvents({&m_eventExeAction, &m_eventCancel, &m_exitHandle}, ms);
    return which == 0 ? 0 : which == 2 ? 2 : 1;
}

bool CVerUpdateFacade::AllowAction(int action) {
    UpdateLogf("AllowAction: %d", action);
    // The action number is only logged; the worker learns that an action was allowed, not which
    // one.
    m_eventAction.Set();
    return true;
}

std::string CVerUpdateFacade::GetDownloadVerDescription() {
    return m_info->GetDownloadVerDescription(OVEnvironment::Instance()->GetCurrentVersion().ToString());
}

std::string CVerUpdateFacade::GetURLHintMess() {
    return m_info->GetURLHintMess();
}

std::string CVerUpdateFacade::GetCurrentVerDescription() {
    return "Current main version: " + OVEnvironment::Instance()->GetCurrentVersion().ToString() +
           " (package ID: " + std::to_string(CVerPackageInfo::GetCurrentNumber()) + ").";
}

std::string CVerUpdateFacade::GetRunModeTitleText() {
    return RunModel() == 7 ? "Vexa Reader" : "Orvant";
}

// ---- main-thread calls ----

bool CVerUpdateFacade::ManualUpdate() {
    UpdateLog().info("User click menu check update");
    int model = RunModel();
    // Run models 5 and 7 skip the offline test.
    if (model != 5 && model != 7 &&
        (OVEnvironment::Instance()->IsOffline() || OVEnvironment::Instance()->IsLoginOffline())) {
        vexa::ui::AfxMessageBox("It is Offline now ,can't check updates");
        UpdateLog().info("It is Offline now ,can't check updates");
        return true;
    }
    switch (m_nStep) {
    case NONE:
        // The event is auto-reset, so several clicks before the worker wakes lead to a single
        // check.
        m_eventManualUpdate.Set();
        UpdateLog().info("Set m_eventManualUpdate ,Thread Will Manual Check updata ");
        break;
    case UPDATING:
    case USERACTIVE_WAITING:
        ShowHint(true);
        UpdateLog().info("m_nStep == UPDATING ||m_nStep == USERACTIVE_WAITING now ,Just HintDlg show");
        break;
    case RELOAD_WAITING:
        UpdateLog().info("m_nStep == RELOAD_WAITING  now ,Just HintDlg hide");
        vexa::ui::AfxMessageBox(
            "Have a new version waiting for the installation(reload),please wait for moment");
        break;
    case REBOOT_WAITING:
        UpdateLog().info("m_nStep == REBOOT_WAITING  now ,Just HintDlg hide");
        vexa::ui::AfxMessageBox(
            "Have a new version waiting for the installation(reboot),please wait for moment");
        break;
    default:
        break;
    }
    return true;
}

bool CVerUpdateFacade::CancelUpdate(bool stopAuto, bool wait) {
    UpdateLogf("CancelUpdate: bStopAuto %d, Wait %d, m_nStep = %d", stopAuto, wait,
               static_cast<int>(m_nStep));
    if (stopAuto)
        m_autoUpdate = false;
    // Set before the transfer is cancelled, so that a step whose transfer breaks off already finds
    // the cancel request.
    m_eventCancel.Set();
    m_exchange.Cancel(false);
    // The loop below ends when the step is back at NONE or the thread is not running (run state 0
    // or 2). Do not pass wait on the worker thread, which would then wait for itself.
    ShowHint(false);
    // Real time: the worker leaves its step on the cancel event, whatever clock the engine uses.
    while (wait && m_nStep != NONE && GetRunState() == 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return true;
}

bool CVerUpdateFacade::ExeReboot(bool accept) {
    UpdateLogf("checkupdate set ExeReboot %d", accept);
    // Stored before the event is set, so the worker woken in WaitExeAction reads this answer and
    // not an earlier one.
    m_rebootAccepted = accept;
    if (accept)
        m_nStep = REBOOT_WAITING;
    m_eventExeAction.Set();
    return true;
}

void CVerUpdateFacade::RequesReboot() {
    UpdateLog().info("checkupdate Request Reboot");
    Post(WM_UPDATE_REQUEST_REBOOT);
}

void CVerUpdateFacade::RequesReloadData() {
    UpdateLog().info("check update Request Reload Data");
    Post(WM_UPDATE_REQUEST_RELOAD);
    m_nStep = RELOAD_WAITING;
}

void CVerUpdateFacade::OEAndESMatchCheck() {
    m_eventESVerValid.Set();
}

// False only when the server's description was obtained and its number is lower than the local
// one: 110 against 118 gives false, 120 against 118 true. Run models 5 and 7 and a failed request
// count as valid.
bool CVerUpdateFacade::ConfirmESVerValid() {
    InitParam();
    // While the request runs, ManualUpdate sees UPDATING and shows the hint instead of queueing a
    // check; both ways out put the step back to NONE.
    m_nStep = UPDATING;
    int model = RunModel();
    if (model != 5 && model != 7 && CVerUpdateESPortal::GetCurrentVerDesc(Request(m_esUrl))) {
        m_nStep = NONE;
        int e = m_info->ES().MainVersion, c = CVerPackageInfo::GetCurrentNumber();
        UpdateLogf("Confirm ES Version Valid : ES version NO = %d,OE version NO = %d", e, c);
        return e >= c;
    }
    m_nStep = NONE;
    UpdateLog().info("Confirm ES Ver ERROR");
    return true;
}
