/*
 * Sends a text body over HTTP and keeps a 200 reply as a string with its carriage returns removed.
 * The constructor copies server, proxy and login into a Session and throws when server and port
 * cannot form a URL; Send then builds one request from that Session per call. The two static
 * SendRecvHttpXml functions sit on top: the first takes server and port from CGlobalSet and turns
 * exceptions into an error text, the second parses the reply as XML.
 */
#include "core/net/x_http_xml.h"

#include "core/net/url_path.h"
#include "core/settings/global_set.h"
#include "core/text/xxml_helper.h"
#include "platform/http/http_exchange.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <sstream>

namespace {

constexpr std::size_t kXHttpXmlReplyLimit = 16u * 1024 * 1024;

// The proxy of a proxy list for plain HTTP: "host:port", "http=host:port" or "http=http://host:port".
void ParseXHttpXmlProxy(const std::string& list, std::string& host, int& port) {
    std::istringstream entries(list);
    std::string entry;
    while (entries >> entry) {
        // "https=a:1;http=b:8080" skips the first part, because its name is not exactly "http",
        // and gives host "b" and port 8080. The first match wins; a bare "b" gets port 80. Without
        // a match host and port stay untouched.
        for (std::string one; !entry.empty(); entry.erase(0, one.size() + 1)) {
            one = entry.substr(0, entry.find(';'));
            std::string::size_type eq = one.find('=');
            if (eq != std::string::npos && one.compare(0, eq, "http") != 0)
                continue;
            std::string target = eq == std::string::npos ? one : one.substr(eq + 1);
            if (target.rfind("http://", 0) == 0)
                target.erase(0, 7);
            std::string::size_type colon = target.rfind(':');
            host = target.substr(0, colon);
            port = colon == std::string::npos ? 80 : std::atoi(target.c_str() + colon + 1);
            return;
        }
    }
}

} // namespace

// Holds copies of the constructor's strings, so the caller's pointers need not outlive that call.
struct CXHttpXml::Session {
    std::string server;
    int port = 0;
    int timeoutMs = 0;
    vexa::http::ProxyMode proxyMode = vexa::http::ProxyMode::None;
    std::string proxyHost;
    int proxyPort = 0;
    std::string user;
    std::string password;
};

CXHttpXml::CXHttpXml(const char* server, int port, int timeout, unsigned long accessType,
                     const char* proxyList, const char* user, const char* password, unsigned long flags)
    : CXHttpXml(server, false, port, timeout, accessType, proxyList, user, password, flags) {}

CXHttpXml::CXHttpXml(const char* server, bool https, int port, int timeout, unsigned long accessType,
                     const char* proxyList, const char* user, const char* password, unsigned long)
    : m_session(std::make_unique<Session>()), m_https(https) {
    Session& s = *m_session;
    s.server = server ? server : "";
    s.port = port;
    // In milliseconds; beyond their range the longest wait.
    const long long timeoutMs = static_cast<long long>(timeout) * 1000;
    s.timeoutMs = static_cast<int>(timeoutMs > INT_MAX ? INT_MAX : timeoutMs < INT_MIN ? INT_MIN : timeoutMs);
    s.user = user ? user : "";
    s.password = password ? password : "";
    if (accessType == 3) {
        ParseXHttpXmlProxy(proxyList ? proxyList : "", s.proxyHost, s.proxyPort);
        // With a null list or no entry for plain HTTP the connection goes direct.
        s.proxyMode = s.proxyHost.empty() ? vexa::http::ProxyMode::None : vexa::http::ProxyMode::Named;
    } else if (accessType != 1) {
        s.proxyMode = vexa::http::ProxyMode::Environment;
    }
    // Nothing is sent yet, but a server that cannot form a URL would fail every request.
    vexa::http::UrlParts parts;
    if (s.server.empty() || port <= 0 || port > 65535 ||
        !vexa::http::SplitUrl(vexa::http::JoinUrl(https, s.server, port, "/"), parts))
        throw XHttpXmlException{"The server name or address could not be resolved"};
}

CXHttpXml::~CXHttpXml() = default;

// True means a 200 whose body is now in m_response; false means another status, with m_response
// still as before. Other failures throw XHttpXmlException. A null path stands for "/", and a null
// or empty body sends no body at all.
bool CXHttpXml::Send(const char* path, const char* body) {
    const Session& s = *m_session;
    const std::size_t length = body ? std::strlen(body) : 0;
    vexa::http::Request request;
    request.url = vexa::http::JoinUrl(m_https, s.server, s.port, UrlPath::Escape(path ? path : "/"));
    request.headers = {"Content-Length: " + std::to_string(length), "User-Agent: XHttpXml",
                       "Connection: close"};
    std::size_t sent = 0;
    if (length > 0) {
        request.hasBody = true;
        request.bodyLength = static_cast<long long>(length);
        request.readBody = [&](unsigned char* buffer, std::size_t size) -> long {
            // For 5000 bytes and a 4096-byte buffer the calls give 4096, 904 and then 0, which
            // ends the body.
            std::size_t n = std::min(size, length - sent);
            std::memcpy(buffer, body + sent, n);
            sent += n;
            return static_cast<long>(n);
        };
    }
    request.acceptStatus = [](long status) { return status == 200; };
    std::string reply;
    bool tooLong = false;
    request.writeBody = [&](const unsigned char* data, std::size_t size) {
        // Carriage returns dropped from earlier blocks do not count towards the limit, but those
        // in the current block do.
        if (reply.size() + size > kXHttpXmlReplyLimit) {
            tooLong = true;
            return false;
        }
        for (std::size_t i = 0; i < size; ++i)
            if (data[i] != '\r')
                reply += static_cast<char>(data[i]);
        return true;
    };
    request.proxyMode = s.proxyMode;
    request.proxyHost = s.proxyHost;
    request.proxyPort = s.proxyPort;
    // These go into the request's own login fields; its proxy login is not set here.
    request.user = s.user;
    request.password = s.password;
    request.connectTimeout = request.sendTimeout = request.receiveTimeout = s.timeoutMs;

    vexa::http::Result result = vexa::http::Perform(request);
    switch (result.stage) {
    case vexa::http::Stage::Done:
        m_response = std::move(reply);
        return true;
    case vexa::http::Stage::Status:
        return false;
    case vexa::http::Stage::Aborted:
        // tooLong tells a reply over the limit from other reasons that end in the same stage.
        throw XHttpXmlException{tooLong ? "Failed to SetData" : "The operation was cancelled"};
    default:
        throw XHttpXmlException{result.message};
    }
}

bool CXHttpXml::SendRecvHttpXml(const std::string& request, std::string& response, std::string& error) {
    CGlobalSet* settings = CGlobalSet::Instance();
    const std::string server = settings->GetSvrIP();
    const int port = settings->GetServPort();
    try {
        CXHttpXml http(server.c_str(), port, 30, 1, nullptr, nullptr, nullptr, 0);
        http.Send("/orvant/acceptor", request.c_str());
        response = http.GetResponseStr();
        // error is set only from an exception; an empty reply gives false and leaves it as it was.
        return !response.empty();
    } catch (const XHttpXmlException& e) {
        error = e.error;
        return false;
    }
}

bool CXHttpXml::SendRecvHttpXml(const std::string& request, bool& result, std::string& error) {
    std::string response;
    if (!SendRecvHttpXml(request, response, error))
        return false;
    try {
        CXXmlHelper xml;
        if (!xml.LoadXml(response.c_str()))
            return false;
        std::string value;
        xml.GetNodeValue("response result", value);
        // The return value says only that the reply was parsed; the server's verdict is in result,
        // which needs the exact text "true", so "True" or "1" give false.
        result = value == "true";
        xml.GetNodeValue("response error", error);
        return true;
    } catch (const XXmlHelperException&) {
        return false;
    }
}
