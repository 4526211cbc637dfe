#pragma once

#include <memory>
#include <string>

// What CXHttpXml throws when the exchange itself fails: the transport's text.
struct XHttpXmlException {
    std::string error;
};

// Sends one XML request text over HTTP and keeps the reply of status 200. The static
// SendRecvHttpXml run the whole exchange with the settings' server on "/orvant/acceptor" and can
// read the reply's verdict (<response><result>true</result><error>...</error></response>).
class CXHttpXml {
public:
    // Access type 1 is direct, 3 the proxy named in the list ("host:port" or "http=host:port"),
    // 0 the environment's. The user and password are the server's. Plain HTTP.
    CXHttpXml(const char* server, int port, int timeout, unsigned long accessType, const char* proxyList,
              const char* user, const char* password, unsigned long flags);
    CXHttpXml(const char* server, bool https, int port, int timeout, unsigned long accessType,
              const char* proxyList, const char* user, const char* password, unsigned long flags);
    ~CXHttpXml();
    CXHttpXml(const CXHttpXml&) = delete;
    CXHttpXml& operator=(const CXHttpXml&) = delete;

    // A GET without a body, else a POST. True for status 200 (the reply kept, carriage returns
    // dropped); false for any other status. Throws XHttpXmlException when the exchange fails.
    bool Send(const char* path, const char* body);
    const std::string& GetResponseStr() const { return m_response; }

    // True when the settings' server gave a non-empty reply of status 200.
    static bool SendRecvHttpXml(const std::string& request, std::string& response, std::string& error);
    // True when that reply is XML; result is whether its "response result" reads "true" exactly.
    static bool SendRecvHttpXml(const std::string& request, bool& result, std::string& error);

private:
    struct Session;
    std::unique_ptr<Session> m_session;
    std::string m_response;
    bool m_https = false;
};
