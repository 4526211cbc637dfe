#pragma once

#include <string>

// The proxy the HTTP client goes through. Access mode 1 means no proxy, 3 a named proxy (dot-less
// names and loopback still go direct); other values (0) take the environment's proxy variables.
// The password is plain text and is never logged.
class CHttpProxy {
public:
    CHttpProxy() = default;
    CHttpProxy(int accessMode, const std::string& address, int port, const std::string& user,
               const std::string& password)
        : m_accessMode(accessMode), m_address(address), m_port(port), m_user(user), m_password(password) {}

    void SetValue(int accessMode, const std::string& address, int port, const std::string& user,
                  const std::string& password) {
        *this = CHttpProxy(accessMode, address, port, user, password);
    }
    void SetAccessMode(int accessMode) { m_accessMode = accessMode; }
    int GetAccessMode() const { return m_accessMode; }
    const std::string& GetProxyAddress() const { return m_address; }
    int GetProxyPort() const { return m_port; }
    const std::string& GetProxyUser() const { return m_user; }
    const std::string& GetProxyPwd() const { return m_password; }

    // The proxy list entry of the HTTP stack, "http=http://host:port" or "https=http://host:port";
    // empty without a proxy. The proxy itself is always reached over plain HTTP.
    std::string GetProxyName(bool https) const {
        if (m_accessMode == 1 || m_address.empty())
            return std::string();
        return std::string(https ? "https=http://" : "http=http://") + m_address + ":" +
               std::to_string(m_port);
    }

private:
    int m_accessMode = 1;
    std::string m_address;
    int m_port = 0;
    std::string m_user;
    std::string m_password;
};
