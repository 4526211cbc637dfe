/*
 * Checks CXHttpXml on its two levels: Send, which posts or gets on one object and keeps the reply,
 * and the static SendRecvHttpXml, which takes its server from CGlobalSet and reads a verdict out
 * of the XML. Send throws when it cannot connect, while the static calls turn that into false and
 * an error text. CGlobalSet is shared, so the address and port are set before each use.
 */
#include "core/net/x_http_xml.h"
#include "core/settings/global_set.h"

#include "testing/http_test_server.h"

#include <gtest/gtest.h>

namespace {

TEST(NetXHttpXml, VerdictsFromTheAcceptor) {
    vexa::test::HttpTestServer server;
    ASSERT_GT(server.Port(), 0);
    CGlobalSet::Instance()->SetSvrIP("127.0.0.1");
    CGlobalSet::Instance()->SetServPort(server.Port());
    struct Case {
        std::string request; // the acceptor answers it back
        bool ok;
        // The word must be exactly "true": "True" or a missing result element still counts as an
        // answered call, but with a negative verdict.
        bool result;
        std::string error;
    } cases[] = {
        {"<response><result>true</result><error>none</error></response>", true, true, "none"},
        {"<response><result>True</result><error>why</error></response>", true, false, "why"},
        {"<response><error>no result</error></response>", true, false, "no result"},
        {"not xml at all", false, false, "kept"},
        {"500:<response><result>true</result></response>", false, false, "kept"},
        {"", false, false, "kept"},
    };
    for (const Case& c : cases) {
        // Starts from the opposite value, so a call that forgets to set the result is noticed.
        bool result = !c.result;
        std::string error = "kept";
        EXPECT_EQ(CXHttpXml::SendRecvHttpXml(c.request, result, error), c.ok) << c.request;
        if (c.ok) {
            EXPECT_EQ(result, c.result) << c.request;
        }
        EXPECT_EQ(error, c.error) << c.request;
    }
    // This overload empties the response on failure, unlike the verdict overload, which leaves the
    // caller's error text at "kept".
    std::string response = "stale", error;
    EXPECT_FALSE(CXHttpXml::SendRecvHttpXml("500:<r/>", response, error));
    EXPECT_EQ(response, "");
}

TEST(NetXHttpXml, SendKeepsTheReplyOfStatus200) {
    vexa::test::HttpTestServer server;
    ASSERT_GT(server.Port(), 0);
    CXHttpXml http("127.0.0.1", server.Port(), 5, 1, nullptr, nullptr, nullptr, 0);
    ASSERT_TRUE(http.Send("/echo", "<a/>"));
    EXPECT_EQ(http.GetResponseStr().rfind("POST /echo\n", 0), 0u) << http.GetResponseStr();
    EXPECT_NE(http.GetResponseStr().find("Content-Length: 4\nUser-Agent: XHttpXml\nConnection: close\n"),
              std::string::npos)
        << http.GetResponseStr();
    EXPECT_EQ(http.GetResponseStr().find('\r'), std::string::npos);
    // A null body turns the request into a GET, where "<a/>" was a POST of 4 bytes.
    ASSERT_TRUE(http.Send("/echo", nullptr));
    EXPECT_NE(http.GetResponseStr().find("GET /echo\nHost: "), std::string::npos);
    EXPECT_NE(http.GetResponseStr().find("Content-Length: 0\n"), std::string::npos);
    // The blank and the quotes are escaped, while "?" and "=" stay as they are and keep the query
    // working.
    ASSERT_TRUE(http.Send("/echo/a b?q=\"x\"", nullptr));
    EXPECT_EQ(http.GetResponseStr().rfind("GET /echo/a%20b?q=%22x%22\n", 0), 0u) << http.GetResponseStr();
    std::string before = http.GetResponseStr();
    // A status of 500 returns false without throwing, and the reply of the last successful Send
    // stays readable.
    EXPECT_FALSE(http.Send("/status/500", nullptr));
    EXPECT_EQ(http.GetResponseStr(), before);
}

// The timeout is given in seconds; the largest a caller can pass is still a timeout.
TEST(NetXHttpXml, ALongTimeoutInSecondsStillSends) {
    vexa::test::HttpTestServer server;
    ASSERT_GT(server.Port(), 0);
    // 2147483647 seconds are 2147483647000 ms, more than a 32-bit int holds, so the conversion
    // must not wrap.
    CXHttpXml http("127.0.0.1", server.Port(), 2147483647, 1, nullptr, nullptr, nullptr, 0);
    ASSERT_TRUE(http.Send("/echo", "<a/>"));
    EXPECT_EQ(http.GetResponseStr().rfind("POST /echo\n", 0), 0u) << http.GetResponseStr();
}

TEST(NetXHttpXml, FailuresThrowOrReportFalse) {
    EXPECT_THROW(CXHttpXml("", 80, 5, 1, nullptr, nullptr, nullptr, 0), XHttpXmlException);
    EXPECT_THROW(CXHttpXml("127.0.0.1", 0, 5, 1, nullptr, nullptr, nullptr, 0), XHttpXmlException);
    int port;
    {
        // Started just to obtain a port and destroyed at the end of the block, so the port is one
        // where nobody listens any more.
        vexa::test::HttpTestServer gone;
        port = gone.Port();
    }
    CXHttpXml http("127.0.0.1", port, 2, 1, nullptr, nullptr, nullptr, 0);
    EXPECT_THROW(http.Send("/x", nullptr), XHttpXmlException);

    CGlobalSet::Instance()->SetSvrIP("127.0.0.1");
    CGlobalSet::Instance()->SetServPort(port);
    std::string response, error;
    EXPECT_FALSE(CXHttpXml::SendRecvHttpXml("<a/>", response, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
