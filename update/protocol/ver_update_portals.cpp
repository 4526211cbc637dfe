/*
 * Talks to the web site and the enterprise server about updates: asking for the newest package,
 * downloading it, uploading it to the enterprise server and asking for it to be applied. Each
 * request builds a small "key=value" text and goes through Exchange, which checks the address,
 * registers the connection so another thread can cancel it, and closes it. Check replies are split
 * by ParseCheckReply, and their description part is stored as Desc.ini and loaded into the shared
 * CVerPackageInfo. The session id and files kept there link the steps, so the web-site check comes
 * before its download, and both come before the upload.
 */
#include "update/protocol/ver_update_portals.h"

#include "core/base/ov_error.h"
#include "core/net/sync_http.h"
#include "core/text/key_val_helper.h"
#include "update/protocol/update_log.h"
#include "update/protocol/ver_package_info.h"
#include "update/protocol/web_file_streams.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <strings.h>

namespace {

// Strips spaces only; tabs and '\r' stay.
std::string Trim(const std::string& text) {
    size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

std::string LastErrorText() {
    return OVLastError::Instance()->GetOVError().GetMessageStr(true, true);
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    return text.size() >= n && ::strncasecmp(text.c_str(), prefix, n) == 0;
}

// One exchange with the server: opens, registers for cancelling, pulls, closes. Plain http is refused
// before anything is sent unless the request allows it; a reply without a 2xx status is no answer.
template <class Sink, class Body>
bool Exchange(const CVerUpdateRequest& request, CSyncHttp& http, Sink&& sink, Body&& body) {
    if (!StartsWithNoCase(request.url, "https://") &&
        !(request.allowHttp && StartsWithNoCase(request.url, "http://"))) {
        OVLastError::Instance()->SetOVError("The update address must use https", -1);
        return false;
    }
    http.SetSuccessOnly(true);
    if (!http.Open())
        return false;
    // Begin refuses when a stop was requested before this point, so a cancel that came during Open
    // is not lost.
    if (request.exchange && !request.exchange->Begin(&http)) {
        http.Close();
        OVLastError::Instance()->SetOVError("User cancel", -1);
        return false;
    }
    bool ok = http.Pull(sink, body, false);
    // Must run before the connection goes away: CActiveExchange keeps a bare pointer to http,
    // which is a local object of the calling method.
    if (request.exchange)
        request.exchange->End();
    http.Close();
    return ok;
}

// Whole seconds, rounded down: 1.9 s gives 1. The steady clock is not affected by changes of the
// system time.
int Seconds(std::chrono::steady_clock::time_point since) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - since).count());
}

// The description part goes to a Desc.ini file, then into the description.
void StoreDescription(const std::string& text, const std::string& path, CVerPacketDesc& desc) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << text;
    }
    desc.Load(path);
}

// Shared by both portals: sends body and streams the reply into the file target, whose folder must
// already exist. The two failure formats each take one text and timeFormat takes the seconds.
bool Download(const CVerUpdateRequest& request, const std::string& body, const std::string& target,
              const char* streamFailure, const char* failure, const char* timeFormat) {
    CSyncHttp http(request.url, request.proxy, 10000, 100000, 100000);
    UpdateLog().info(body);
    COVWebFileOutStream stream(target, &http, request.notify);
    auto start = std::chrono::steady_clock::now();
    // The cast hands Pull the base-class pointer, so the reply goes to the stream rather than into
    // a text.
    bool ok = Exchange(request, http, static_cast<IOVOutStream*>(&stream), body);
    UpdateLogf(timeFormat, Seconds(start));
    // An error of the stream itself says more than the general last error, so it is logged in
    // preference.
    if (!ok) {
        if (!stream.GetError().empty())
            UpdateLogf(streamFailure, stream.GetError().c_str());
        else
            UpdateLogf(failure, LastErrorText().c_str());
    }
    return ok;
}

} // namespace

// Registers the connection for Cancel. Once m_stopped is set this returns false, and the caller
// must not go on with the exchange.
bool CActiveExchange::Begin(CSyncHttp* http) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped)
        return false;
    m_http = http;
    return true;
}

void CActiveExchange::End() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_http = nullptr;
}

// With stop false only the exchange now running is cancelled; with stop true later Begin calls are
// refused as well.
void CActiveExchange::Cancel(bool stop) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (stop)
        m_stopped = true;
    // Called under the lock, so End cannot clear the pointer, and the owner cannot go on to
    // destroy the connection, in the meantime. SetCancel must therefore not call back into this
    // object.
    if (m_http)
        m_http->SetCancel();
}

// For "result=1\nsessionid=ab\n\r\nX\n[packet]\n..." the header gets result and sessionid, the
// line X is dropped, and the description starts at "[packet]".
CheckReply ParseCheckReply(const std::string& reply) {
    CheckReply parsed;
    size_t crlf = reply.find("\r\n");
    // Without a "\r\n", find gives npos and the whole reply is taken as header.
    std::string head = reply.substr(0, crlf);
    size_t pos = 0;
    while (pos <= head.size()) {
        size_t nl = head.find('\n', pos);
        std::string line = head.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        // Splits at the first '=', so a value may contain more of them; a line without one is
        // skipped.
        size_t eq = line.find('=');
        if (eq != std::string::npos)
            parsed.header.emplace(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
        if (nl == std::string::npos)
            break;
        pos = nl + 1;
    }
    size_t sep = reply.find("\n\r\n");
    // The blank line is recognised only right after a '\n'. Without it, or with a single line
    // after it, the description stays empty.
    if (sep != std::string::npos) {
        std::string rest = reply.substr(sep + 3);
        size_t nl = rest.find('\n');
        parsed.description = nl == std::string::npos ? std::string() : rest.substr(nl + 1);
    }
    return parsed;
}

// True only when the server answered with result=1; the session id and description are stored only
// then. A refused or failed check leaves both as they were.
bool CVerUpdateWebSitePortal::CheckNewVer(const CVerUpdateRequest& request, int runModel, int current,
                                          const std::string& versionText) {
    if (request.url.empty()) {
        UpdateLog().info("CheckNewVer: IsValid");
        return false;
    }
    CSyncHttp http(request.url, request.proxy, 10000, 100000, 100000);
    // With runModel 7, current 12 and versionText "3.1" the body is
    // "action=4\nversion=12\nproductid=3.1\n\r\n". The closing blank line ends each request in
    // this code.
    std::string body = std::string(runModel == 7 ? "action=4" : "action=0") +
                       "\nversion=" + std::to_string(current) + "\nproductid=" + versionText + "\n\r\n";
    UpdateLog().info(body);
    std::string reply;
    if (!Exchange(request, http, reply, body)) {
        UpdateLogf("CheckNewVer: %s", LastErrorText().c_str());
        return false;
    }
    if (reply.empty())
        return false;
    CheckReply parsed = ParseCheckReply(reply);
    auto result = parsed.header.find("result");
    if (result == parsed.header.end() || result->second != "1")
        return false;
    auto session = parsed.header.find("sessionid");
    // A reply without a session id clears the old one, so a later download cannot use a stale
    // session.
    request.info->sessionId = session == parsed.header.end() ? std::string() : session->second;
    StoreDescription(parsed.description, request.info->Folder("CheckUpdate/Website/Desc.ini"),
                     request.info->Website());
    return true;
}

// Sends the session id that CheckNewVer stored, so that call must have succeeded first with the
// same info object.
bool CVerUpdateWebSitePortal::DownloadUpdatePackage(const CVerUpdateRequest& request) {
    if (request.url.empty()) {
        UpdateLog().info("DownloadUpdatePackage: IsValid");
        return false;
    }
    return Download(request, "action=1\nsessionid=" + request.info->sessionId + "\n\r\n",
                    request.info->Folder("CheckUpdate/Website/ESWS.zip"),
                    "CVerUpdateWebSitePortal::DownloadUpdatePackage(WebFileOutStream): %s",
                    "CVerUpdateWebSitePortal::DownloadUpdatePackage: %s", "use time %d S");
}

// True means the server answered, not that it has a package: unless result is 1 the description is
// left untouched, so callers have to look at its loaded flag.
bool CVerUpdateESPortal::GetCurrentVerDesc(const CVerUpdateRequest& request) {
    if (request.url.empty()) {
        UpdateLog().info("GetCurrentVerDesc: IsValid");
        return false;
    }
    CSyncHttp http(request.url, request.proxy, 10000, 100000, 100000);
    std::string body = "action=1\n\r\n";
    UpdateLog().info(body);
    std::string reply;
    if (!Exchange(request, http, reply, body)) {
        UpdateLogf("GetCurrentVerDesc: %s", LastErrorText().c_str());
        return false;
    }
    if (reply.empty()) {
        UpdateLog().info("GetCurrentVerDesc: Return empty from ES");
        return false;
    }
    CheckReply parsed = ParseCheckReply(reply);
    auto result = parsed.header.find("result");
    if (result != parsed.header.end() && result->second == "1")
        StoreDescription(parsed.description, request.info->Folder("CheckUpdate/ES/Desc.ini"),
                         request.info->ES());
    return true;
}

// Asks for the package by number and needs no session, unlike the web-site download.
bool CVerUpdateESPortal::DownloadUpdatePackage(const CVerUpdateRequest& request, int esVersion) {
    if (request.url.empty()) {
        UpdateLog().info("DownloadUpdatePackage: IsValid");
        return false;
    }
    return Download(request, "action=3\nversion=" + std::to_string(esVersion) + "\n\r\n",
                    request.info->Folder("CheckUpdate/ES/WS.Zip"),
                    "CVerUpdateESPortal::DownloadUpdatePackage(WebFileOutStream): %s",
                    "CVerUpdateESPortal::DownloadUpdatePackage: %s", "use time %d S ");
}

bool CVerUpdateESPortal::UploadUpdatePackage(const CVerUpdateRequest& request, const std::string& user,
                                             const std::string& password, int webVersion) {
    if (request.url.empty()) {
        UpdateLog().info("UploadUpdatePackage: IsValid");
        return false;
    }
    CSyncHttp http(request.url, request.proxy, 10000, 100000, 100000);
    // Holds the password: never logged.
    std::string body = "action=2\nusername=" + user + "\npassword=" + password +
                       "\nversion=" + std::to_string(webVersion) + "\n\r\n";
    // These are the files the web-site portal's CheckNewVer and DownloadUpdatePackage leave
    // behind, so both must have run with the same work folder.
    COVWebFileInStream stream(body,
                              {request.info->Folder("CheckUpdate/Website/Desc.ini"),
                               request.info->Folder("CheckUpdate/Website/ESWS.zip")},
                              &http, request.notify);
    std::string reply;
    auto start = std::chrono::steady_clock::now();
    bool ok = Exchange(request, http, reply, static_cast<IOVInStream*>(&stream));
    if (!ok) {
        if (!stream.GetError().empty())
            UpdateLogf("CVerUpdateESPortal::UploadUpdatePackage(UploadInStream): %s",
                       stream.GetError().c_str());
        else
            UpdateLogf("CVerUpdateESPortal::UploadUpdatePackage: %s", LastErrorText().c_str());
        return false;
    }
    UpdateLogf("Pull Data use time %d S", Seconds(start));
    // The reply is only logged, so true means that the exchange went through, not that the server
    // accepted the package.
    UpdateLog().info(reply);
    return true;
}

// True only for result=1. For "result=0\nerrorcode=3\n" it returns false with errorCode 3;
// errorCode stays -1 on success, on a failed exchange and when the server names no code.
bool CVerUpdateESPortal::RequestExeUpdate(const CVerUpdateRequest& request, int webVersion, int& errorCode) {
    errorCode = -1;
    if (request.url.empty()) {
        UpdateLog().info("RequestExeUpdate: IsValid");
        return false;
    }
    CSyncHttp http(request.url, request.proxy, 10000, 10000, 10000);
    std::string body = "action=4\nversion=" + std::to_string(webVersion) + "\n\r\n";
    UpdateLog().info(body);
    std::string reply;
    if (!Exchange(request, http, reply, body) || reply.empty())
        return false;
    CKeyValHelper values;
    // This reply has no description part, so all of it is read as "key=value" lines.
    values.Parse(reply, '=', '\n');
    int32_t result = 0;
    if (values.GetValue("result", result) && result == 1)
        return true;
    int32_t code = -1;
    if (values.GetValue("errorcode", code))
        errorCode = code;
    return false;
}
