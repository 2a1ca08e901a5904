// The polled HTTP client against loopback servers: what a good request brings back, and that a
// failing, stalling, lying or vanishing server ends as an error value in bounded time.
#include "platform/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/tls_server.h"

namespace {

using platform::Http::Options;
using platform::Http::Reply;
using platform::Http::Request;
using Clock = std::chrono::steady_clock;

// Polls as a frame loop would, a millisecond apart; fails the test past the limit.
Reply Finish(Request& request, double limitSeconds = 15) {
    const auto end = Clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!request.Poll()) {
        if (Clock::now() > end) {
            ADD_FAILURE() << "the request did not end within " << limitSeconds << " s";
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.Result();
}

class HttpTest : public ::testing::Test {
protected:
    tls_test::Certificate cert;
    tls_test::TrustCertificate trust{cert};
    tls_test::HttpsServer server{cert};
};

TEST_F(HttpTest, AGetAndAJsonPostComeBackWithStatusAndBody) {
    std::string seenType, seenBody;
    server.server().Get("/day", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"day\":3}", "application/json");
    });
    server.server().Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        seenType = req.get_header_value("Content-Type");
        seenBody = req.body;
        res.status = 201;
        res.set_content("made", "text/plain");
    });
    server.Start();

    auto get = Request::Get(server.Url("/day"));
    auto post = Request::PostJson(server.Url("/echo"), "{\"a\":[1,\"\\u00e9\"]}");
    // Both run at once; polling one moves the other on too.
    Reply g = Finish(get), p = Finish(post);
    EXPECT_TRUE(g.ok()) << g.error;
    EXPECT_EQ(g.status, 200);
    EXPECT_EQ(g.body, "{\"day\":3}");
    EXPECT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.status, 201);
    EXPECT_EQ(p.body, "made");
    EXPECT_EQ(seenType, "application/json");
    EXPECT_EQ(seenBody, "{\"a\":[1,\"\\u00e9\"]}");
    EXPECT_EQ(platform::Http::Running(), 0u);
}

TEST_F(HttpTest, EveryFailureEndsAsAnErrorInBoundedTime) {
    server.server().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("down", "text/plain");
    });
    server.server().Get("/stall", [&](const httplib::Request&, httplib::Response& res) {
        server.StallFor(std::chrono::seconds(20));
        res.set_content("late", "text/plain");
    });
    server.server().Get("/long", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'x'), "text/plain");
    });
    server.server().Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        // Promises 1000 bytes, sends 10, then drops the connection.
        res.set_content_provider(1000, "text/plain",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset > 0) return false;
                                     sink.write("0123456789", 10);
                                     return true;
                                 });
    });
    server.Start();
    tls_test::RawServer closes("");
    tls_test::RawServer garbage("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi");

    Options quick;
    quick.timeoutSeconds = 0.5;
    Options small;
    small.maxReplyBytes = 1000;
    struct Case {
        const char* what;
        std::string url;
        Options options;
        std::string fragment;  // of the error text
    };
    const std::vector<Case> cases = {
        {"a failed status", server.Url("/fail"), {}, "HTTP status 500"},
        {"a stalled reply", server.Url("/stall"), quick, "timed out"},
        {"a reply over the bound", server.Url("/long"), small, "longer than 1000 bytes"},
        {"a reply cut short", server.Url("/cut"), {}, ""},
        {"a server that closes at once", "https://" + closes.Host() + "/", {}, ""},
        {"plain HTTP where TLS was due", "https://" + garbage.Host() + "/", {}, ""},
        {"no server", "https://localhost:1/", {}, ""},
        {"no address", "::not a url::", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = Clock::now();
        auto request = Request::Get(c.url, c.options);
        Reply r = Finish(request);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 5.0);
    }
    server.Release();
}

TEST_F(HttpTest, CertificatesAreCheckedWhatever) {
    server.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    server.Start();
    ::unsetenv("VEVED_HTTP_CA_FILE");  // the system's authorities do not know this one
    auto request = Request::Get(server.Url("/"));
    Reply r = Finish(request);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpTest, ARequestDroppedWhileRunningLeavesNothingRunning) {
    server.server().Get("/stall", [&](const httplib::Request&, httplib::Response& res) {
        server.StallFor(std::chrono::seconds(20));
        res.set_content("late", "text/plain");
    });
    server.Start();
    {
        auto request = Request::Get(server.Url("/stall"));
        for (int i = 0; i < 50; ++i) {
            EXPECT_FALSE(request.Poll());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(platform::Http::Running(), 1u);
    }
    EXPECT_EQ(platform::Http::Running(), 0u);
    Request none;
    EXPECT_TRUE(none.Poll());
    EXPECT_EQ(none.Result().error, "no request");
    server.Release();
}

}  // namespace
