#pragma once

#include "core/net/http_proxy.h"

#include <map>
#include <mutex>
#include <string>

class CSyncHttp;
class CVerPackageInfo;
class IOVStreamNotify;

// The exchange running on the worker thread, so that another thread can cancel it. After Stop every
// later exchange is refused before it sends.
class CActiveExchange {
public:
    // False (and nothing registered) once stopped.
    bool Begin(CSyncHttp* http);
    void End();
    // Cancels the running exchange; with stop, also every later one.
    void Cancel(bool stop);

private:
    std::mutex m_mutex;
    CSyncHttp* m_http = nullptr;
    bool m_stopped = false;
};

// What every request needs. All pointers are borrowed. The URL must be https unless allowHttp (the
// administrator's setting) lets plain http through; only a 2xx reply counts as an answer.
struct CVerUpdateRequest {
    std::string url;
    bool allowHttp = false;
    CHttpProxy proxy;
    IOVStreamNotify* notify = nullptr;
    CActiveExchange* exchange = nullptr;
    CVerPackageInfo* info = nullptr;
};

// A check reply: the header lines before the first "\r\n" (first occurrence of a key wins) and the
// description after the first "\n\r\n" less its first line.
struct CheckReply {
    std::map<std::string, std::string> header;
    std::string description;
};
CheckReply ParseCheckReply(const std::string& reply);

// Requests to the maker's web site.
class CVerUpdateWebSitePortal {
public:
    // "action=4" for run model 7, "action=0" otherwise; success needs result "1", after which the
    // session is kept and Website/Desc.ini is written and read.
    static bool CheckNewVer(const CVerUpdateRequest& request, int runModel, int current,
                            const std::string& versionText);
    // The package into Website/ESWS.zip.
    static bool DownloadUpdatePackage(const CVerUpdateRequest& request);
};

// Requests to the enterprise server of the product family.
class CVerUpdateESPortal {
public:
    static bool GetCurrentVerDesc(const CVerUpdateRequest& request);
    static bool DownloadUpdatePackage(const CVerUpdateRequest& request, int esVersion);
    static bool UploadUpdatePackage(const CVerUpdateRequest& request, const std::string& user,
                                    const std::string& password, int webVersion);
    // result=1 succeeds; otherwise errorCode is the server's code (-1 when it gave none).
    static bool RequestExeUpdate(const CVerUpdateRequest& request, int webVersion, int& errorCode);
};
