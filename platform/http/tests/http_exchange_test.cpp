/*
 * Runs Perform against a local test server and checks SplitUrl and JoinUrl on fixed strings. Get
 * builds one request with short timeouts and returns the collected body with the result. The proxy
 * tests read the route from the request line that the server echoes: an absolute URL means the
 * request came as to a proxy, a bare path that it went direct. The CA bundle and the environment
 * variables are process-wide, so the tests that set them reset them before checking results.
 */
#include "platform/http/http_exchange.h"

#include "testing/file_helpers.h"
#include "testing/http_test_server.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vexa::http {
namespace {

struct Collected {
    Result result;
    std::string body;
    std::size_t largestBlock = 0;
};

Collected Get(const std::string& url, ProxyMode mode = ProxyMode::None, const std::string& proxyHost = "",
              int proxyPort = 0) {
    Request request;
    request.url = url;
    request.proxyMode = mode;
    request.proxyHost = proxyHost;
    request.proxyPort = proxyPort;
    // Filled in for each mode, but SetProxy passes the credentials on only when a named proxy is
    // really used.
    request.proxyUser = "agent";
    request.proxyPassword = "secret";
    request.connectTimeout = 2000;
    request.receiveTimeout = 2000;
    Collected out;
    // Collects by reference into the object that Get returns; Perform blocks, so all blocks have
    // arrived before the return.
    request.writeBody = [&](const unsigned char* data, std::size_t size) {
        out.largestBlock = std::max(out.largestBlock, size);
        out.body.append(reinterpret_cast<const char*>(data), size);
        return true;
    };
    out.result = Perform(request);
    return out;
}

TEST(HttpSplitUrl, PartsOfHttpAndHttpsUrls) {
    // The rows cover a dropped fragment, the default ports 80 and 443, "/" for a missing path, an
    // upper-case scheme and the encoding: a space turns into %20, while %41 and the malformed %zz
    // are kept.
    struct Case {
        const char* url;
        bool ok;
        bool https;
        const char* host;
        int port;
        const char* objectPath;
    } cases[] = {
        {"http://example.org/a/b?x=1&y=2#frag", true, false, "example.org", 80, "/a/b?x=1&y=2"},
        {"https://example.org", true, true, "example.org", 443, "/"},
        {"HTTPS://Example.org:8443/p", true, true, "Example.org", 8443, "/p"},
        {"http://h/a b/%41%zz", true, false, "h", 80, "/a%20b/%41%zz"},
        {"http://h/x|y{z}", true, false, "h", 80, "/x%7Cy%7Bz%7D"},
        {"ftp://example.org/file", false, false, "", 0, ""},
        {"no url at all", false, false, "", 0, ""},
        {"", false, false, "", 0, ""},
    };
    for (const Case& c : cases) {
        UrlParts parts;
        EXPECT_EQ(SplitUrl(c.url, parts), c.ok) << c.url;
        if (!c.ok)
            continue;
        EXPECT_EQ(parts.https, c.https) << c.url;
        EXPECT_EQ(parts.host, c.host) << c.url;
        EXPECT_EQ(parts.port, c.port) << c.url;
        EXPECT_EQ(parts.objectPath, c.objectPath) << c.url;
    }
    // These three show the brackets around IPv6, the dropped 443 with a slash added before "p",
    // and 443 kept because it is not the default of http.
    EXPECT_EQ(JoinUrl(false, "::1", 81, "/x"), "http://[::1]:81/x");
    EXPECT_EQ(JoinUrl(true, "h", 443, "p"), "https://h/p");
    EXPECT_EQ(JoinUrl(false, "h", 443, "/"), "http://h:443/");
}

TEST(HttpExchange, BodyArrivesInBlocksOfAtMost1024Bytes) {
    test::HttpTestServer server;
    ASSERT_GT(server.Port(), 0);
    Collected got = Get(server.Url("/bytes/5000"));
    EXPECT_EQ(got.result.stage, Stage::Done);
    EXPECT_EQ(got.result.status, 200);
    EXPECT_EQ(got.body, std::string(5000, 'x'));
    // Equality, not just an upper bound: at least one block was filled completely. At best 5000
    // bytes make four blocks of 1024 and one of 904.
    EXPECT_EQ(got.largestBlock, 1024u);
}

TEST(HttpExchange, CertificatesAreVerified) {
    test::TestCertificate cert = test::MakeTestCertificate(test::TempDir());
    ASSERT_FALSE(cert.cert.empty());
    test::HttpTestServer server(&cert);
    ASSERT_GT(server.Port(), 0);

    // The system store does not know the test certificate.
    SetCaBundle("");
    Collected untrusted = Get(server.Url("/echo", "localhost"));
    EXPECT_EQ(untrusted.result.stage, Stage::Connect);
    EXPECT_NE(untrusted.result.code, 0);

    SetCaBundle(cert.cert);
    Collected trusted = Get(server.Url("/echo", "localhost"));
    // Uses the same bundle as the call before, so it is not the trust in the certificate that
    // fails here but the match of the host name.
    Collected wrongHost = Get(server.Url("/echo", "127.0.0.1"));
    SetCaBundle("");
    EXPECT_EQ(trusted.result.stage, Stage::Done);
    EXPECT_EQ(trusted.body.rfind("GET /echo", 0), 0u) << trusted.body;
    EXPECT_EQ(wrongHost.result.stage, Stage::Connect);
    EXPECT_FALSE(wrongHost.result.message.empty());
}

TEST(HttpExchange, NamedProxyGetsTheAbsoluteUrlAndCredentials) {
    test::HttpTestServer proxy;
    ASSERT_GT(proxy.Port(), 0);
    // The host has a dot and is no loopback address, so it is not sent direct. The client need not
    // resolve it, as the proxy gets the whole URL.
    Collected got = Get("http://vexa.example/echo/x", ProxyMode::Named, "127.0.0.1", proxy.Port());
    ASSERT_EQ(got.result.stage, Stage::Done) << got.result.message;
    EXPECT_NE(got.body.find("GET http://vexa.example/echo/x\n"), std::string::npos) << got.body;
    // "agent:secret" in base64
    EXPECT_NE(got.body.find("Proxy-Authorization: Basic YWdlbnQ6c2VjcmV0"), std::string::npos) << got.body;

    // Loopback and dot-less names bypass the named proxy.
    Collected direct = Get(proxy.Url("/echo/direct"), ProxyMode::Named, "127.0.0.1", proxy.Port());
    EXPECT_EQ(direct.result.stage, Stage::Done);
    EXPECT_NE(direct.body.find("GET /echo/direct\n"), std::string::npos) << direct.body;
}

TEST(HttpExchange, NoProxyModeIgnoresTheEnvironment) {
    // The server plays both parts: a proxied request shows the absolute URL.
    test::HttpTestServer server;
    test::HttpTestServer& proxy = server;
    test::HttpTestServer& target = server;
    ASSERT_GT(server.Port(), 0);
    std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.Port());
    setenv("http_proxy", proxyUrl.c_str(), 1);
    setenv("no_proxy", "", 1);
    Collected direct = Get(target.Url("/echo/none"), ProxyMode::None);
    Collected viaEnv = Get(target.Url("/echo/env"), ProxyMode::Environment);
    unsetenv("http_proxy");
    unsetenv("no_proxy");
    EXPECT_EQ(direct.result.stage, Stage::Done);
    EXPECT_NE(direct.body.find("GET /echo/none\n"), std::string::npos) << direct.body;
    EXPECT_EQ(viaEnv.result.stage, Stage::Done);
    // The target's own address in absolute form proves that http_proxy was used, although proxy
    // and target are the same server.
    EXPECT_NE(viaEnv.body.find("GET http://127.0.0.1:" + std::to_string(target.Port()) + "/echo/env"),
              std::string::npos)
        << viaEnv.body;
}

} // namespace
} // namespace vexa::http
