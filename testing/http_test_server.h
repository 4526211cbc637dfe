#pragma once

#include <string>
#include <sys/types.h>

// The local HTTP(S) server of the tests (testing/http_server.py), run as a child process on
// 127.0.0.1 with a port of its own; it stops when the object goes.
namespace vexa::test {

// A self-signed certificate for the name "localhost" made with openssl in the given folder.
struct TestCertificate {
    std::string cert; // PEM, also the CA bundle that trusts it
    std::string key;
};
// Empty paths when openssl fails.
TestCertificate MakeTestCertificate(const std::string& folder);

class HttpTestServer {
public:
    // Plain HTTP without a certificate, HTTPS with one.
    explicit HttpTestServer(const TestCertificate* certificate = nullptr);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // 0 when the server did not start.
    int Port() const { return m_port; }
    // "http(s)://host:port" followed by the path.
    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const;

private:
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_port = 0;
    bool m_https = false;
};

} // namespace vexa::test
