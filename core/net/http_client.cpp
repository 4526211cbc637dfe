/*
 * Sends one request to a fixed endpoint and turns a failure into a sentence for the user. Send
 * picks whether its data is the query or the body and passes it to SendEx, which builds the path,
 * runs a CSyncHttp made for this call and, on failure, reads the message left in OVLastError. The
 * object keeps settings only, so nothing carries over from one request to the next.
 */
#include "core/net/http_client.h"

#include "core/base/ov_error.h"
#include "core/net/sync_http.h"
#include "core/text/str_format.h"

#include <cctype>
#include <climits>

namespace {

// Seconds as the milliseconds CSyncHttp takes; beyond its range the longest it can wait.
int Milliseconds(int seconds) {
    // Widening first keeps the product from overflowing: 30 gives 30000, while 3000000 gives
    // 3000000000, which is cut to INT_MAX (2147483647).
    const long long ms = static_cast<long long>(seconds) * 1000;
    return static_cast<int>(ms > INT_MAX ? INT_MAX : ms < INT_MIN ? INT_MIN : ms);
}

} // namespace

HttpClient::HttpClient(const char* server, const char* objectPath, bool https, int port, int timeout,
                       int extra)
    : HttpClient(server, CHttpProxy(), objectPath, https, port, timeout, timeout, timeout, extra) {}

HttpClient::HttpClient(const char* server, const CHttpProxy& proxy, const char* objectPath, bool https,
                       int port, int timeout, int extra)
    : HttpClient(server, proxy, objectPath, https, port, timeout, timeout, timeout, extra) {}

// The port is used as given, also with https: servers on other ports must stay reachable.
HttpClient::HttpClient(const char* server, const CHttpProxy& proxy, const char* objectPath, bool https,
                       int port, int connectionTimeout, int receiveTimeout, int sendTimeout, int extra)
    : m_server(server), m_port(port), m_objectPath(objectPath), m_extra(extra), m_proxy(proxy),
      m_connectionTimeout(connectionTimeout), m_receiveTimeout(receiveTimeout), m_sendTimeout(sendTimeout),
      m_https(https) {}

bool HttpClient::SendEx(const char* query, const char* body, std::string& response, std::string& error) {
    error.clear();
    CSyncHttp http(m_server, m_https, m_port, m_proxy, Milliseconds(m_connectionTimeout),
                   Milliseconds(m_receiveTimeout), Milliseconds(m_sendTimeout));
    std::string path = m_objectPath;
    if (query && *query) {
        // Path "/a" with query "x=1" becomes "/a?x=1"; escaping comes later, in CSyncHttp.
        StrFormat format;
        std::string unused;
        (format * "{0}?{1}" << m_objectPath << std::string(query)).Build(path, unused);
    }
    if (http.PullObj(path, response, std::string(body ? body : ""), true))
        return true;

    // Read right away, before another call on this thread can replace the last error.
    error = ErrorSentence(OVLastError::Instance()->GetOVError().GetMessageStr(true, true));
    return false;
}

std::string HttpClient::ErrorSentence(std::string message) {
    // Turns "timed out." plus a line end into "Timed out, please check the network connection.";
    // an empty message gives just "Please check the network connection.". The appended text also
    // keeps message[0] valid.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ',' ||
                                message.back() == '.'))
        message.pop_back();
    if (!message.empty())
        message += ", ";
    message += "please check the network connection.";
    message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
    return message;
}

bool HttpClient::Send(const char* data, std::string& response, std::string& error, bool asQuery) {
    return asQuery ? SendEx(data, nullptr, response, error) : SendEx(nullptr, data, response, error);
}
