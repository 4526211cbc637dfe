#pragma once

#include "core/runtime/ov_stream.h"
#include "update/engine/thread.h"
#include "update/engine/update_waits.h"
#include "update/engine/ver_update_interfaces.h"
#include "update/protocol/ver_package_info.h"
#include "update/protocol/ver_update_portals.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class COVStreamNotify;

// What the engine takes from outside; every member has a production default, tests replace them.
struct CVerUpdateOptions {
    // Ticks, waits and sleeps; null means the real clock.
    std::shared_ptr<CUpdateWaits> waits;
    // Posts 0xB400 or 0xB401 to the main window; null posts through the UI layer to the window
    // SetMainWindow named.
    std::function<void(unsigned int message)> postToMain;
    // The work folder; empty means the program's bin folder.
    std::string workFolder;
    // The installation root the program part is laid over; empty means the system root folder.
    std::string rootFolder;
    // The check-update option; null reads the settings (CGlobalSet::GetCheckUpdateOption).
    std::function<int()> checkOption;
};

// The update engine: a worker thread that checks, downloads, verifies and unpacks a newer version,
// then asks the main window to reload data or to restart through the launcher. Fields shared with
// the main thread are atomic; the two threads meet through events.
class CVerUpdateFacade : public CThread, public IVerUpdatePublisher {
public:
    enum UPDATE_STEP {
        NONE = 0,
        UPDATING = 1,
        RELOAD_WAITING = 2,
        REBOOT_WAITING = 3,
        USERACTIVE_WAITING = 4
    };

    explicit CVerUpdateFacade(CVerUpdateOptions options = {});
    ~CVerUpdateFacade() override;

    bool Init();
    void UnInit();

    void SetSubscriber(IVerUpdateSubscriber* subscriber);
    IVerUpdateSubscriber* GetSubscriber() const { return m_subscriber; }
    void SetMainWindow(uint64_t window) { m_mainWindow = window; }
    void SetESWebURL(const std::string& esUrl, const std::string& webUrl);
    void SetUserInfo(const std::string& user, const std::string& password);

    // ---- calls of the main thread ----
    bool StartAutoUpdate();
    bool ManualUpdate();
    bool CancelUpdate(bool stopAuto, bool wait);
    bool ExeReboot(bool accept);
    bool ExeReloadData();
    int GetStep() const { return m_nStep; }
    void SetStep(int step) { m_nStep = step; }

    // ---- options and helpers ----
    bool ConfirmESVerValid();
    void OEAndESMatchCheck();
    bool OEMatchES() const { return m_esMatch; }
    int GetEclapseSec(uint32_t start);
    bool IsAutoCheckNewVersion();
    bool IsAutoDownloadNewVersion();
    bool IsAutoInstall();
    void RequesReboot();
    void RequesReloadData();
    bool SyncESWithWebsiteVersion();

    // ---- IVerUpdatePublisher ----
    void GetState(int& state, int& errorCode) override;
    int GetUpdateProgress() override { return m_percent; }
    std::string GetDownloadVerDescription() override;
    std::string GetURLHintMess() override;
    std::string GetCurrentVerDescription() override;
    bool AllowAction(int action) override;
    bool CancelCurrentUpdate() override { return CancelUpdate(false, true); }
    void ResetState() override;
    std::string GetRunModeTitleText() override;

    // ---- the progress notifier's view ----
    bool IsRequestCancel() { return IsRequstCancelUpdate(0) != 0; }
    void SetPercentRange(int low, int high);
    void SetPercentCur(int percent);
    void SetPercentValue(int percent);
    int GetPercentLow() const { return m_percentLow; }
    int GetPercentHigh() const { return m_percentHigh; }

    CVerPackageInfo& GetPackageInfo() { return *m_info; }
    CUpdateWaits& Waits() { return *m_waits; }

    void Run() override;

protected:
    void OnStop() override;

private:
    friend class CVerUpdateInstall;

    void InitParam();
    void SetState(int state, int errorCode);
    void ResetPackage();
    int IsRequstCancelUpdate(int);
    int WaitAction(uint32_t ms);
    int WaitExeAction(uint32_t ms);
    void ShowHint(bool show);
    void Post(unsigned int message);
    CVerUpdateRequest Request(const std::string& url);
    // [URL] AllowHttp of updateParams.ini: an administrator's setting that lets the update servers be
    // reached over plain http. Off by default; no package may write that file.
    static bool AllowsHttp();
    int RunModel();
    int CheckOption();

    void ManualUpdateService();
    void AutoUpdateService();
    int DoManualUpdate();
    int DoAutoUpdate();
    int PostAutoUpdate();
    bool CheckNewVersion();
    bool IsNeedDownloadVersion();
    bool DownloadNewVersion();
    // Cancelled: logs it and ends in state 8 with error 3.
    bool EndIfCancelled();
    bool DownloadFromWebsiteSteps(bool catchUp, const char* function, int line);
    bool DownloadNewVersionFromWebsite();
    int DoManualReboot();
    int DoReboot();
    int DoManualReloadData();
    int DoReloadData();

    // Unpacking and staging (ver_update_unpack.cpp).
    bool UpzipWebsiteAsFromEs();
    bool UnzipCorrinPacket();
    void CopyToExecuteDir();
    std::string StagingFolder() const;
    std::string RootFolder() const;

    CVerUpdateOptions m_options;
    std::shared_ptr<CUpdateWaits> m_waits;

    std::string m_esUrl, m_webUrl, m_user, m_password;
    IVerUpdateSubscriber* m_subscriber = nullptr;
    std::atomic<bool> m_autoUpdate{false};
    CUpdateEvent m_eventManualUpdate;
    CUpdateEvent m_eventCancel;
    CUpdateEvent m_eventAction;
    CUpdateEvent m_eventExeAction;
    CUpdateEvent m_eventESVerValid;
    std::atomic<uint32_t> m_lastCheckTick{0};
    std::atomic<bool> m_firstCheck{true};
    std::atomic<bool> m_reloadDone{false};
    std::atomic<bool> m_manualReload{false};
    std::atomic<bool> m_rebootAccepted{false};
    std::atomic<int> m_nStep{NONE};
    std::atomic<int> m_state{0};
    std::atomic<int> m_errorCode{-1};
    std::atomic<int> m_percentLow{0};
    std::atomic<int> m_percentHigh{100};
    std::atomic<int> m_percent{0};
    std::unique_ptr<CVerPackageInfo> m_info;
    std::string m_workDir;
    std::unique_ptr<COVStreamNotify> m_notify;
    std::atomic<bool> m_esMatch{false};
    std::atomic<uint64_t> m_mainWindow{0};
    CActiveExchange m_exchange;
};

// The progress notifier of transfers, bound to one engine.
class COVStreamNotify final : public IOVStreamNotify {
public:
    explicit COVStreamNotify(CVerUpdateFacade* engine) : m_engine(engine) {}
    void Release() override {}
    bool IsCancel() override { return m_engine->IsRequestCancel(); }
    void SetTotal(int total) override {
        m_total = total;
        m_done = 0;
    }
    void OnProgress(int count) override;

private:
    CVerUpdateFacade* m_engine;
    long long m_total = 0;
    long long m_done = 0;
};
