/*
 * Performs blocking HTTP exchanges that stream a request body from a source and a reply body into
 * a sink. The Pull and PullObj overloads wrap strings and std::ostreams in stream objects and end
 * up in the one PullObj that opens, calls _Pull and closes. _Pull settles the body length,
 * spooling to a file if needed, fills a request with callbacks and hands it to
 * vexa::http::Perform, then turns the result into a return value and a last error. The m_cancel
 * flag is shared with other threads and is tested between blocks; Open must come before _Pull.
 */
#include "core/net/sync_http.h"

#include "core/base/ov_error.h"
#include "core/net/url_path.h"
#include "core/runtime/ov_streams.h"
#include "platform/http/http_exchange.h"
#include "platform/os/system_info.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>
#include <unistd.h>

namespace {

constexpr unsigned int kSyncHttpBlock = 1024;
// The most a string sink takes; a longer body is refused rather than held in memory.
constexpr std::size_t kSyncHttpStringLimit = 16u * 1024 * 1024;

void SetSyncHttpError(const std::string& text, const std::string& detail, int number) {
    OVLastError::Instance()->SetOVError(text + detail, number);
}

// Collects a body into a string, up to the limit.
class CSyncHttpStringSink final : public IOVOutStream {
public:
    bool SetData(unsigned char* data, unsigned int size) override {
        // A body of exactly 16 MiB still fits. A refusal makes _Pull stop the exchange and report
        // "Failed to SetData".
        if (m_text.size() + size > kSyncHttpStringLimit)
            return false;
        m_text.append(reinterpret_cast<const char*>(data), size);
        return true;
    }
    std::string m_text;
};

} // namespace

CSyncHttp::CSyncHttp(const std::string& server, bool https, int port, const CHttpProxy& proxy,
                     int connectionTimeout, int receiveTimeout, int sendTimeout)
    : m_server(server), m_port(port), m_https(https), m_proxy(proxy), m_connectionTimeout(connectionTimeout),
      m_receiveTimeout(receiveTimeout), m_sendTimeout(sendTimeout) {}

CSyncHttp::CSyncHttp(const std::string& url, const CHttpProxy& proxy, int connectionTimeout,
                     int receiveTimeout, int sendTimeout)
    : m_proxy(proxy), m_connectionTimeout(connectionTimeout), m_receiveTimeout(receiveTimeout),
      m_sendTimeout(sendTimeout) {
    vexa::http::UrlParts parts;
    if (vexa::http::SplitUrl(url, parts)) {
        m_server = parts.host;
        m_port = parts.port;
        m_https = parts.https;
        m_objectPath = parts.objectPath;
    }
}

CSyncHttp::~CSyncHttp() {
    Close();
}

bool CSyncHttp::Open() {
    // A cancel set before this point is forgotten, so with connect true only a cancel that arrives
    // after Open counts. To let an earlier one stop the exchange, call Open yourself and pass
    // connect false.
    m_cancel = false;
    m_open = true;
    return true;
}

bool CSyncHttp::Close() {
    m_open = false;
    return true;
}

const char* CSyncHttp::StatusText(int code) {
    switch (code) {
    case 400:
        return "Bad Request-The request could not be understood by the server";
    case 401:
        return "Unauthorized-The request requires user authentication";
    case 402:
        return "Payment Required-This code is reserved for future use";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found-The server has not found anything matching the Request";
    case 405:
        return "Method Not Allowed";
    case 406:
        return "Not Acceptable";
    case 407:
        return "Proxy Authentication Required";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 410:
        return "Gone-The requested resource is no longer available at the server";
    case 411:
        return "Length Required-The server refuses to accept the request without a defined Content- Length";
    case 412:
        return "Precondition Failed";
    case 413:
        return "Request Entity Too Large";
    case 414:
        return "Request-URI Too Long";
    case 415:
        return "Unsupported Media Type";
    case 416:
        return "Requested Range Not Satisfiable";
    case 417:
        return "Expectation Failed";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "";
    }
}

std::string CSyncHttp::GetCacheFileName() {
    // The private folder is set up on first use and remembered. If that fails, m_cachePath stays
    // empty, so the next call tries again. A folder given through SetCachePath is used as it is.
    if (m_cachePath.empty()) {
        // A folder only this user can enter: spooled bodies may hold what the caller uploads.
        std::string folder = vexa::os::TempFolder() + "vexa-http-" + std::to_string(::geteuid());
        if (!vexa::os::MakePrivateFolder(folder))
            return std::string();
        m_cachePath = folder;
    }
    return vexa::os::CreateUniqueFile(m_cachePath, "shc", "");
}

void CSyncHttp::ClearCacheFile() {
    // Does nothing without a name, so exit paths that never spooled may call it too. The name
    // itself stays set until the next _Pull.
    if (!m_cacheFile.empty())
        std::remove(m_cacheFile.c_str());
}

// Copies a source that cannot tell its length to a spool file, so the request can announce it.
bool CSyncHttp::SpoolBody(IOVInStream* body, unsigned int& length) {
    m_cacheFile = GetCacheFileName();
    FILE* file = m_cacheFile.empty() ? nullptr : std::fopen(m_cacheFile.c_str(), "wb+");
    if (!file) {
        ClearCacheFile();
        return false;
    }
    unsigned char buffer[kSyncHttpBlock];
    for (;;) {
        unsigned int n = body->GetData(buffer, kSyncHttpBlock);
        // kOVStreamError is a mark and not a size, so it must be caught before n is used as a byte
        // count. A cancel also drops the block just read.
        if (m_cancel || n == kOVStreamError) {
            SetSyncHttpError(m_cancel ? "User cancel" : "Failed to GetData", "", -1);
            std::fclose(file);
            ClearCacheFile();
            return false;
        }
        if (n == 0)
            break;
        std::fwrite(buffer, 1, n, file);
        // The caller passes length as 0; reads of 1024, 1024 and 500 bytes leave 2548, which
        // becomes the Content-Length.
        length += n;
    }
    std::fclose(file);
    return true;
}

bool CSyncHttp::_Pull(const std::string& objectPath, IOVOutStream* sink, IOVInStream* body) {
    // A name left from an earlier call would make this one send the old spool file as its body.
    m_cacheFile.clear();
    if (!m_open) {
        SetSyncHttpError("HttpOpenRequest failed, error: ", "the connection is not open", -1);
        return false;
    }
    unsigned int length = body ? body->GetDataLength() : 0;
    // A reported length of 0 means the source cannot tell it. Spooling finds the real length,
    // while with m_useChunked the body goes out without one.
    if (body && length == 0 && !m_useChunked && !SpoolBody(body, length))
        return false;
    if (m_cancel) {
        SetSyncHttpError("User cancel", "", -1);
        ClearCacheFile();
        return false;
    }
    // Tested after spooling, so a spooled body with bytes in it has a known length; a source that
    // yielded nothing still has length 0 and goes out chunked.
    const bool chunked = body && length == 0;
    std::unique_ptr<COVFileInStream> spooled;
    // From here body is the spool file, since SpoolBody has read the caller's source to its end.
    if (!m_cacheFile.empty()) {
        spooled = std::make_unique<COVFileInStream>(m_cacheFile);
        body = spooled.get();
    }

    vexa::http::Request request;
    request.url = vexa::http::JoinUrl(m_https, m_server, m_port, UrlPath::Escape(objectPath));
    request.headers = {chunked ? std::string("Transfer-Encoding: Chunked")
                               : "Content-Length: " + std::to_string(length),
                       "User-Agent: OVSyncHttp", "Connection: close"};
    // The callbacks note here why they broke the exchange off, because the stage that Perform
    // returns does not tell a source failure from a sink failure.
    enum class Stop { None, Cancel, GetData, SetData } stop = Stop::None;
    if (body) {
        request.hasBody = true;
        request.bodyLength = chunked ? -1 : length;
        // Gives the number of bytes put in buffer, 0 at the end of the body and -1 to break off.
        // The cancel flag is tested again after GetData because it may have been set during that
        // call.
        request.readBody = [&](unsigned char* buffer, std::size_t size) -> long {
            unsigned int n = m_cancel ? 0
                                      : body->GetData(buffer, static_cast<unsigned int>(std::min<std::size_t>(
                                                                  size, kSyncHttpBlock)));
            if (m_cancel || n == kOVStreamError) {
                stop = m_cancel ? Stop::Cancel : Stop::GetData;
                return -1;
            }
            return static_cast<long>(n);
        };
    }
    // By default a 500 is read and counts as success while a 201 is rejected; with m_successOnly
    // it is the other way round.
    request.acceptStatus = [this](long status) {
        return m_successOnly ? status >= 200 && status < 300
                             : status == 200 || status == 202 || status == 500;
    };
    request.writeBody = [&](const unsigned char* data, std::size_t size) {
        if (m_cancel) {
            stop = Stop::Cancel;
            return false;
        }
        if (sink && !sink->SetData(const_cast<unsigned char*>(data), static_cast<unsigned int>(size))) {
            stop = Stop::SetData;
            return false;
        }
        return true;
    };
    switch (m_proxy.GetAccessMode()) {
    case 1:
        request.proxyMode = vexa::http::ProxyMode::None;
        break;
    case 3:
        // A named proxy without an address means a direct connection.
        request.proxyMode =
            m_proxy.GetProxyAddress().empty() ? vexa::http::ProxyMode::None : vexa::http::ProxyMode::Named;
        break;
    default:
        request.proxyMode = vexa::http::ProxyMode::Environment;
        break;
    }
    request.proxyHost = m_proxy.GetProxyAddress();
    request.proxyPort = m_proxy.GetProxyPort();
    request.proxyUser = m_proxy.GetProxyUser();
    request.proxyPassword = m_proxy.GetProxyPwd();
    request.connectTimeout = m_connectionTimeout;
    request.sendTimeout = m_sendTimeout;
    request.receiveTimeout = m_receiveTimeout;
    // Points at the live flag, so SetCancel from another thread reaches an exchange already
    // running inside Perform.
    request.cancel = &m_cancel;

    vexa::http::Result result = vexa::http::Perform(request);
    // The reader goes first, then the file it reads; doing this before the switch covers every
    // outcome with one cleanup.
    spooled.reset();
    ClearCacheFile();

    using vexa::http::Stage;
    switch (result.stage) {
    case Stage::Done:
        break;
    case Stage::Connect:
        SetSyncHttpError("Failed to send request to server, error: ", result.message, result.code);
        return false;
    case Stage::Upload:
        SetSyncHttpError("WinHttpWriteData failed, error: ", result.message, result.code);
        return false;
    case Stage::Response:
        SetSyncHttpError("WinHttpReceiveResponse failed, error: ", result.message, result.code);
        return false;
    case Stage::Body:
        SetSyncHttpError("WinHttpReadData failed, error: ", result.message, result.code);
        return false;
    case Stage::Status: {
        int code = static_cast<int>(result.status);
        // A 404 gives "return status error( 404) Not Found-The server has not found anything
        // matching the Request"; the number -100 sets a rejected status apart from the -1 used for
        // cancels and stream failures.
        SetSyncHttpError("return status error( " + std::to_string(code) + ") ", StatusText(code), -100);
        return false;
    }
    case Stage::Aborted:
    case Stage::Cancelled:
        SetSyncHttpError(stop == Stop::GetData   ? "Failed to GetData"
                         : stop == Stop::SetData ? "Failed to SetData"
                                                 : "User cancel",
                         "", -1);
        return false;
    }
    // The zero-size call tells the sink that the body is complete, so it is made only after a
    // whole, uncancelled reply; end merely gives it a valid pointer. A sink that refuses it fails
    // the request.
    unsigned char end = 0;
    if (m_cancel) {
        SetSyncHttpError("User cancel", "", -1);
        return false;
    }
    if (sink && !sink->SetData(&end, 0)) {
        SetSyncHttpError("Failed to SetData", "", -1);
        return false;
    }
    return true;
}

// With connect false the caller must have called Open, or _Pull fails; the object then stays open
// for further requests. With connect true Close runs after a failure too.
bool CSyncHttp::PullObj(const std::string& objectPath, IOVOutStream* sink, IOVInStream* body, bool connect) {
    if (connect && !Open())
        return false;
    bool ok = _Pull(objectPath, sink, body);
    if (connect)
        Close();
    return ok;
}

bool CSyncHttp::PullObj(const std::string& objectPath, std::ostream& sink, IOVInStream* body, bool connect) {
    // A failed request can leave part of a body in the caller's stream, unlike the string
    // overload, which collects first.
    COVStlOutStream stream(sink);
    return PullObj(objectPath, &stream, body, connect);
}

bool CSyncHttp::PullObj(const std::string& objectPath, std::string& sink, IOVInStream* body, bool connect) {
    CSyncHttpStringSink collected;
    if (!PullObj(objectPath, &collected, body, connect))
        return false;
    sink = std::move(collected.m_text);
    return true;
}

bool CSyncHttp::PullObj(const std::string& objectPath, IOVOutStream* sink, const std::string& body,
                        bool connect) {
    COVStringInStream source(body);
    return PullObj(objectPath, sink, body.empty() ? nullptr : &source, connect);
}

bool CSyncHttp::PullObj(const std::string& objectPath, std::ostream& sink, const std::string& body,
                        bool connect) {
    COVStringInStream source(body);
    return PullObj(objectPath, sink, body.empty() ? nullptr : &source, connect);
}

bool CSyncHttp::PullObj(const std::string& objectPath, std::string& sink, const std::string& body,
                        bool connect) {
    COVStringInStream source(body);
    return PullObj(objectPath, sink, body.empty() ? nullptr : static_cast<IOVInStream*>(&source), connect);
}

// The && stops before PullObj when there is no path, so neither the cancel flag nor the last error
// changes; an error read afterwards may belong to an earlier call.
bool CSyncHttp::Pull(IOVOutStream* sink, IOVInStream* body, bool connect) {
    return !m_objectPath.empty() && PullObj(m_objectPath, sink, body, connect);
}

bool CSyncHttp::Pull(std::ostream& sink, IOVInStream* body, bool connect) {
    return !m_objectPath.empty() && PullObj(m_objectPath, sink, body, connect);
}

bool CSyncHttp::Pull(std::string& sink, IOVInStream* body, bool connect) {
    return !m_objectPath.empty() && PullObj(m_objectPath, sink, body, connect);
}

bool CSyncHttp::Pull(IOVOutStream* sink, const std::string& body, bool connect) {
    return !m_objectPath.empty() && PullObj(m_objectPath, sink, body, connect);
}

bool CSyncHttp::Pull(std::ostream& sink, const std::string& body, bool connect) {
    return !m_objectPath.empty() && PullObj(m_objectPath, sink, body, connect);
}

bool CSyncHttp::Pull(std::string& sink, const std::string& body, bool connect) {
    return !m_objectPath.empty() && PullObj(m_objectPath, sink, body, connect);
}
