/*
 * Checks CSyncHttp against an HTTP server that the tests start themselves, and at the end
 * CSystemUpTime against its own readings. Bodies go in through a string or an IOVInStream and
 * replies come out through a string or an IOVOutStream; the echo path returns the request as
 * received, so its headers can be compared. A failed Pull is judged by its result, by the output
 * it must leave alone and by the text and number in OVLastError. That error record is shared, so
 * it has to be read before the next request can overwrite it.
 */
#include "core/base/ov_error.h"
#include "core/net/sync_http.h"
#include "core/net/system_up_time.h"
#include "core/runtime/ov_streams.h"
#include "platform/http/http_exchange.h"

#include "testing/file_helpers.h"
#include "testing/http_test_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <thread>

namespace {

std::string LastError() {
    return OVLastError::Instance()->GetOVError().GetStr();
}
int LastNumber() {
    return OVLastError::Instance()->GetOVError().GetNumber();
}

// A source that cannot tell its length and hands out its text, or fails after it.
class UnsizedSource : public IOVInStream {
public:
    explicit UnsizedSource(std::string text, bool failAtEnd = false)
        : m_text(std::move(text)), m_fail(failAtEnd) {}
    // Answers 0 even while text is left, so a reader learns the real size only by draining
    // GetData.
    unsigned int GetDataLength() override { return 0; }
    unsigned int GetData(unsigned char* buffer, unsigned int size) override {
        // The failure comes once the text is used up, so a failing source still delivers its text
        // first; without failAtEnd the same spot returns 0 for the end.
        if (m_pos == m_text.size())
            return m_fail ? kOVStreamError : 0;
        // Caps each read at what is left: with a 1024-byte buffer, 3000 bytes would go out as
        // 1024, 1024 and 952.
        unsigned int n = std::min<unsigned int>(size, static_cast<unsigned int>(m_text.size() - m_pos));
        std::copy_n(m_text.data() + m_pos, n, buffer);
        m_pos += n;
        return n;
    }

private:
    std::string m_text;
    bool m_fail;
    std::size_t m_pos = 0;
};

// Records every SetData call; refuses after `limit` bytes when set.
class RecordingSink : public IOVOutStream {
public:
    bool SetData(unsigned char* data, unsigned int size) override {
        sizes.push_back(size);
        text.append(reinterpret_cast<const char*>(data), size);
        // The block is stored before the verdict, so a refused block is in text too. With refuse =
        // 1500 and blocks of 1024, the first leaves 1024 and passes, the second makes 2048 and is
        // refused.
        return refuse == 0 || text.size() < refuse;
    }
    std::vector<unsigned int> sizes;
    std::string text;
    // Zero turns refusing off; otherwise reaching exactly this many bytes already refuses.
    std::size_t refuse = 0;
};

// Builds a client without proxy settings; tests vary just the receive timeout, in milliseconds, to
// make a stall end early or to rule a timeout out.
CSyncHttp Client(const std::string& url, int receiveTimeout = 3000) {
    return CSyncHttp(url, CHttpProxy(), 2000, receiveTimeout, 2000);
}

// Each row runs on a fresh client and goes through the same checks, which differ by whether Pull
// should succeed.
TEST(NetSyncHttp, ExchangesWithTheLocalServer) {
    vexa::test::HttpTestServer server;
    ASSERT_GT(server.Port(), 0);
    const std::string spool = vexa::test::TempPath("spool");
    ASSERT_EQ(std::system(("mkdir -p " + spool).c_str()), 0);

    struct Case {
        const char* name;
        std::string path;
        std::function<bool(CSyncHttp&, std::string&)> run;
        bool ok;
        std::vector<std::string> inBody; // with ok: parts of the reply
        // "return status error( 204) " ends in a blank but not in ": ", so it is compared whole.
        std::string error;               // without ok: the exact last error (prefix when it ends in ": ")
        int number;
    };
    // An empty string body makes Pull send a GET, while "hello" in the next row makes it a POST.
    // The last argument, true, lets Pull open the connection itself.
    auto get = [](CSyncHttp& http, std::string& out) { return http.Pull(out, std::string(), true); };
    std::vector<Case> cases = {
        {"GET",
         "/echo",
         get,
         true,
         {"GET /echo\n", "Content-Length: 0\n", "User-Agent: OVSyncHttp\n", "Connection: close\n"},
         "",
         0},
        {"streamed POST",
         "/echo",
         [](CSyncHttp& http, std::string& out) { return http.Pull(out, std::string("hello"), true); },
         true,
         {"POST /echo\n", "Content-Length: 5\n", "User-Agent: OVSyncHttp\n", "\n\nhello"},
         "",
         0},
        {"spooled POST",
         "/echo",
         [&](CSyncHttp& http, std::string& out) {
             // With a cache path set, the length the source could not tell is known by the time
             // the headers go out: the echo shows Content-Length: 3000.
             UnsizedSource source(std::string(3000, 's'));
             http.SetCachePath(spool);
             return http.Pull(out, &source, true);
         },
         true,
         {"POST /echo\n", "Content-Length: 3000\n", "\n\n" + std::string(3000, 's')},
         "",
         0},
        {"empty chunked POST",
         "/echo",
         [&](CSyncHttp& http, std::string& out) {
             // An empty source is still a POST, and it goes out chunked although SetUseChunked was
             // not called and a cache path is set.
             UnsizedSource source("");
             http.SetCachePath(spool);
             return http.Pull(out, &source, true);
         },
         true,
         {"POST /echo\n", "Transfer-Encoding: Chunked\n"},
         "",
         0},
        {"chunked POST",
         "/echo",
         [](CSyncHttp& http, std::string& out) {
             // Here chunking is asked for and no cache path is given, so the three bytes need no
             // length up front.
             UnsizedSource source("abc");
             http.SetUseChunked(true);
             return http.Pull(out, &source, true);
         },
         true,
         {"Transfer-Encoding: Chunked\n", "\n\nabc"},
         "",
         0},
        {"200", "/status/200", get, true, {"status 200"}, "", 0},
        {"202", "/status/202", get, true, {"status 202"}, "", 0},
        {"500", "/status/500", get, true, {"status 500"}, "", 0},
        {"404",
         "/status/404",
         get,
         false,
         {},
         "return status error( 404) Not Found-The server has not found anything matching the Request",
         -100},
        {"204", "/status/204", get, false, {}, "return status error( 204) ", -100},
        {"redirect followed", "/redirect/3", get, true, {"arrived"}, "", 0},
        {"redirect loop", "/loop", get, false, {}, "WinHttpReceiveResponse failed, error: ", 47},
        {"source fails",
         "/echo",
         [&](CSyncHttp& http, std::string& out) {
             // Hands out "abc" and then fails, so the spool folder check at the end of the loop
             // covers a body that broke off halfway.
             UnsizedSource source("abc", true);
             http.SetCachePath(spool);
             return http.Pull(out, &source, true);
         },
         false,
         {},
         "Failed to GetData",
         -1},
        {"sink refuses",
         "/bytes/3000",
         [](CSyncHttp& http, std::string&) {
             // The reply goes to this sink and not to the string, so the "before" check holds by
             // itself here; the row is about the error text and number.
             RecordingSink sink;
             sink.refuse = 1500;
             return http.Pull(&sink, std::string(), true);
         },
         false,
         {},
         "Failed to SetData",
         -1},
    };
    for (Case& c : cases) {
        // Plants a known error, so a successful row can show that Pull leaves the last error as it
        // was.
        OVLastError::Instance()->SetOVError("untouched", 1);
        CSyncHttp http = Client(server.Url(c.path));
        std::string out = "before";
        bool ok = c.run(http, out);
        EXPECT_EQ(ok, c.ok) << c.name << ": " << LastError();
        if (ok) {
            for (const std::string& part : c.inBody)
                EXPECT_NE(out.find(part), std::string::npos) << c.name << " lacks " << part << " in\n" << out;
            // The echo repeats the request headers, so this shows that no Accept header was sent;
            // for replies that are no echo it proves nothing about the request.
            EXPECT_EQ(out.find("Accept:"), std::string::npos) << c.name;
            EXPECT_EQ(LastError(), "untouched") << c.name;
        } else {
            EXPECT_EQ(out, "before") << c.name;
            // A text ending in ": " is matched as a prefix, because a varying detail follows it.
            // The size test comes first since size() - 2 would wrap around for a shorter string
            // and compare would throw.
            if (c.error.size() > 2 && c.error.compare(c.error.size() - 2, 2, ": ") == 0)
                EXPECT_EQ(LastError().rfind(c.error, 0), 0u) << c.name << ": " << LastError();
            else
                EXPECT_EQ(LastError(), c.error) << c.name;
            EXPECT_EQ(LastNumber(), c.number) << c.name;
        }
        EXPECT_TRUE(vexa::test::FolderNames(spool).empty()) << c.name << " left a spool file";
    }
}

TEST(NetSyncHttp, SinkGetsBlocksThenAnEmptyCall) {
    vexa::test::HttpTestServer server;
    ASSERT_GT(server.Port(), 0);
    CSyncHttp http = Client(server.Url("/bytes/2500"));
    RecordingSink sink;
    ASSERT_TRUE(http.Pull(&sink, std::string(), true)) << LastError();
    EXPECT_EQ(sink.text, std::string(2500, 'x'));
    // At most 1024 bytes a call, 2500 bytes need at least three calls (1024 + 1024 + 452), and the
    // closing empty call makes four.
    ASSERT_GE(sink.sizes.size(), 4u);
    // The call with size 0 tells the sink that the data is complete.
    EXPECT_EQ(sink.sizes.back(), 0u);
    for (std::size_t i = 0; i + 1 < sink.sizes.size(); ++i)
        EXPECT_LE(sink.sizes[i], 1024u);
}

TEST(NetSyncHttp, BrokenTransfersLeaveTheStringAndNoSpoolFile) {
    vexa::test::HttpTestServer server;
    ASSERT_GT(server.Port(), 0);
    const std::string spool = vexa::test::TempPath("spool");
    ASSERT_EQ(std::system(("mkdir -p " + spool).c_str()), 0);
    // Here the request is fine and the reply breaks. 16777217 is 16 * 1024 * 1024 + 1, one byte
    // more than 16 MiB, and a reply of that size into a string ends in "Failed to SetData".
    struct Case {
        const char* path;
        std::string error;
        int number;
        int timeoutMs; // short only where the stall must time out; a loaded machine still moves 16 MB
    } cases[] = {
        {"/drop", "WinHttpReadData failed, error: ", 18, 20000},
        {"/stall", "WinHttpReadData failed, error: ", 28, 300},
        {"/bytes/16777217", "Failed to SetData", -1, 20000},
    };
    for (const Case& c : cases) {
        CSyncHttp http = Client(server.Url(c.path), c.timeoutMs);
        http.SetCachePath(spool);
        // Sent through the spool folder, so there is a file that could be left behind when the
        // reply fails later.
        UnsizedSource source("body");
        std::string out = "before";
        EXPECT_FALSE(http.Pull(out, &source, true)) << c.path;
        EXPECT_EQ(out, "before") << c.path;
        EXPECT_EQ(LastError().rfind(c.error, 0), 0u) << c.path << ": " << LastError();
        EXPECT_EQ(LastNumber(), c.number) << c.path;
        EXPECT_TRUE(vexa::test::FolderNames(spool).empty()) << c.path;
    }
}

TEST(NetSyncHttp, CancelFromAnotherThreadEndsAStalledTransfer) {
    vexa::test::HttpTestServer server;
    ASSERT_GT(server.Port(), 0);
    // The 20 second timeout is far beyond the 300 ms wait, so the stall must end by the cancel and
    // not by a timeout.
    CSyncHttp http = Client(server.Url("/stall"), 20000);
    std::thread canceller([&] {
        // Gives Pull time to get past its Open, which clears the cancel flag; a cancel set before
        // that would be lost.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        http.SetCancel();
    });
    std::string out;
    bool ok = http.Pull(out, std::string(), true);
    // Joined before the checks, as the thread holds a reference to http and a std::thread
    // destroyed while joinable ends the program.
    canceller.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(LastError(), "User cancel");
    EXPECT_EQ(LastNumber(), -1);
}

TEST(NetSyncHttp, CancelFlagLivesUntilTheNextOpen) {
    vexa::test::HttpTestServer server;
    ASSERT_GT(server.Port(), 0);
    CSyncHttp http = Client(server.Url("/status/200"));
    std::string out;
    http.SetCancel();
    EXPECT_TRUE(http.Pull(out, std::string(), true)) << LastError(); // Open clears it
    // Opened by hand so that the next Pull, called with false, does not open again and the flag
    // set in between survives.
    ASSERT_TRUE(http.Open());
    http.SetCancel();
    EXPECT_FALSE(http.Pull(out, std::string(), false));
    EXPECT_EQ(LastError(), "User cancel");
    http.Close();
    // After Close and without a new Open there is no connection to use, so the error comes from
    // opening the request and no longer from the cancel.
    EXPECT_FALSE(http.Pull(out, std::string(), false));
    EXPECT_EQ(LastError().rfind("HttpOpenRequest failed, error: ", 0), 0u) << LastError();
}

TEST(NetSyncHttp, HttpsVerifiesTheServer) {
    vexa::test::TestCertificate cert = vexa::test::MakeTestCertificate(vexa::test::TempDir());
    ASSERT_FALSE(cert.cert.empty());
    vexa::test::HttpTestServer tls(&cert);
    ASSERT_GT(tls.Port(), 0);
    std::string out;

    // The same URL is refused here and accepted after SetCaBundle, so the bundle alone makes the
    // difference.
    CSyncHttp untrusted = Client(tls.Url("/echo", "localhost"));
    EXPECT_FALSE(untrusted.Pull(out, std::string(), true));
    EXPECT_EQ(LastError().rfind("Failed to send request to server, error: ", 0), 0u) << LastError();

    // The bundle is set by a free function and not per client, so the three requests run first and
    // keep their results in locals; the checks wait until it has been set again. Each error is
    // copied at once, before the next Pull can replace it.
    vexa::http::SetCaBundle(cert.cert);
    CSyncHttp trusted = Client(tls.Url("/echo", "localhost"));
    bool trustedOk = trusted.Pull(out, std::string(), true);
    std::string trustedError = LastError();
    // Same server and bundle, but the URL now names the host by address, which the certificate
    // check must refuse.
    CSyncHttp wrongHost = Client(tls.Url("/echo", "127.0.0.1"));
    bool wrongHostOk = wrongHost.Pull(out, std::string(), true);
    std::string wrongHostError = LastError();
    // A redirect from https to plain http is not followed: the 302 itself comes back as the error.
    // Following it would have led to port 1 and a different message.
    CSyncHttp down = Client(tls.Url("/goto?http://127.0.0.1:1/echo", "localhost"));
    bool downOk = down.Pull(out, std::string(), true);
    std::string downError = LastError();
    vexa::http::SetCaBundle("");

    EXPECT_TRUE(trustedOk) << trustedError;
    EXPECT_TRUE(trusted.getHttps());
    EXPECT_FALSE(wrongHostOk);
    EXPECT_EQ(wrongHostError.rfind("Failed to send request to server, error: ", 0), 0u) << wrongHostError;
    EXPECT_FALSE(downOk);
    EXPECT_EQ(downError, "return status error( 302) ");
}

TEST(NetSyncHttp, ProxyModes) {
    // The server plays both parts: a proxied request shows the absolute URL.
    vexa::test::HttpTestServer server;
    vexa::test::HttpTestServer& proxy = server;
    vexa::test::HttpTestServer& target = server;
    ASSERT_GT(server.Port(), 0);
    std::string out;
    // The host in the URL need not resolve, since the request goes to the proxy at 127.0.0.1.
    CSyncHttp named("http://updates.vexa.example/echo/named",
                    CHttpProxy(3, "127.0.0.1", proxy.Port(), "u", "pw"), 2000, 2000, 2000);
    ASSERT_TRUE(named.Pull(out, std::string(), true)) << LastError();
    EXPECT_EQ(out.rfind("GET http://updates.vexa.example/echo/named\n", 0), 0u) << out;
    EXPECT_NE(out.find("Proxy-Authorization: Basic dTpwdw==\n"), std::string::npos) << out;

    std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.Port());
    // Sets the environment's proxy to show that a default CHttpProxy ignores it: the request line
    // carries the bare path /echo/direct, where a proxied one would carry the absolute URL.
    setenv("http_proxy", proxyUrl.c_str(), 1);
    CSyncHttp direct(target.Url("/echo/direct"), CHttpProxy(), 2000, 2000, 2000);
    bool directOk = direct.Pull(out, std::string(), true);
    unsetenv("http_proxy");
    // Asserted after unsetenv, because a failing ASSERT returns at once and would leave the
    // variable set for later tests.
    ASSERT_TRUE(directOk) << LastError();
    EXPECT_NE(out.find("GET /echo/direct\n"), std::string::npos) << out;
}

TEST(NetSyncHttp, UrlsAndWhatTheyGive) {
    struct Case {
        const char* url;
        std::string server;
        int port;
        bool https;
    } cases[] = {
        {"http://h.example/a", "h.example", 80, false},
        {"https://h.example:8443/a?b", "h.example", 8443, true},
        {"ftp://h.example/a", "", 0, false},
        {"not a url", "", 0, false},
    };
    for (const Case& c : cases) {
        CSyncHttp http(c.url, CHttpProxy(), 1000, 1000, 1000);
        EXPECT_EQ(http.getServer(), c.server) << c.url;
        EXPECT_EQ(http.getPort(), c.port) << c.url;
        EXPECT_EQ(http.getHttps(), c.https) << c.url;
        // For a URL that gives no server, Pull returns false without setting an error, so a caller
        // finds whatever error was there before.
        if (c.server.empty()) {
            OVLastError::Instance()->SetOVError("untouched", 1);
            std::string out;
            EXPECT_FALSE(http.Pull(out, std::string(), true));
            EXPECT_EQ(LastError(), "untouched");
        }
    }
    EXPECT_STREQ(
        CSyncHttp::StatusText(411),
        "Length Required-The server refuses to accept the request without a defined Content- Length");
    // Codes without a text give an empty string, not null, which is why the 302 error above ends
    // right after the bracket and blank.
    EXPECT_STREQ(CSyncHttp::StatusText(302), "");
}

TEST(NetSystemUpTime, ReadsOneClock) {
    // The order of reading matters: milliseconds come first, so a second that ticks over in
    // between cannot break the comparison. 5999 ms followed by 6 s gives 5 <= 6; read the other
    // way round, 5 s and then 6000 ms would fail.
    int64_t ms = CSystemUpTime::GetMilliseconds();
    int64_t s = CSystemUpTime::GetSeconds();
    EXPECT_GT(ms, 0);
    EXPECT_LE(ms / 1000, s);
    EXPECT_LE(s, CSystemUpTime::GetFromTick64() / 1000);
    EXPECT_GE(CSystemUpTime::GetFromPerf(), s);
}

} // namespace
