#pragma once

#include "core/net/http_proxy.h"
#include "core/runtime/ov_thread.h"
#include "core/settings/conf.h"
#include "core/settings/str_ignore_case.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Live-access method and Visio choice: numbers that their users interpret; stored unchanged.
enum CAL_METHOD : int {};
enum enumOpenVisioBy : int {};

// The process-wide settings. On first use it reads "Graphics.ini" (installation-wide user values,
// kept in the user's configuration folder when the installation is read-only) and "fix_Graphics.ini"
// (installation defaults, never written here) into memory and answers from memory under its lock;
// the destructor, run when the library unloads, writes the user values back.
//
// Secrets (server and proxy passwords) are kept plain in memory only; the proxy password is stored
// through the settings cipher. None is ever logged. A text too long for its field is refused by its
// setter (false, value unchanged) and ignored when read, never cut short.
class CGlobalSet {
public:
    // Field sizes of the stored texts.
    enum { kMaxSvrIP = 199, kMaxProxyText = 510, kMaxProxyPassword = 127 };

    using TechKeywordSet = std::set<std::string, StrIgnoreCase>;

    static CGlobalSet* Instance();
    // Has no effect: the settings live, and are saved, until the library unloads.
    static bool Destroy() { return true; }

    // Public so that a tool or test can read the files into a private object; the process uses
    // Instance. The destructor saves.
    CGlobalSet();
    ~CGlobalSet();
    CGlobalSet(const CGlobalSet&) = delete;
    CGlobalSet& operator=(const CGlobalSet&) = delete;

    void Load();
    void Save();
    bool Cleanup() { return true; }

    const char* GetCurUser() const { return m_curUser.c_str(); }
    void SetCurUser(const char* user);

    // ---- locked value accessors ----
    // Texts come back as copies taken under the lock, so a setter on another thread never changes
    // or frees what a caller holds.
    std::string GetLastUserName();
    void SetLastUserName(const char* name);
    std::string GetSvrIP();
    bool SetSvrIP(const char* address);
    std::string GetPassword();
    void SetPassword(const char* password);
    std::string GetSession();
    void SetSession(const char* session);
    int GetCorrinId();
    void SetCorrinId(int id);
    int GetServPort();
    void SetServPort(int port);
    bool GetIsHttps();
    void SetIsHttps(bool https);
    bool GetIsAdmin();
    void SetIsAdmin(bool admin);
    int GetTimeout();
    void SetTimeout(int timeout);
    CAL_METHOD GetTypeCalMethod();
    void SetTypeCalMethod(CAL_METHOD method);
    bool GetTFTPWay();
    void SetTFTPWay(bool tftp);
    int GetCacheCfgTime();
    void SetCacheCfgTime(int time);
    int GetCacheRTTime();
    void SetCacheRTTime(int time);
    bool GetGlobalDebugLog();
    void SetGlobalDebugLog(bool on);
    int GetGlobalDebugLogLevel();
    void SetGlobalDebugLogLevel(int level);
    int GetRTMaxNumber();
    void SetRTMaxNumber(int number);
    int GetShowRTMaxNumber();
    void SetShowRTMaxNumber(int number);
    int GetCompareRTMaxNumber();
    void SetCompareRTMaxNumber(int number);
    bool GetIsDesignMode();
    void SetIsDesignMode(bool on);
    std::string GetDesignFolder();
    void SetDesignFolder(const char* folder);
    bool GetRetrCdpStyle();
    void SetRetrCdpStyle(bool on);
    std::string GetTelnetVia();
    void SetTelnetVia(const char* via);
    bool GetShowHelpTip();
    void SetShowHelpTip(bool show);
    std::string GetStartedDoc();
    void SetStartedDoc(const char* text);
    std::string GetTutorial();
    void SetTutorial(const char* text);
    std::string GetManual();
    void SetManual(const char* text);
    std::string GetOnlineUrl();
    void SetOnlineUrl(const char* text);
    std::string GetEmailInfo();
    void SetEmailInfo(const char* text);
    std::string GetFeedback();
    void SetFeedback(const char* text);
    std::string GetOrvantForum();
    void SetOrvantForum(const char* text);
    std::string GetWSDownload();
    void SetWSDownload(const char* text);
    std::string GetMapEditionUrl();
    void SetMapEditionUrl(const char* text);
    std::string GetAdvertiseUrl();
    void SetAdvertiseUrl(const char* text);
    std::string GetImportConfigFolder();
    void SetImportConfigFolder(const char* folder);
    bool GetViewConfigInMap();
    void SetViewConfigInMap(bool on);
    bool GetSearchMatchCase();
    void SetSearchMatchCase(bool on);
    bool GetSearchMatchWholeWord();
    void SetSearchMatchWholeWord(bool on);
    int GetVisoPrinterPageKind();
    void SetVisoPrinterPageKind(int kind);
    double GetVisoPrinterPageWidthInch();
    void SetVisoPrinterPageWidthInch(double inch);
    double GetVisoPrinterPageHeightInch();
    void SetVisoPrinterPageHeightInch(double inch);
    bool GetSnmpFirst();
    void SetSnmpFirst(bool on);
    bool GetUseProxyServer();
    void SetUseProxyServer(bool use);
    std::string GetProxyAddr();
    bool SetProxyAddr(const std::string& address);
    int GetProxyPort();
    void SetProxyPort(int port);
    std::string GetProxyUserName();
    bool SetProxyUserName(const std::string& user);
    std::string GetProxyPswd();
    // Refused beyond kMaxProxyPassword characters, the most the settings cipher stores.
    bool SetProxyPswd(const std::string& password);

    // ---- derived and file-backed settings ----
    int SessionIsEmpty();
    // Refreshes the access method and the TFTP way from "Graphics.ini".
    void SetTypeCalMethod();
    CHttpProxy GetHttpProxy();
    int GetCheckUpdateOption();
    void SetCheckUpdateOption(int option);
    enumOpenVisioBy GetOpenVisioBy();
    void SetOpenVisioBy(enumOpenVisioBy by);
    static bool FileIsVisio(const std::string& path);
    int GetFSShowNbrCount();
    void SetFSShowNbrCount(int count);
    int GetFSL2ShowNbrCount();
    void SetFSL2ShowNbrCount(int count);
    int GetFSHitCount4Group();
    void SetFSHitCount4Group(int count);
    int GetFSMapVisioThumbWidth();
    void SetFSMapVisioThumbWidth(int width);
    int GetFSMapVisioThumbHeight();
    void SetFSMapVisioThumbHeight(int height);
    int GetFSMatchPart();
    void SetFSMatchPart(int match);
    int GetNeedReloadTemplate();
    // True exactly once per installation: the stored flag is cleared on the first call.
    bool IsFirstUse();
    TechKeywordSet GetTechKeyword() const { return m_techKeywords; }
    TechKeywordSet GetTechKeywordByPrefix(const std::string& prefix, int count) const;
    std::vector<std::pair<int, const char*>> GetPathDiscoverMethodsRef() const;
    std::pair<int, const char*> GetPathDiscoverMethodRef(int id) const;
    int GetBuiltinConfigDllParser(std::map<std::string, std::string>& parsers);
    void RecordBaselineProjectGuidID(const std::string& section);

    // The per-user settings file; bound to no file, so reads give their defaults.
    CConf m_userConf;
    // Background colour (0x00BBGGRR) of the map page the viewer created last.
    int m_crCurMapBack = 0;
    // The path tracer reacts to clicks on path lines.
    bool m_bActiveBezierTracer = true;

private:
    enum { kPathColors = 9, kPathStyles = 6 };

    int Init();
    void LoadCipherKeys();
    bool LoadPathDiscoverMethod();
    void LoadTechKeyword();
    // A text of a file into value, unless it is longer than max characters (then value is kept).
    // A refused text stays in its file untouched by Save until a setter replaces it.
    void ReadText(const CConf& conf, const char* section, const char* key, int max, std::string& value);
    void SaveText(const char* section, const char* key, const std::string& value);
    std::string Text(const std::string& value);
    void SetText(std::string& value, const char* text);
    template <class T> T Get(const T& value);
    template <class T> void Set(T& value, const T& newValue);

    OV_Thread::Mutex m_lock;
    CConf m_fixConf;
    CConf m_graphicsConf;
    CConf m_perfConf;

    std::string m_svrIP;
    int m_corrinId = 0;
    std::string m_password;
    std::string m_session;
    int m_servPort = 80;
    bool m_isHttps = false;
    bool m_isAdmin = false;
    int m_timeout = 30;
    bool m_tftpWay = false;
    int m_cacheCfgTime = 0;
    int m_cacheRTTime = 0;
    int m_rtMaxNum = 10000;
    int m_showRTMaxNum = 10000;
    int m_compareRTMaxNum = 100000;
    bool m_debugLog = false;
    bool m_telnetPingFailed = false;
    bool m_napJumpBox = false;
    int m_debugLogLevel = 0;
    int m_pathColors[kPathColors] = {};
    int m_pathStyles[kPathStyles] = {1, 1, 1, 1, 1, 1};
    int m_pathWidths[kPathStyles] = {2, 2, 2, 2, 2, 2};
    int m_cliTimeout = 30;
    int m_snmpTimeout = 2;
    int m_proxyPingTimeout = 30;
    int m_pingTimeout = 2;
    int m_traceTimeout = 30;
    int m_httpTimeout = 30;
    int m_proxyServerTimeout = 2;
    bool m_needGetVendorBeforeMonitor = false;
    bool m_sendAlarmToAp = false;
    int m_maxConnectionOfDevice = 5;
    CAL_METHOD m_calMethod = CAL_METHOD(0);
    bool m_showHelpTip = true;
    bool m_designMode = false;
    std::string m_designFolder;
    bool m_retrCdpStyle = false;
    std::string m_telnetVia;
    bool m_viewConfigInMap = true;
    bool m_searchMatchCase = false;
    bool m_searchMatchWholeWord = false;
    std::string m_importConfigFolder;
    int m_visoPrinterPageKind = 1;
    double m_visoPrinterPageWidthInch = 8.5;
    double m_visoPrinterPageHeightInch = 11.0;
    bool m_snmpFirst = false;
    bool m_useProxyServer = false;
    std::string m_proxyAddr;
    int m_proxyPort = 0;
    std::string m_proxyUserName;
    std::string m_proxyPswd;
    std::vector<std::pair<int, std::string>> m_pathDiscoverMethods;
    std::string m_startedDoc;
    std::string m_tutorial;
    std::string m_manual;
    std::string m_onlineUrl;
    std::string m_emailInfo;
    std::string m_feedback;
    std::string m_orvantForum;
    std::string m_curUser;
    std::string m_mapEditionUrl;
    std::string m_advertiseUrl;
    std::string m_lastUserName;
    TechKeywordSet m_techKeywords;
    std::string m_wsDownload;
    // "section/key" of the texts refused at load.
    std::set<std::string> m_refusedAtLoad;
};
