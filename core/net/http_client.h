#pragma once

#include "core/net/http_proxy.h"

#include <string>

// One HTTP endpoint (server, port, object path, scheme, proxy, timeouts in seconds) that sends one
// request per call over a fresh CSyncHttp and answers the reply's body, or a sentence for the user
// that ends in "please check the network connection.". A value type.
class HttpClient {
public:
    HttpClient() = default;
    // One timeout for connecting, receiving and sending. The last argument is kept, not used.
    HttpClient(const char* server, const char* objectPath, bool https, int port, int timeout, int extra);
    HttpClient(const char* server, const CHttpProxy& proxy, const char* objectPath, bool https, int port,
               int timeout, int extra);
    HttpClient(const char* server, const CHttpProxy& proxy, const char* objectPath, bool https, int port,
               int connectionTimeout, int receiveTimeout, int sendTimeout, int extra);

    const std::string& getServer() const { return m_server; }
    void SetProxy(const CHttpProxy& proxy) { m_proxy = proxy; }

    // A GET to the object path plus "?" and the query when there is one; a POST when there is a
    // body. False leaves the response as it was and fills the error.
    bool SendEx(const char* query, const char* body, std::string& response, std::string& error);
    // SendEx with the data as query or as body.
    bool Send(const char* data, std::string& response, std::string& error, bool asQuery);

    // The error text for a failed request's last-error message: its final line ends, commas and
    // dots dropped, then ", please check the network connection.", led by an upper-case letter.
    static std::string ErrorSentence(std::string message);

private:
    std::string m_server;
    int m_port = 0;
    std::string m_objectPath;
    [[maybe_unused]] int m_extra = 0; // kept and copied for callers that set it
    CHttpProxy m_proxy;
    int m_connectionTimeout = 0;
    int m_receiveTimeout = 0;
    int m_sendTimeout = 0;
    bool m_https = false;
};
