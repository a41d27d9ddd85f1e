// Internet reachability: the routing tables, the probe's connection over
// loopback, and the engine keeping the platform's answer up to date.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Reachability.h"
#include "tests/support/Harness.h"

namespace {

using engine::Reachability;

// A listening socket on a free loopback port; closed, its port refuses.
struct Listener {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    std::string port;
    Listener() {
        // The zeroed address leaves the port at 0, so the system picks a free one. getsockname
        // then reads back which it was, in network byte order, hence ntohs.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), len), 0);
        // Nothing here ever calls accept: the system completes a connection to a listening socket
        // by itself, which is all the probe needs.
        EXPECT_EQ(listen(fd, 4), 0);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = std::to_string(ntohs(a.sin_port));
    }
    // May be called twice, by a test and then by the destructor. Setting fd to -1 keeps the second
    // call from closing a descriptor that has since been given to something else.
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    ~Listener() { close(); }
};

// Routing tables as files in a temporary folder. An empty string makes an empty file, while null
// makes none and leaves the option pointing at a path that does not exist.
struct RouteFiles {
    std::filesystem::path dir = hk::test::tempDir("routes");
    Reachability::Options options;
    RouteFiles(const char* v4, const char* v6) {
        options.ipv4Routes = dir / "route";
        options.ipv6Routes = dir / "ipv6_route";
        if (v4) std::ofstream(options.ipv4Routes) << v4;
        if (v6) std::ofstream(options.ipv6Routes) << v6;
    }
    ~RouteFiles() { std::filesystem::remove_all(dir); }
};

const char* kV4Header = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n";

TEST(Reachability, TheRoutingTablesMustHoldADefaultRoute) {
    const std::string v4Default = std::string(kV4Header) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string v4Local = std::string(kV4Header) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    // Differs from v4Default only in its flags, 0002 for 0003: the lowest bit, which marks a route
    // as up, is clear.
    const std::string v4Down = std::string(kV4Header) + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    const char* v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
        "00000400 00000001 00000000 00000003 wlan0\n";
    // All zeros with prefix length 00, like the default route above, but on the loopback device,
    // so it must not count.
    const char* v6OnlyLo =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
        "ffffffff 00000001 00000000 00200200 lo\n";
    struct Case {
        const char* v4;
        const char* v6;
        bool reachable;
    } cases[] = {
        {v4Default.c_str(), "", true},   {v4Local.c_str(), "", false}, {v4Down.c_str(), v6OnlyLo, false},
        {v4Local.c_str(), v6Default, true}, {nullptr, nullptr, true},  // nothing to tell by
    };
    // A default route in either table is enough: v4Local with v6Default is reachable, v4Local with
    // an empty IPv6 table is not.
    for (const Case& c : cases) {
        RouteFiles f(c.v4, c.v6);
        EXPECT_EQ(Reachability::hasDefaultRoute(f.options), c.reachable) << (c.v4 ? c.v4 : "-") << (c.v6 ? c.v6 : "-");
    }
}

TEST(Reachability, TheProbeMustConnect) {
    Listener open;
    EXPECT_TRUE(Reachability::connects("127.0.0.1", open.port, 2));
    // Listening first and closing after gives a port number that was free a moment ago, so the
    // connection is refused.
    Listener closed;
    closed.close();
    EXPECT_FALSE(Reachability::connects("127.0.0.1", closed.port, 2));
}

// The engine checks beside its frames and posts the answer; a frame never
// waits. Frames run until the answer changes, within a generous deadline.
TEST(Reachability, TheEngineKeepsThePlatformsAnswerUpToDate) {
    // The table holds a default route throughout, so only the probe's port decides the answer.
    const std::string v4 = std::string(kV4Header) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    RouteFiles f(v4.c_str(), "");
    Listener probe;
    Listener closed;
    closed.close();
    hk::test::Harness h;
    // Compares once more after the loop, so running out of time returns false instead of hanging
    // the test.
    auto until = [&](bool want) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (h.engine().platform().internetReachable != want && std::chrono::steady_clock::now() < deadline) h.frame();
        return h.engine().platform().internetReachable == want;
    };
    Reachability::Options o = f.options;
    o.host = "127.0.0.1";
    o.port = closed.port;
    o.recheckSeconds = 0;
    h.engine().checkReachability(o);
    // Waiting for false first means the later wait for true must see the answer change, not find
    // it already there.
    ASSERT_TRUE(until(false));
    EXPECT_TRUE(h.log.contains("The internet is not reachable."));
    o.port = probe.port;
    h.engine().checkReachability(o);
    ASSERT_TRUE(until(true));
    EXPECT_TRUE(h.log.contains("The internet is reachable."));
}

}  // namespace
