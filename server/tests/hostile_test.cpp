// Clients as an attacker would write them, against a running service: each
// refused with the right status, its connection closed, nothing counted,
// and the service's memory bounded; slow clients, floods of connections and
// idle ones do not keep real players waiting; a stop with slow clients
// still ends in time.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "server/tests/ClearClient.h"
#include "server/tests/RawConnection.h"
#include "server/tests/ServiceProcess.h"
#include "server/tests/TestDatabase.h"

namespace {

using hks::test::ClearClient;
using hks::test::clearForm;
using hks::test::RawConnection;
using hks::test::ServiceProcess;
using hks::test::TestDatabase;
using Clock = std::chrono::steady_clock;

// The service's memory bound; under AddressSanitizer (its shadow memory and
// quarantine) a process takes several times as much, so that build only
// checks it stays bounded at all.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kMostResident = 256u << 20;
#else
constexpr size_t kMostResident = 64u << 20;
#endif

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A whole clear, as a request of its own; `extra` adds header lines.
std::string clearRequest(const std::string& app, const std::string& extra = "") {
    std::string body = clearForm(app, 1);
    return "POST /getclearno.php HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n" + extra +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A head up to its header fields, for a clear's form.
std::string clearHead(const std::string& fields) {
    return "POST /getclearno.php HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n" + fields;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

int64_t stored(int port, const std::string& app) { return ClearClient(port).clear(app, 0).number(); }

// A client's latency for one clear, in seconds (or a failure).
double timedClear(int port, const std::string& app) {
    auto start = Clock::now();
    auto got = ClearClient(port).clear(app);
    EXPECT_EQ(got.status, 200) << got.error;
    return secondsSince(start);
}

TEST(Hostile, RefusedRequestsCloseTheirConnectionAndCountNothing) {
    TestDatabase t;
    const std::string app = "hostile07";
    ServiceProcess service({"--db", t.db(), "--app", app});
    const std::string clear = clearRequest(app);
    const std::string body = clearForm(app, 1);
    const std::string len = "Content-Length: " + std::to_string(body.size()) + "\r\n";

    struct Row {
        const char* what;
        std::vector<std::string> segments;  // sent apart, a little time between them
        std::string status;                 // the first answer's status line
        size_t answers;                     // how many answers come
        int counted;
    };
    std::string manyHeaders = clearHead("");
    for (int i = 0; i < 10000; ++i) manyHeaders += "X-Pad-" + std::to_string(i) + ": v\r\n";
    manyHeaders += len + "\r\n" + body;
    std::string endless = clearHead("");
    while (endless.size() < (8u << 20)) endless += "X-Endless: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n";
    const Row rows[] = {
        {"a clear, as a control", {clearRequest(app, "Connection: close\r\n")}, "HTTP/1.1 200", 1, 1},
        {"a chunked clear", {clearHead("Connection: close\r\nTransfer-Encoding: chunked\r\n\r\n") + "10\r\n" + body.substr(0, 16) + "\r\n" +
                             [&] { char n[8]; std::snprintf(n, sizeof n, "%zx", body.size() - 16); return std::string(n); }() +
                             "\r\n" + body.substr(16) + "\r\n0\r\n\r\n"},
         "HTTP/1.1 200", 1, 1},
        {"a raw line feed in the body, sent with the head", {clearHead("Connection: close\r\nContent-Length: " + std::to_string(body.size() + 9) +
                                                                 "\r\n\r\n") + body + "&note=a\nb"},
         "HTTP/1.1 200", 1, 1},
        {"a pipelined pair in one segment", {clear + clearRequest(app, "Connection: close\r\n")}, "HTTP/1.1 200", 2, 2},
        {"endless headers", {endless}, "HTTP/1.1 431", 1, 0},
        {"10,000 headers", {manyHeaders}, "HTTP/1.1 431", 1, 0},
        {"Content-Length and Transfer-Encoding, the rest later",
         {clearHead("Content-Length: " + std::to_string(5 + clear.size()) + "\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"),
          clear},
         "HTTP/1.1 400", 1, 0},
        {"Transfer-Encoding gzip, a request as its body", {clearHead("Transfer-Encoding: gzip\r\n\r\n") + clear},
         "HTTP/1.1 501", 1, 0},
        {"Transfer-Encoding identity beside Content-Length", {clearHead("Transfer-Encoding: identity\r\n" + len + "\r\n") + body},
         "HTTP/1.1 501", 1, 0},
        {"Transfer-Encoding chunked twice", {clearHead("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n")},
         "HTTP/1.1 400", 1, 0},
        {"Content-Length twice", {clearHead(len + len + "\r\n") + body}, "HTTP/1.1 400", 1, 0},
        {"Content-Length as a list", {clearHead("Content-Length: " + std::to_string(body.size()) + ", " +
                                                std::to_string(body.size()) + "\r\n\r\n") + body},
         "HTTP/1.1 400", 1, 0},
        {"a folded header", {clearHead("X-Folded: a\r\n b\r\n" + len + "\r\n") + body}, "HTTP/1.1 400", 1, 0},
        {"NUL in a header value", {clearHead(std::string("X-Nul: a\0b\r\n", 12) + len + "\r\n") + body}, "HTTP/1.1 400", 1, 0},
        {"whitespace before a colon", {clearHead("Content-Length : " + std::to_string(body.size()) + "\r\n\r\n") + body},
         "HTTP/1.1 400", 1, 0},
        {"bare line feeds", {"POST /getclearno.php HTTP/1.1\nHost: x\nContent-Type: application/x-www-form-urlencoded\n" +
                             std::string("Content-Length: ") + std::to_string(body.size()) + "\n\n" + body},
         "HTTP/1.1 400", 1, 0},
        {"no Host", {"POST /getclearno.php HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" + len + "\r\n" + body},
         "HTTP/1.1 400", 1, 0},
        {"a body over the limit, a request in it later", {clearHead("Content-Length: 100000\r\n\r\n"), clear},
         "HTTP/1.1 413", 1, 0},
        {"a chunk over the limit", {clearHead("Transfer-Encoding: chunked\r\n\r\n2000\r\n") + std::string(0x2000, 'x')},
         "HTTP/1.1 413", 1, 0},
        {"a request line too long", {"GET /" + std::string(20000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n"}, "HTTP/1.1 414", 1, 0},
        {"HTTP/2.0 in the request line", {"POST /getclearno.php HTTP/2.0\r\nHost: x\r\n\r\n"}, "HTTP/1.1 505", 1, 0},
        {"an expectation not met", {clearHead("Expect: teapot\r\n" + len + "\r\n") + body}, "HTTP/1.1 417", 1, 0},
        {"a bad request, then a good one in the same segment", {"GET / HTTP/1.1 x\r\nHost: x\r\n\r\n" + clear},
         "HTTP/1.1 400", 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int64_t before = stored(service.port(), app);
        RawConnection c(service.port());
        // The sender may find the connection gone half-way: that is the point.
        std::thread sender([&] {
            for (size_t i = 0; i < row.segments.size(); ++i) {
                if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(150));
                if (!c.trySend(row.segments[i])) break;
            }
        });
        bool closed = c.waitClosed(10);
        sender.join();
        EXPECT_TRUE(closed) << "the connection stayed open";
        EXPECT_EQ(c.received().substr(0, row.status.size()), row.status) << c.received().substr(0, 200);
        EXPECT_EQ(count(c.received(), "HTTP/1.1 "), row.answers) << c.received().substr(0, 400);
        if (row.answers == 1 && row.status != "HTTP/1.1 200") {
            EXPECT_NE(c.received().find("Connection: close\r\n"), std::string::npos);
        }
        EXPECT_EQ(stored(service.port(), app), before + row.counted);
    }
    EXPECT_LE(service.residentBytes(), kMostResident);
    EXPECT_EQ(service.stop(), 0) << service.output();
}

// Clients that send a byte now and then, in the head or in the body, each
// hold a connection only until its deadline for the whole head or body:
// the bytes do not extend it. Meanwhile a real player is answered at once.
TEST(Hostile, SlowClientsDoNotStarveAPlayer) {
    TestDatabase t;
    const std::string app = "slowdrip07";
    ServiceProcess service({"--db", t.db(), "--app", app, "--read-timeout", "1.5", "--max-connections-per-client", "400"});
    std::vector<std::unique_ptr<RawConnection>> heads, bodies;
    for (int i = 0; i < 300; ++i) heads.push_back(std::make_unique<RawConnection>(service.port(), "127.0.0.2"));
    const std::string body = clearForm(app, 1);
    for (int i = 0; i < 20; ++i) {
        bodies.push_back(std::make_unique<RawConnection>(service.port(), "127.0.0.3"));
        bodies.back()->send(clearHead("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n"));
    }
    const std::string head = clearHead("X-Drip: " + std::string(200, 'd') + "\r\n");
    auto start = Clock::now();
    double slowest = 0;
    int answered = 0;
    // About 3 s of drip, a byte from each every 100 ms: twice the deadline.
    for (size_t step = 0; secondsSince(start) < 3; ++step) {
        for (auto& c : heads) c->trySend(head.substr(step % head.size(), 1));
        for (auto& c : bodies) c->trySend(body.substr(step % body.size(), 1));
        if (step % 5 == 0) {
            slowest = std::max(slowest, timedClear(service.port(), app));
            ++answered;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_LT(slowest, 1.0) << "a player waited";
    size_t timedOut = 0;
    for (auto* group : {&heads, &bodies})
        for (auto& c : *group) {
            EXPECT_TRUE(c->waitClosed(0.5)) << "a slow client still held its connection";
            timedOut += c->received().rfind("HTTP/1.1 408", 0) == 0;
        }
    EXPECT_EQ(timedOut, heads.size() + bodies.size());
    EXPECT_EQ(stored(service.port(), app), answered);
    EXPECT_LE(service.residentBytes(), kMostResident);
}

// Past the limit from one address, and past the limit in all, a new
// connection is refused at once; other addresses are still served until
// the total is reached.
TEST(Hostile, ConnectionFloodsAreRefusedAtTheDoor) {
    TestDatabase t;
    const std::string app = "flood07";
    ServiceProcess service({"--db", t.db(), "--app", app, "--max-connections", "40", "--max-connections-per-client",
                            "10", "--read-timeout", "30"});
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 10; ++i) held.push_back(std::make_unique<RawConnection>(service.port(), "127.0.0.2"));
    RawConnection extra(service.port(), "127.0.0.2");
    auto start = Clock::now();
    EXPECT_TRUE(extra.waitClosed(5));
    EXPECT_LT(secondsSince(start), 1.0);
    EXPECT_EQ(extra.received().substr(0, 12), "HTTP/1.1 429") << extra.received();
    int64_t before = stored(service.port(), app);
    EXPECT_EQ(ClearClient(service.port()).clear(app).status, 200);
    // The player's connections close; once the service has seen that, 30
    // more fill it to the total.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int i = 0; i < 30; ++i) held.push_back(std::make_unique<RawConnection>(service.port(), "127.0.0." + std::to_string(10 + i / 10)));
    // The accept of the last may still be on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    RawConnection over(service.port(), "127.0.0.20");
    start = Clock::now();
    EXPECT_TRUE(over.waitClosed(5));
    EXPECT_LT(secondsSince(start), 1.0);
    EXPECT_EQ(over.received().substr(0, 12), "HTTP/1.1 503") << over.received();
    for (auto& c : held) EXPECT_FALSE(c->waitClosed(0.01)) << "a connection within the limits was refused";
    held.clear();
    // Their closes are seen within a sweep or two; then there is room again.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ClearClient(service.port()).clear(app).status, 200);
    EXPECT_EQ(stored(service.port(), app), before + 2);
}

// Behind a trusted proxy every player has its address: its connections are
// not held to the per-client limit, and its X-Forwarded-For names the
// client in the access log; from anyone else that header is only a claim.
TEST(Hostile, ATrustedProxySpeaksForManyClients) {
    TestDatabase t;
    const std::string app = "proxied07";
    auto log = t.folder() / "access.log";
    ServiceProcess service({"--db", t.db(), "--app", app, "--trusted-proxy", "127.0.0.0/30", "--max-connections-per-client",
                            "2", "--read-timeout", "30", "--access-log", log.string()});
    std::vector<std::unique_ptr<RawConnection>> proxied;
    for (int i = 0; i < 6; ++i) proxied.push_back(std::make_unique<RawConnection>(service.port(), "127.0.0.2"));
    proxied.back()->send(clearRequest(app, "Connection: close\r\nX-Forwarded-For: 203.0.113.5, 198.51.100.7\r\n"));
    EXPECT_TRUE(proxied.back()->waitClosed(5));
    EXPECT_EQ(proxied.back()->received().substr(0, 12), "HTTP/1.1 200") << proxied.back()->received();

    std::vector<std::unique_ptr<RawConnection>> direct;
    for (int i = 0; i < 2; ++i) direct.push_back(std::make_unique<RawConnection>(service.port(), "127.0.0.9"));
    direct.back()->send(clearRequest(app, "Connection: close\r\nX-Forwarded-For: 198.51.100.8\r\n"));
    EXPECT_TRUE(direct.back()->waitClosed(5));
    EXPECT_EQ(direct.back()->received().substr(0, 12), "HTTP/1.1 200") << direct.back()->received();
    RawConnection third(service.port(), "127.0.0.9");
    EXPECT_TRUE(third.waitClosed(5));
    EXPECT_EQ(third.received().substr(0, 12), "HTTP/1.1 429") << third.received();
    EXPECT_EQ(service.stop(), 0) << service.output();

    std::ifstream in(log);
    std::string viaProxy, claimed;
    ASSERT_TRUE(std::getline(in, viaProxy));
    ASSERT_TRUE(std::getline(in, claimed));
    EXPECT_NE(viaProxy.find("\"remote\":\"127.0.0.2\",\"client\":\"198.51.100.7\""), std::string::npos) << viaProxy;
    EXPECT_NE(claimed.find("\"remote\":\"127.0.0.9\",\"forwarded_for\":\"198.51.100.8\""), std::string::npos) << claimed;
}

// SIGTERM while slow clients hold their connections (their own deadline
// far off): the service stops within the drain time-out, cleanly.
TEST(Hostile, AStopWithSlowClientsEndsWithinTheDrainTimeOut) {
    TestDatabase t;
    const std::string app = "stopslow07";
    ServiceProcess service({"--db", t.db(), "--app", app, "--read-timeout", "60", "--drain-timeout", "1"});
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<RawConnection>(service.port(), "127.0.0.2"));
        slow.back()->send("POST /getclearno.php HTTP/1.1\r\nHost: x\r\nX-Slow: ");
    }
    EXPECT_EQ(ClearClient(service.port()).clear(app).body, "1");
    auto start = Clock::now();
    EXPECT_EQ(service.stop(), 0) << service.output();
    EXPECT_LT(secondsSince(start), 3.0);
    for (auto& c : slow) EXPECT_TRUE(c->waitClosed(1));
    ServiceProcess again({"--db", t.db(), "--app", app});
    EXPECT_EQ(stored(again.port(), app), 1);
}

// 10,000 connections open and silent fit in the memory bound, and a real
// player is answered meanwhile.
TEST(Hostile, TenThousandIdleConnectionsFitInBoundedMemory) {
    const int idle = 10000;
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    rlim_t want = idle + 500;
    if (limit.rlim_cur < want) {
        rlimit raised{std::min(limit.rlim_max, rlim_t(idle * 2)), limit.rlim_max};
        ::setrlimit(RLIMIT_NOFILE, &raised);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur < want)
        GTEST_SKIP() << "the open-file limit (" << limit.rlim_cur << ", at most " << limit.rlim_max
                     << ") is below the " << want << " files this needs";
    TestDatabase t;
    const std::string app = "idle07";
    ServiceProcess service({"--db", t.db(), "--app", app, "--read-timeout", "60", "--max-connections", "20000",
                            "--max-connections-per-client", "20000"});
    const size_t before = service.openSockets();
    std::vector<std::unique_ptr<RawConnection>> open;
    open.reserve(idle);
    for (int i = 0; i < idle; ++i)
        open.push_back(std::make_unique<RawConnection>(service.port(), "127.0.1." + std::to_string(1 + i % 200)));
    auto start = Clock::now();
    // Every idle connection accepted (a loaded machine may drop a SYN and retry it seconds later).
    const size_t wanted = before + idle;
    while (service.openSockets() < wanted && secondsSince(start) < 60)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GE(service.openSockets(), wanted) << "not all connections were accepted";
    EXPECT_LE(service.residentBytes(), kMostResident) << service.residentBytes() / 1024 << " KiB";
    EXPECT_LT(timedClear(service.port(), app), 1.0);
    open.clear();
    EXPECT_EQ(service.stop(), 0) << service.output();
}

}  // namespace
