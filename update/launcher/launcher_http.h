#pragma once
// The launcher's HTTP client for service packs: one server per connection, files fetched whole.

#include <string>

typedef void CURL;

class CLauncherHttp {
public:
    CLauncherHttp() = default;
    ~CLauncherHttp();
    CLauncherHttp(const CLauncherHttp&) = delete;
    CLauncherHttp& operator=(const CLauncherHttp&) = delete;

    // server is a host with an optional ":port", optionally led by "http://" or "https://"; without a
    // scheme the server is reached over HTTPS. "http://" is refused unless SetAllowHttp allowed it.
    // Certificates are always verified.
    bool Connect(const std::string& server);
    // Fetches serverPath into localFile. Only a complete 2xx answer with its announced length is
    // written (through a temporary file beside it); anything else leaves localFile as it was.
    bool Download(const std::string& serverPath, const std::string& localFile);
    void Close();

    // Certificates to trust instead of the system's (tests).
    void SetCaBundle(const std::string& path) { m_caBundle = path; }
    // Whether a server named with "http://" may be used: what the administrator's setting says.
    void SetAllowHttp(bool allow) { m_allowHttp = allow; }

    // "scheme://host[:port]" for a server text; false when the text is no plain host.
    static bool ServerBase(const std::string& server, std::string& base);
    // A path for a request line: '/'-led, bytes outside the unreserved set percent-encoded.
    static std::string EncodePath(const std::string& path);

private:
    void CommonOptions(CURL* curl) const;

    CURL* m_session = nullptr;
    std::string m_base;
    std::string m_caBundle;
    bool m_allowHttp = false;
};
