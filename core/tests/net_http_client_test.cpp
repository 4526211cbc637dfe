/*
 * Sends real requests to a local test server and checks what the client put on the wire and what
 * it reports back. The echoed request line shows how path, data and the query flag were combined.
 * On success the response is filled and the error emptied; on failure the error holds one readable
 * sentence.
 */
#include "core/net/http_client.h"

#include "testing/http_test_server.h"

#include <gtest/gtest.h>

namespace {

TEST(NetHttpClient, OneCallRequests) {
    vexa::test::HttpTestServer server;
    ASSERT_GT(server.Port(), 0);
    // With asQuery the data follows a question mark in a GET; without it the data makes the
    // request a POST, unless it is empty. In the escaping case the space becomes %20 and # becomes
    // %23, while %41 stays as it is instead of turning into %2541. Status 500 still counts as a
    // successful send and 404 does not.
    struct Case {
        const char* objectPath;
        const char* data;
        bool asQuery;
        bool ok;
        // Looked for anywhere in the response. The line break at the end of the echo cases
        // matters: without it "GET /echo" would also match a request that carries a query.
        std::string inResponse; // with ok
        std::string error;      // without ok
    } cases[] = {
        {"/echo", "x=1&y=2", true, true, "GET /echo?x=1&y=2\n", ""},
        // Characters a request line cannot carry go out escaped; escapes already there stay.
        {"/echo", "name=a b&city=K\xc3\xb6ln&tag=#1&pct=%41", true, true,
         "GET /echo?name=a%20b&city=K%C3%B6ln&tag=%231&pct=%41\n", ""},
        {"/echo/two words", "x", false, true, "POST /echo/two%20words\n", ""},
        {"/echo", "x=1", false, true, "POST /echo\n", ""},
        {"/echo", "", false, true, "GET /echo\n", ""},
        {"/echo", nullptr, true, true, "GET /echo\n", ""},
        {"/status/500", nullptr, true, true, "status 500", ""},
        {"/status/404", "q", true, false, "",
         "Return status error( 404) Not Found-The server has not found anything matching the Request, please "
         "check the network connection."},
    };
    for (const Case& c : cases) {
        // The port is used as given, also with https off and a port that is not 80.
        HttpClient client("127.0.0.1", c.objectPath, false, server.Port(), 3, 7);
        // Both strings start with marker text: a success must wipe "stale", and a failure must
        // leave "before" in place.
        std::string response = "before", error = "stale";
        bool ok = client.Send(c.data, response, error, c.asQuery);
        EXPECT_EQ(ok, c.ok) << c.objectPath << ": " << error;
        if (c.ok) {
            EXPECT_NE(response.find(c.inResponse), std::string::npos) << response;
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(response, "before");
            EXPECT_EQ(error, c.error);
        }
    }
    HttpClient copy = HttpClient("127.0.0.1", CHttpProxy(), "/echo", false, server.Port(), 3, 3, 3, 0);
    EXPECT_EQ(copy.getServer(), "127.0.0.1");
}

// Timeouts are given in seconds; one of weeks, or the largest a caller can pass, is still a timeout
// and the request goes out.
TEST(NetHttpClient, LongTimeoutsInSecondsStillSend) {
    vexa::test::HttpTestServer server;
    ASSERT_GT(server.Port(), 0);
    // 3000000 seconds are 3000000000 milliseconds, already more than a signed 32-bit integer
    // holds, so a plain conversion would overflow for both values.
    for (int timeout : {3000000, 2147483647}) {
        HttpClient client("127.0.0.1", CHttpProxy(), "/echo", false, server.Port(), 3, timeout, timeout, 0);
        std::string response, error;
        EXPECT_TRUE(client.Send("x=1", response, error, true)) << timeout << ": " << error;
        EXPECT_NE(response.find("GET /echo?x=1\n"), std::string::npos) << response;
    }
}

// Trailing line breaks, full stops and commas are dropped, the first letter is raised and the
// advice is joined on with a comma. "Timed out.\r\n" shrinks to "Timed out" first; ".." shrinks to
// nothing, so the advice stands alone with its own capital.
TEST(NetHttpClient, ErrorSentences) {
    struct Case {
        const char* message;
        const char* sentence;
    } cases[] = {
        {"", "Please check the network connection."},
        {"Timed out.\r\n", "Timed out, please check the network connection."},
        {"refused,", "Refused, please check the network connection."},
        {"no route", "No route, please check the network connection."},
        {"..", "Please check the network connection."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpClient::ErrorSentence(c.message), c.sentence) << c.message;
}

TEST(NetHttpClient, TransportFailuresBecomeOneSentence) {
    // A port nobody listens on: taken from a server that has gone.
    int port;
    {
        vexa::test::HttpTestServer gone;
        // The port is read while the server still exists; the end of the block then destroys the
        // server.
        port = gone.Port();
    }
    HttpClient client("127.0.0.1", "/x", false, port, 2, 0);
    std::string response, error;
    EXPECT_FALSE(client.Send("a", response, error, true));
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix check.
    EXPECT_EQ(error.rfind("Failed to send request to server, error: ", 0), 0u) << error;
    const std::string tail = ", please check the network connection.";
    // Guards the subtraction below, which is unsigned and would wrap around for an error shorter
    // than the tail.
    ASSERT_GT(error.size(), tail.size());
    EXPECT_EQ(error.substr(error.size() - tail.size()), tail);
    // A full stop left over from the transport's own message would show up as ".," in front of the
    // advice.
    EXPECT_EQ(error.find(".,"), std::string::npos) << error;
}

} // namespace
