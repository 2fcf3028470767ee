/*
 * Drives the HTTP client against a LoopbackServer and checks what reaches the callbacks. A test
 * starts requests with Get, then steps frames until a callback has written into the test's own
 * locals; answers come while frames run or inside Drain, not inside Get. The server can hold its
 * replies, which keeps requests in flight while limits, timeouts and shutdown are checked, and its
 * count and list of seen requests show what really went out. The Url tests at the end call plain
 * string functions and need no client.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Url.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackServer.h"

using engine::http::HttpClient;
using engine::http::HttpResponse;
using namespace std::chrono_literals;

namespace {

struct HttpClientTest : EngineTest {
    HttpClient& Client() { return HttpClient::Get(); }
    // Frames until `done` holds or `limit` of real time passed; the network needs real time.
    template <class F>
    bool FramesUntil(F done, std::chrono::milliseconds limit = 10s) {
        // A steady clock isn't moved by changes to the system time. Engine time would not do here,
        // because frames can be stepped far faster than a reply travels.
        const auto end = std::chrono::steady_clock::now() + limit;
        // The condition is tested first, so one that already holds returns true without a frame.
        // The limit is checked only between frames: it can't cut short a frame that blocks.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            // Leaves the processor to the threads that do the network work; without the pause the
            // loop would spin through frames.
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
};

TEST_F(HttpClientTest, TheAnswerArrivesInALaterFrameWithStatusAndBody) {
    LoopbackServer server;
    server.SetReply(200, "thanks");
    std::optional<HttpResponse> got;
    Client().Get(server.base() + "/x?a=1", [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got) << "never answered inside the call";
    // ASSERT rather than EXPECT, because the lines below read through the optional, which is empty
    // if no answer came.
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "thanks");
    ASSERT_EQ(server.count(), 1u);
    EXPECT_EQ(server.seen()[0].target, "/x?a=1");
}

struct Fault;
// GoogleTest finds this overload through the argument's namespace and prints the row's name.
// Without it a failing row would be shown as raw bytes.
void PrintTo(const Fault& f, std::ostream* os);

// One row of the fault table: how to set up the server or the address, then the outcome to expect.
// A zero, false or null leaves that part of the setup alone.
struct Fault {
    const char* name;
    int status;         // server reply status; 0: see below
    size_t bodySize;    // server reply body size (0: short)
    bool stopServer;    // the port refuses
    bool hold;          // the server never answers in time
    const char* host;   // instead of the server
    bool answered;      // the server answered (a status), as against a failure
    const char* words;  // in the failure text
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

// Joins the frame helpers of the fixture with GetParam, which TEST_P needs.
class HttpFaults : public HttpClientTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(HttpFaults, EachFaultEndsTheRequestWithOneAnswerAndTheFramesGoOn) {
    const Fault& f = GetParam();
    LoopbackServer server;
    if (f.status) server.SetReply(f.status, "broken");
    if (f.bodySize) server.SetBodySize(f.bodySize);
    if (f.hold) server.Hold(5s);
    // Taken before Stop, so the Refused row asks for the very port the server has just given up.
    const std::string base = f.host ? std::string(f.host) : server.base();
    if (f.stopServer) server.Stop();
    HttpClient::Options o;
    // Must stay well below the 5 s hold, or the Slow row would get its reply instead of running
    // into the limit, and below the 10 s that FramesUntil waits.
    o.totalTimeoutMs = 800;  // the built-in 15 s is too long for a test
    Client().SetOptions(o);
    int answers = 0;
    HttpResponse last;
    Client().Get(base + "/rt-revenue-api/?a=1", [&](const HttpResponse& r) {
        ++answers;
        last = r;
    });
    ASSERT_TRUE(FramesUntil([&] { return answers > 0; })) << f.name;
    // Gives a second callback the chance to show itself; the loop above stops at the first one.
    Frames(5);
    EXPECT_EQ(answers, 1);
    // A 500 is answered yet not ok, whereas a refused port is neither, so the two properties are
    // checked apart.
    EXPECT_FALSE(last.ok());
    EXPECT_EQ(last.answered(), f.answered) << last.failure;
    if (f.answered)
        EXPECT_EQ(last.status, f.status);
    else
        EXPECT_THAT(last.failure, ::testing::HasSubstr(f.words));
    // A failed request must give its slot back too, otherwise eight failures would block the
    // client for good.
    EXPECT_EQ(Client().inFlight(), 0u);
    server.Release();
}

// The Megabytes row sends 3,145,728 bytes, 48 times the 65536 allowed. The .invalid domain is
// reserved and never resolves, so NoSuchHost doesn't depend on the network it runs in. The lambda
// turns each row's name into part of the test's name, so names have to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Http, HttpFaults,
    ::testing::Values(Fault{"Refused", 0, 0, true, false, nullptr, false, "refused"},
                      Fault{"ServerError", 500, 0, false, false, nullptr, true, ""},
                      Fault{"Megabytes", 0, 3 * 1024 * 1024, false, false, nullptr, false, "longer than 65536 bytes"},
                      Fault{"Slow", 0, 0, false, true, nullptr, false, "time limit"},
                      Fault{"NoSuchHost", 0, 0, false, false, "http://no-such-host.invalid", false, "does not resolve"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, TheBuiltInLimitsAreTheDocumentedOnes) {
    // A fresh Options, not the client's current ones, so what earlier code set plays no part. The
    // queue test below relies on the 8 and the 64.
    const HttpClient::Options o;
    EXPECT_EQ(o.connectTimeoutMs, 5000);
    EXPECT_EQ(o.totalTimeoutMs, 15000);
    EXPECT_EQ(o.maxInFlight, 8u);
    EXPECT_EQ(o.maxQueued, 64u);
}

TEST_F(HttpClientTest, AtMostEightRunTheRestWaitAndAFullQueueDropsTheOldestWithAWarning) {
    LoopbackServer server;
    // Keeps the eight slots occupied while the loop fills the queue; a quick reply could free a
    // slot and shift the numbers.
    server.Hold(20s);
    std::vector<int> answered;
    // 75 requests: 0 to 7 start, 8 to 71 fill the 64 waiting places, and 72, 73 and 74 each push
    // out the oldest waiting one, which are 8, 9 and 10.
    for (int i = 0; i < 8 + 64 + 3; ++i)
        Client().Get(server.base() + "/r?i=" + std::to_string(i), [&answered, i](const HttpResponse& r) {
            if (r.ok()) answered.push_back(i);
        });
    EXPECT_EQ(Client().inFlight(), 8u);
    EXPECT_EQ(Client().queued(), 64u);
    int dropped = 0;
    for (const auto& l : engine::Log::Captured())
        dropped += l.level == engine::LogLevel::Warning && l.text.find("the oldest one, to") != std::string::npos;
    EXPECT_EQ(dropped, 3);
    // The search text can only match request 8: i ends at 74, so no longer number starts with an
    // 8.
    EXPECT_TRUE(engine::Log::Contains(server.base() + "/r?i=8", engine::LogLevel::Warning));
    ASSERT_TRUE(FramesUntil([&] { return server.count() >= 8; }));
    // Frames, real time, then frames again: a ninth request sent by mistake gets time to reach the
    // server before the count is taken.
    Frames(10);
    std::this_thread::sleep_for(50ms);
    Frames(10);
    EXPECT_EQ(server.count(), 8u) << "only eight at once";
    server.Release();
    // 75 sent less 3 dropped leaves 72. Only ok answers are collected, so a failure can't make up
    // the number.
    ASSERT_TRUE(FramesUntil([&] { return answered.size() == 72; }, 20s)) << answered.size();
    // The first eight, then the queue without the three oldest waiting ones (8, 9, 10).
    for (int i : answered) EXPECT_FALSE(i >= 8 && i <= 10) << i;
    EXPECT_EQ(Client().inFlight(), 0u);
    EXPECT_EQ(Client().queued(), 0u);
}

TEST_F(HttpClientTest, AServerThatNeverAnswersDoesNotHoldUpTheFrameLoop) {
    LoopbackServer server;
    server.Hold(30s);
    bool answered = false;
    Client().Get(server.base() + "/never", [&](const HttpResponse&) { answered = true; });
    // Waits until the request has arrived, so the frames counted below really run while the server
    // is holding it.
    ASSERT_TRUE(FramesUntil([&] { return server.count() == 1; }));
    // Every one of these frames returns while the server sits on the request: none waits for it.
    const long before = engine::Time::frameCount();
    Frames(600);
    EXPECT_EQ(engine::Time::frameCount() - before, 600);
    EXPECT_FALSE(answered);
    // Still under way: the frames neither ended the request nor lost it.
    EXPECT_EQ(Client().inFlight(), 1u);
    server.Release();
    EXPECT_TRUE(FramesUntil([&] { return answered; }));
}

TEST_F(HttpClientTest, HttpsRefusesAServerWhoseCertificateNobodyVouchesFor) {
    // The argument makes the server speak TLS. Its certificate is not known to the client here, so
    // the handshake fails before any HTTP request is written, which is why the count stays 0.
    LoopbackServer server(true);
    std::optional<HttpResponse> got;
    Client().Get(server.base() + "/x", [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->answered());
    EXPECT_THAT(got->failure, ::testing::HasSubstr("secure connection failed"));
    EXPECT_THAT(got->failure, ::testing::HasSubstr("certificate"));
    EXPECT_EQ(server.count(), 0u) << "nothing was sent to it";
}

TEST_F(HttpClientTest, HttpsChecksTheHostNameAgainstATrustedCertificate) {
    LoopbackServer server(true);
    server.SetReply(200, "secure");
    const std::string ca = ::testing::TempDir() + "/ts-loopback-ca.pem";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the client gets to read it.
    std::ofstream(ca) << server.certificatePem();
    HttpClient::Options o;
    // Trusting the server's own certificate takes away the failure of the test above, so the host
    // name is the only thing left to refuse.
    o.caFile = ca;
    Client().SetOptions(o);
    // Trusted and issued for 127.0.0.1: answered.
    std::optional<HttpResponse> trusted, otherName;
    Client().Get(server.base() + "/x", [&](const HttpResponse& r) { trusted = r; });
    ASSERT_TRUE(FramesUntil([&] { return trusted.has_value(); }));
    EXPECT_TRUE(trusted->ok()) << trusted->failure;
    EXPECT_EQ(trusted->body, "secure");
    // The same server under a name the certificate was not issued for: refused.
    Client().Get("https://localhost:" + std::to_string(server.port()) + "/x", [&](const HttpResponse& r) { otherName = r; });
    ASSERT_TRUE(FramesUntil([&] { return otherName.has_value(); }));
    EXPECT_FALSE(otherName->answered());
    EXPECT_THAT(otherName->failure, ::testing::HasSubstr("secure connection failed"));
    EXPECT_THAT(otherName->failure, ::testing::HasSubstr("matches target host name 'localhost'"));
    // Only the first request arrived; the one to localhost ended in the handshake.
    EXPECT_EQ(server.count(), 1u);
    std::remove(ca.c_str());
}

// The worker keeps its connections: requests one after another to a host that keeps the
// connection open travel on one connection, over TLS too (one handshake, one load of the
// certificates).
TEST_F(HttpClientTest, RequestsOneAfterAnotherReuseTheirConnection) {
    for (bool tls : {false, true}) {
        LoopbackServer server(tls, 10);
        const std::string ca = ::testing::TempDir() + "/ts-loopback-reuse.pem";
        if (tls) {
            std::ofstream(ca) << server.certificatePem();
            HttpClient::Options o;
            o.caFile = ca;
            Client().SetOptions(o);
        }
        // Each request waits for the previous answer. Requests that overlap could rightly open
        // connections of their own.
        for (int i = 0; i < 3; ++i) {
            std::optional<HttpResponse> got;
            Client().Get(server.base() + "/r?i=" + std::to_string(i), [&](const HttpResponse& r) { got = r; });
            ASSERT_TRUE(FramesUntil([&] { return got.has_value(); })) << tls;
            ASSERT_TRUE(got->ok()) << got->failure;
        }
        const auto seen = server.seen();
        ASSERT_EQ(seen.size(), 3u);
        // remotePort is the client's end of the connection. A new connection would normally come
        // from another port, so equal ports mean the first one was used again.
        EXPECT_EQ(seen[1].remotePort, seen[0].remotePort) << (tls ? "https" : "http");
        EXPECT_EQ(seen[2].remotePort, seen[0].remotePort) << (tls ? "https" : "http");
        // In the plain round there is no such file; remove then just returns an error, which is
        // ignored.
        std::remove(ca.c_str());
    }
}

// Offline (a replay): nothing goes out, nothing is answered, nothing waits.
TEST_F(HttpClientTest, OfflineNothingGoesOutAndNothingIsAnswered) {
    LoopbackServer server;
    Client().SetOffline(true);
    bool answered = false;
    Client().Get(server.base() + "/x", [&](const HttpResponse&) { answered = true; });
    // The request isn't parked for later either: it is in neither the running nor the waiting set.
    EXPECT_EQ(Client().inFlight() + Client().queued(), 0u);
    Frames(30);
    std::this_thread::sleep_for(50ms);
    Frames(30);
    EXPECT_FALSE(answered);
    EXPECT_EQ(server.count(), 0u);
    // True because nothing is pending, so quitting offline costs no waiting time.
    EXPECT_TRUE(Client().Drain(0.1));
}

// At quit the requests under way get their moment: Drain answers what arrives in time.
TEST_F(HttpClientTest, DrainAnswersWhatArrivesInTimeAndGivesUpOnTheRest) {
    LoopbackServer server;
    int answers = 0;
    // Ten is more than the eight that may run at once, so Drain also has to start those that wait.
    // Adding ok() counts 1 for a success and 0 for a failure.
    for (int i = 0; i < 10; ++i) Client().Get(server.base() + "/r", [&](const HttpResponse& r) { answers += r.ok(); });
    // No frame is stepped in this test: Drain itself runs the callbacks.
    EXPECT_TRUE(Client().Drain(5));
    EXPECT_EQ(answers, 10);
    server.Hold(3s);
    Client().Get(server.base() + "/held", [&](const HttpResponse&) { ++answers; });
    // 0.2 s is far less than the 3 s hold, so Drain gives up and returns false.
    EXPECT_FALSE(Client().Drain(0.2));
    EXPECT_EQ(answers, 10);
    // Giving up doesn't cancel: the request keeps its slot, and its callback, which would count
    // even a failure, has not run.
    EXPECT_EQ(Client().inFlight(), 1u);
    server.Release();
}

TEST_F(HttpClientTest, HttpsToAPlainServerFailsInsteadOfFallingBackToTheClear) {
    LoopbackServer server;
    std::optional<HttpResponse> got;
    Client().Get("https://127.0.0.1:" + std::to_string(server.port()) + "/x", [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->answered());
    // No request was read by the server, neither over TLS nor as a second try in plain HTTP.
    EXPECT_EQ(server.count(), 0u);
}

TEST_F(HttpClientTest, AnEngineThatEndsWithRequestsUnderWayAnswersNone) {
    LoopbackServer server;
    server.Hold(10s);
    int answers = 0;
    {
        // The block ends this engine while requests are open. server and answers are declared
        // outside it, because the callbacks refer to answers and must not outlive it.
        engine::Engine inner;
        for (int i = 0; i < 12; ++i) HttpClient::Get().Get(server.base() + "/r", [&](const HttpResponse&) { ++answers; });
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (server.count() < 8 && std::chrono::steady_clock::now() < end) {
            inner.Frame(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        // 12 requests: 8 hold the slots and 4 wait, so the engine ends with both kinds open.
        EXPECT_EQ(HttpClient::Get().inFlight(), 8u);
        EXPECT_EQ(HttpClient::Get().queued(), 4u);
    }
    // Replies are let go only after the engine is gone; the count below shows that a late one
    // finds no callback to run.
    server.Release();
    EXPECT_EQ(answers, 0);
}

TEST(Url, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
    using engine::http::PercentEncode;
    EXPECT_EQ(PercentEncode("House & Friends"), "House%20%26%20Friends");
    EXPECT_EQ(PercentEncode("a-b_c.d~e"), "a-b_c.d~e");
    // The plus has to be encoded, since many servers read a bare + in a query as a space.
    EXPECT_EQ(PercentEncode("1E+15"), "1E%2B15");
    EXPECT_EQ(PercentEncode("x=y?z/#%"), "x%3Dy%3Fz%2F%23%25");
    // One letter but two bytes in UTF-8, C3 and A9, and each byte is encoded on its own.
    EXPECT_EQ(PercentEncode("é"), "%C3%A9");
}

TEST(Url, APeersTextForTheLogIsPrintableAndBounded) {
    using engine::http::ForLog;
    // Bytes outside printable ASCII become \x and two hex digits. The backslash is escaped as
    // well, so text that merely spells \x0a can't pass for a real line break. The row with a nul
    // gives its length, 8, because a plain C string would end at the nul. In the last row 201
    // characters are cut to 200 and the full size is added.
    const std::pair<std::string, std::string> rows[] = {
        {"plain text 123", "plain text 123"},
        {"a\nb\rc\td", "a\\x0ab\\x0dc\\x09d"},
        {"\x1b[31m", "\\x1b[31m"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"back\\slash", "back\\x5cslash"},
        {"é", "\\xc3\\xa9"},
        {std::string(201, 'x'), std::string(200, 'x') + "… (201 bytes)"},
    };
    for (const auto& [in, out] : rows) EXPECT_EQ(ForLog(in), out);
}

TEST(Url, BaseAddressesAreCheckedForWhatTheReportNeeds) {
    using engine::http::CheckBaseUrl;
    // An empty result means accepted. Plain http passes only for this machine: localhost in either
    // case, addresses starting with 127, and [::1].
    for (const char* good :
         {"https://example.com", "http://127.0.0.1:8080", "https://[::1]:443", "https://rt.example.org", "http://localhost:8080",
          "http://[::1]:80", "http://127.1.2.3", "http://LOCALHOST", "https://sub.example-1.com:8443", "https://[2001:db8::1]"})
        EXPECT_EQ(CheckBaseUrl(good), "") << good;
    const std::pair<const char*, const char*> bad[] = {
        {"example.com", "http:// or https://"},
        {"ftp://example.com", "http:// or https://"},
        {"https://example.com/", "slash"},
        {"https://example.com/api", "path"},
        {"https://", "no host"},
        {"https://user:pw@example.com", "user name"},
        {"https://exa mple.com", "not allowed"},
        {"https://example.com:http", "port"},
        {"https://example.com:99999", "port"},
        {"https://example.com?x=1", "query"},
        // The identifier never crosses a network in the clear.
        {"http://example.com", "https://"},
        {"http://10.0.0.1:8080", "https://"},
        {"http://127.0.0.1.example.com", "https://"},
        {"http://localhost.example.com", "https://"},
        {"http://[::2]", "https://"},
        {"http://128.0.0.1", "https://"},
        {"https://example.com:", "empty port"},
        {"https://@example.com", "user name"},
        {"https://[::1", "IPv6"},
        {"https://example.com:0", "port"},
        {"https://exa!mple.com", "not allowed"},
        {"https://a..example.com", "empty part"},
        {"https://example.com#top", "fragment"},
        {"https://example.com:-1", "port"},
    };
    for (const auto& [url, words] : bad) EXPECT_THAT(CheckBaseUrl(url), ::testing::HasSubstr(words)) << url;
}

}  // namespace
