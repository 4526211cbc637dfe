/*
 * Performs one blocking HTTP request with a libcurl easy handle and reports how far it got.
 * Perform sets the options, hands an Exchange to the header, body, upload and progress callbacks,
 * and afterwards turns what they recorded plus libcurl's code into a Stage. The callbacks run
 * inside curl_easy_perform on the calling thread, so Exchange needs no lock; the CA bundle path is
 * shared by the process and has one. A callback that stops the transfer must first set stopStage
 * or stalled, because libcurl itself reports only a generic error for the stop.
 */
#include "platform/http/http_exchange.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

namespace vexa::http {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kBlockSize = 1024;
constexpr long kMaxRedirects = 10;

std::once_flag g_globalInit;
std::mutex g_caLock;
std::string g_caBundle;

// Global initialization has to finish before libcurl is used; call_once makes threads that arrive
// during the first call wait for it.
void InitCurlOnce() {
    std::call_once(g_globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lowers only the text, so the prefix must be given in lower case: "HTTP/1.1" matches "http/" but
// would not match "HTTP/".
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

// Line ends are stripped at the back, so the CR LF line that closes a header block becomes empty;
// OnHeader relies on that.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// Hosts a named proxy leaves alone, as the "<local>" bypass entry does: names without a dot and
// the loopback addresses.
bool IsLocalHost(const std::string& host) {
    // An empty host, which HostOfUrl returns for a URL it cannot parse, has no dot and so counts
    // as local.
    return host.rfind("127.", 0) == 0 || host.find('.') == std::string::npos;
}

std::string HostOfUrl(const std::string& url) {
    std::string host;
    CURLU* u = curl_url();
    char* part = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK)
        host = part;
    // The pointer is still null when a call above failed, and curl_free accepts null.
    curl_free(part);
    curl_url_cleanup(u);
    return host;
}

// Errors that can only come before the request leaves: resolving, connecting, proxy, TLS.
bool IsConnectError(CURLcode code) {
    // A timeout is not in this list because it can strike at any point; Perform places it by the
    // pretransfer time.
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_FAILED_INIT:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_PROXY:
        return true;
    default:
        return false;
    }
}

// State of one exchange, shared by the callbacks.
struct Exchange {
    // A reference, so the request must outlive the exchange; it does, as Perform blocks until the
    // transfer is over.
    const Request& request;
    CURL* curl = nullptr;
    long status = 0;
    bool statusChecked = false;
    // True from the blank line that ends a reply's headers (status 200 or above) until the next
    // status line.
    bool headersDone = false;
    bool connected = false;
    long long uploaded = 0;
    bool uploadDone = false;
    Stage stopStage = Stage::Done; // set by a callback that stopped the exchange
    // Kept apart from stopStage because a stall is reported with libcurl's timeout code, while the
    // stopStage outcomes carry code 0.
    bool stalled = false;
    Clock::time_point lastActivity = Clock::now();

    explicit Exchange(const Request& r) : request(r) {}

    void Moved() { lastActivity = Clock::now(); }
    bool Uploading() const { return request.hasBody && !uploadDone; }
    Stage PhaseStage() const {
        // Headers are tested first because a server may answer before the whole request body is
        // sent; the exchange then counts as Body, not Upload.
        if (headersDone)
            return Stage::Body;
        return Uploading() ? Stage::Upload : Stage::Response;
    }
    bool CheckStatus() {
        // Set before asking, so acceptStatus runs at most once, either from the first body
        // delivery or from Perform when the reply has no body.
        statusChecked = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (request.acceptStatus && !request.acceptStatus(status)) {
            stopStage = Stage::Status;
            return false;
        }
        return true;
    }
};

// libcurl calls this for each header line of each reply, redirects included, so a new status line
// restarts the bookkeeping. Returning anything but the line's size ends the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& ex = *static_cast<Exchange*>(user);
    std::string_view line(data, size * count);
    ex.Moved();
    if (StartsWithNoCase(line, "http/")) {
        // From "HTTP/1.1 404 Not Found" the part after the first space is "404 Not Found", of
        // which atol reads 404.
        std::size_t space = line.find(' ');
        ex.status =
            space == std::string_view::npos ? 0 : std::atol(std::string(line.substr(space + 1)).c_str());
        ex.headersDone = false;
    } else if (Trim(line).empty()) {
        // A 1xx reply is interim: after a 100 the flag stays false, and a stall still counts as
        // Upload or Response.
        ex.headersDone = ex.status >= 200;
    } else if (ex.status >= 300 && ex.status < 400 && StartsWithNoCase(line, "location:")) {
        // Never follow from https down to plain http: the redirect reply itself is the answer.
        char* current = nullptr;
        curl_easy_getinfo(ex.curl, CURLINFO_EFFECTIVE_URL, &current);
        // The effective URL is the one that gave this reply, also in the middle of a redirect
        // chain. A relative target does not start with "http:" and keeps https; an "https:" target
        // fails the prefix too, having an "s" where the colon is expected.
        if (current && StartsWithNoCase(current, "https:") &&
            StartsWithNoCase(Trim(line.substr(9)), "http:")) {
            ex.stopStage = Stage::Status;
            return 0;
        }
    }
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& ex = *static_cast<Exchange*>(user);
    ex.Moved();
    // The status is settled before the first block goes out, so writeBody sees nothing of a
    // refused reply.
    if (!ex.statusChecked && !ex.CheckStatus())
        return 0;
    const std::size_t total = size * count;
    // libcurl may deliver more than a block at once: 2500 bytes go out as 1024, 1024 and 452.
    // Without writeBody the data is dropped but still counted as consumed.
    for (std::size_t done = 0; done < total;) {
        std::size_t n = std::min(kBlockSize, total - done);
        if (ex.request.writeBody &&
            !ex.request.writeBody(reinterpret_cast<const unsigned char*>(data) + done, n)) {
            ex.stopStage = Stage::Aborted;
            return 0;
        }
        done += n;
    }
    return total;
}

size_t OnUpload(char* buffer, size_t size, size_t count, void* user) {
    auto& ex = *static_cast<Exchange*>(user);
    ex.Moved();
    long n =
        ex.request.readBody ? ex.request.readBody(reinterpret_cast<unsigned char*>(buffer), size * count) : 0;
    if (n < 0) {
        ex.stopStage = Stage::Aborted;
        return CURL_READFUNC_ABORT;
    }
    ex.uploaded += n;
    // With a known length the upload is done at its last byte, without waiting for a read that
    // returns 0: for length 5, reads of 3 and 2 bytes finish it. With length -1 only a 0 does.
    // From then on receiveTimeout applies instead of sendTimeout.
    if (n == 0 || (ex.request.bodyLength >= 0 && ex.uploaded >= ex.request.bodyLength))
        ex.uploadDone = true;
    return static_cast<size_t>(n);
}

// Called at least once a second while the exchange waits: cancel and pause checks.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& ex = *static_cast<Exchange*>(user);
    // Tested before the connection check, so cancelling also works while still connecting.
    if (ex.request.cancel && ex.request.cancel->load()) {
        ex.stopStage = Stage::Cancelled;
        return 1;
    }
    if (!ex.connected) {
        curl_off_t pretransfer = 0;
        curl_easy_getinfo(ex.curl, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
        if (pretransfer <= 0)
            return 0; // the connect timeout applies until then
        ex.connected = true;
        // Restarts the pause clock, so that time spent connecting is not charged to the send or
        // receive timeout.
        ex.Moved();
    }
    int limit = ex.Uploading() ? ex.request.sendTimeout : ex.request.receiveTimeout;
    // With a limit of 2000, a pause of 1.9 s passes and one of 2.1 s stops the exchange, at the
    // next progress call after the limit is crossed.
    if (limit > 0 && Clock::now() - ex.lastActivity > std::chrono::milliseconds(limit)) {
        ex.stalled = true;
        return 1;
    }
    return 0;
}

void SetProxy(CURL* curl, const Request& request) {
    switch (request.proxyMode) {
    case ProxyMode::Environment:
        return;
    case ProxyMode::None:
        // An empty proxy string also switches off the proxy variables; leaving the option unset,
        // as Environment does, lets libcurl read them.
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        return;
    case ProxyMode::Named:
        break;
    }
    // Named mode without a proxy host goes direct and does not fall back on the environment.
    if (request.proxyHost.empty() || IsLocalHost(HostOfUrl(request.url))) {
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        return;
    }
    std::string proxy = JoinUrl(false, request.proxyHost, request.proxyPort, "");
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
    if (!request.proxyUser.empty())
        curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, request.proxyUser.c_str());
    if (!request.proxyPassword.empty())
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, request.proxyPassword.c_str());
}

// Builds the list that Perform must free, and only after the transfer, since libcurl keeps the
// pointer and does not copy the list. An entry with nothing after its colon tells libcurl to leave
// out its own header of that name.
curl_slist* BuildHeaders(const Request& request) {
    curl_slist* list = nullptr;
    // Names are compared with their colon, so "Accept-Language: de" does not count as an Accept
    // header.
    auto has = [&](std::string_view name) {
        return std::any_of(request.headers.begin(), request.headers.end(),
                           [&](const std::string& h) { return StartsWithNoCase(h, name); });
    };
    for (const std::string& h : request.headers)
        list = curl_slist_append(list, h.c_str());
    // Send only what the caller asked for.
    for (const char* unwanted : {"accept:", "expect:", "content-type:"})
        if (!has(unwanted))
            list = curl_slist_append(list, unwanted);
    return list;
}

} // namespace

void SetCaBundle(const std::string& path) {
    std::lock_guard lock(g_caLock);
    g_caBundle = path;
}

// Returns a copy made under the lock, so a SetCaBundle call during an exchange affects only later
// ones.
std::string CaBundle() {
    std::lock_guard lock(g_caLock);
    return g_caBundle;
}

// Writes the parts only when all required pieces were found; on false they keep their former
// values. The condition chain stops at the first failure, and strings not fetched by then stay
// null.
bool SplitUrl(const std::string& url, UrlParts& parts) {
    InitCurlOnce();
    CURLU* u = curl_url();
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    char* path = nullptr;
    char* query = nullptr;
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_ALLOW_SPACE) == CURLUE_OK &&
              curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
              (std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0) &&
              curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
              curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK &&
              curl_url_get(u, CURLUPART_PATH, &path, 0) == CURLUE_OK;
    if (ok) {
        // A missing query is no failure, so it is fetched outside the chain.
        bool hasQuery = curl_url_get(u, CURLUPART_QUERY, &query, 0) == CURLUE_OK;
        std::string raw = path;
        if (hasQuery)
            raw += std::string("?") + query;
        static const char kHex[] = "0123456789ABCDEF";
        std::string encoded;
        for (unsigned char c : raw) {
            // The percent sign is not in the list, so "%41" and even "%zz" stay as written. A
            // space (0x20) becomes "%20" and "|" (0x7c) becomes "%7C". The byte must be unsigned
            // for the 0x7f test to catch non-ASCII characters.
            if (c <= 0x20 || c >= 0x7f || std::strchr("\"<>\\^`{|}", c)) {
                encoded += '%';
                encoded += kHex[c >> 4];
                encoded += kHex[c & 15];
            } else {
                encoded += static_cast<char>(c);
            }
        }
        parts.https = std::strcmp(scheme, "https") == 0;
        parts.host = host;
        parts.port = std::atoi(port);
        parts.objectPath = encoded;
    }
    for (char* p : {scheme, host, port, path, query})
        curl_free(p);
    curl_url_cleanup(u);
    return ok;
}

std::string JoinUrl(bool https, const std::string& host, int port, const std::string& objectPath) {
    std::string url = https ? "https://" : "http://";
    // A colon marks an IPv6 address; the brackets keep its colons apart from the port's. A host
    // already in brackets is left alone.
    if (host.find(':') != std::string::npos && host.front() != '[')
        url += "[" + host + "]";
    else
        url += host;
    if (port != (https ? 443 : 80))
        url += ":" + std::to_string(port);
    if (!objectPath.empty() && objectPath.front() != '/')
        url += '/';
    url += objectPath;
    return url;
}

Result Perform(const Request& request) {
    InitCurlOnce();
    Result result;
    Exchange ex(request);
    ex.curl = curl_easy_init();
    if (!ex.curl) {
        result.stage = Stage::Connect;
        result.code = CURLE_FAILED_INIT;
        result.message = curl_easy_strerror(CURLE_FAILED_INIT);
        return result;
    }
    CURL* curl = ex.curl;
    // libcurl writes its detailed error text here during the transfer, so the buffer has to live
    // as long as the handle uses it.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = BuildHeaders(request);
    const std::string ca = CaBundle();

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Keeps libcurl from using signals for its timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L); // a tunnel's reply is not the answer
    if (!ca.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
        // Otherwise a certificate directory built into libcurl could be trusted besides the
        // bundle.
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.connectTimeout > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout));
    SetProxy(curl, request);
    if (!request.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
    }
    if (request.hasBody) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, OnUpload);
        curl_easy_setopt(curl, CURLOPT_READDATA, &ex);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.bodyLength));
    }
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &ex);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ex);
    // The progress callback runs only with this switched off; cancelling and the pause timeouts
    // depend on it.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &ex);

    CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &ex.status);
        // A checked status together with CURLE_OK was an accepted one, as a refusal in OnBody ends
        // the transfer with an error. A reply without a body is put to acceptStatus only here.
        result.stage = (ex.statusChecked || ex.CheckStatus()) ? Stage::Done : Stage::Status;
    } else if (ex.stopStage != Stage::Done) {
        // Comes before libcurl's code, which would just say that a callback failed; code stays 0
        // and the message empty.
        result.stage = ex.stopStage;
    } else {
        result.code = rc;
        result.message = ex.stalled     ? curl_easy_strerror(CURLE_OPERATION_TIMEDOUT)
                         : errorText[0] ? errorText
                                        : curl_easy_strerror(rc);
        // OnProgress ended the stalled transfer as an abort, so the code is replaced by the
        // timeout's to match the message.
        if (ex.stalled) {
            result.code = CURLE_OPERATION_TIMEDOUT;
            result.stage = ex.PhaseStage();
        } else if (rc == CURLE_TOO_MANY_REDIRECTS) {
            result.stage = Stage::Response;
        } else if (IsConnectError(rc)) {
            result.stage = Stage::Connect;
        } else {
            // A pretransfer time above 0 means connection and TLS handshake were complete. A
            // connect timeout still has 0 here and becomes Connect; a reply cut off after its
            // headers becomes Body.
            curl_off_t pretransfer = 0;
            curl_easy_getinfo(curl, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
            result.stage = pretransfer > 0 || ex.connected ? ex.PhaseStage() : Stage::Connect;
        }
    }
    result.status = ex.status;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

} // namespace vexa::http
