#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One blocking HTTP exchange on a fresh connection. Peer certificates and host names are always
// verified against the CA bundle below; nothing turns that off. Redirects are followed up to 10
// times over http or https, never from https to http: such a reply ends the exchange as a
// rejected status. Send and receive timeouts bound the longest pause with no byte moved, not the
// whole exchange.
namespace vexa::http {

// The CA bundle every exchange trusts; empty (the default) means the system store. Process-wide.
void SetCaBundle(const std::string& path);
std::string CaBundle();

// A URL split into its parts; false for anything but an absolute http or https URL. The object
// path is the path plus "?" and the query when there is one; characters unsafe in a path are
// percent-encoded, escapes already present are kept as they are.
struct UrlParts {
    bool https = false;
    std::string host;
    int port = 0;
    std::string objectPath;
};
bool SplitUrl(const std::string& url, UrlParts& parts);
// "scheme://host:port" followed by the object path; IPv6 hosts in brackets, no default port.
std::string JoinUrl(bool https, const std::string& host, int port, const std::string& objectPath);

enum class ProxyMode {
    Environment, // the environment's proxy variables
    None,        // direct; the environment is ignored
    Named,       // the proxy below; dot-less host names and loopback still go direct
};

struct Request {
    std::string url;
    // Header lines without line ends, sent as given. Headers libcurl would add on its own
    // (Accept, Expect, Content-Type) are left out.
    std::vector<std::string> headers;

    // With a body the request is a POST; length -1 sends it chunked.
    bool hasBody = false;
    long long bodyLength = 0;
    // Fills up to size bytes; 0 at the end, negative to stop the exchange (Stage::Aborted).
    std::function<long(unsigned char* buffer, std::size_t size)> readBody;

    // Called once with the final status before any body byte is delivered (and at the end when
    // there is no body); false ends the exchange with Stage::Status.
    std::function<bool(long status)> acceptStatus;
    // Body blocks of at most 1024 bytes, in order; false stops the exchange (Stage::Aborted).
    std::function<bool(const unsigned char* data, std::size_t size)> writeBody;

    ProxyMode proxyMode = ProxyMode::None;
    std::string proxyHost; // Named: host of an HTTP proxy
    int proxyPort = 0;
    std::string proxyUser; // empty: none
    std::string proxyPassword;

    std::string user; // server credentials (basic), empty: none
    std::string password;

    // Milliseconds; 0 or less means no bound.
    int connectTimeout = 0;
    int sendTimeout = 0;
    int receiveTimeout = 0;

    // Tested while the exchange waits; set, it ends the exchange within about a second.
    const std::atomic<bool>* cancel = nullptr;
};

// Where an exchange ended.
enum class Stage {
    Done,     // a complete reply
    Connect,  // name resolution, connection, proxy or TLS handshake
    Upload,   // sending the request body
    Response, // waiting for or reading the reply's headers (also too many redirects)
    Body,     // reading the reply's body (cut short or stalled)
    Status,   // acceptStatus said no, or a redirect from https to http
    Aborted,  // readBody or writeBody asked to stop
    Cancelled,
};

struct Result {
    Stage stage = Stage::Done;
    long status = 0;     // the last status received, 0 when none
    int code = 0;        // libcurl's code, 0 for Done, Status, Aborted and Cancelled
    std::string message; // libcurl's text for the code
};

Result Perform(const Request& request);

} // namespace vexa::http
