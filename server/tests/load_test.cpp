// Many clients at once: against one process, each number from 1 to N goes
// to exactly one of them, none is refused or reset, and the count survives
// a restart; against two processes on one database, the same; and a read
// of the count, however many share it, is never older than its request.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "server/tests/ClearClient.h"
#include "server/tests/ServiceProcess.h"
#include "server/tests/TestDatabase.h"

namespace {

using hks::test::ClearClient;
using hks::test::ServiceProcess;
using hks::test::TestDatabase;

// `clients` threads, each making `each` clears at the ports in turn; half
// of them keep one connection, half make one a clear as the game does.
// Returns every number answered; a request that fails fails the test.
std::vector<int64_t> clearAtOnce(const std::vector<int>& ports, const std::string& app, int clients, int each) {
    std::mutex m;
    std::vector<int64_t> numbers;
    std::vector<std::string> failures;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            std::vector<ClearClient> perPort;
            for (int p : ports) perPort.emplace_back(p, c % 2 == 1);
            std::vector<int64_t> mine;
            for (int i = 0; i < each; ++i) {
                auto got = perPort[size_t(c + i) % perPort.size()].clear(app);
                if (got.status != 200) {
                    std::lock_guard lock(m);
                    failures.push_back(std::to_string(got.status) + " " + got.error + got.body);
                    continue;
                }
                mine.push_back(got.number());
            }
            std::lock_guard lock(m);
            numbers.insert(numbers.end(), mine.begin(), mine.end());
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_TRUE(failures.empty()) << failures.size() << " failed, e.g. " << failures.front();
    return numbers;
}

void expectOneToN(std::vector<int64_t> numbers, int64_t n) {
    std::sort(numbers.begin(), numbers.end());
    ASSERT_EQ(numbers.size(), size_t(n));
    for (int64_t i = 0; i < n; ++i) ASSERT_EQ(numbers[size_t(i)], i + 1) << "a number missing or given twice";
}

TEST(Load, ManyClientsGetEachNumberOnceAndTheCountSurvivesARestart) {
    TestDatabase t;
    const std::string app = "load07";
    // All from one address, half of them a new connection a clear: room
    // for the connections still closing beside the new ones.
    const int clients = 256, each = 8;
    {
        ServiceProcess service({"--db", t.db(), "--app", app, "--threads", "4", "--max-connections-per-client", "1024"});
        expectOneToN(clearAtOnce({service.port()}, app, clients, each), clients * each);
        EXPECT_EQ(service.stop(), 0) << service.output();
    }
    ServiceProcess again({"--db", t.db(), "--app", app});
    EXPECT_EQ(ClearClient(again.port()).clear(app, 0).body, std::to_string(clients * each));
}

TEST(Load, TwoProcessesOnOneDatabaseGiveEachNumberOnce) {
    TestDatabase t;
    const std::string app = "pair07";
    ServiceProcess a({"--db", t.db(), "--app", app, "--threads", "2", "--max-connections-per-client", "1024"});
    ServiceProcess b({"--db", t.db(), "--app", app, "--threads", "2", "--max-connections-per-client", "1024"});
    const int clients = 128, each = 8;
    expectOneToN(clearAtOnce({a.port(), b.port()}, app, clients, each), clients * each);
    for (int port : {a.port(), b.port()}) EXPECT_EQ(ClearClient(port).clear(app, 0).body, std::to_string(clients * each));
    EXPECT_EQ(a.stop(), 0) << a.output();
    EXPECT_EQ(b.stop(), 0) << b.output();
}

// Readers share reads of the store: each client clears on one process and
// then reads on the other (and on the same) while the rest do the same,
// and no read may miss a number answered before it was asked.
TEST(Load, AReadUnderLoadSeesEveryNumberAnsweredBeforeIt) {
    TestDatabase t;
    const std::string app = "read07";
    ServiceProcess a({"--db", t.db(), "--app", app, "--threads", "2", "--max-connections-per-client", "1024"});
    ServiceProcess b({"--db", t.db(), "--app", app, "--threads", "2", "--max-connections-per-client", "1024"});
    const int clients = 64, rounds = 20;
    std::mutex m;
    std::vector<std::string> faults;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            ClearClient clearer(c % 2 ? a.port() : b.port(), true);
            ClearClient there(c % 2 ? b.port() : a.port(), true), here(c % 2 ? a.port() : b.port(), true);
            for (int i = 0; i < rounds; ++i) {
                auto cleared = clearer.clear(app);
                auto farRead = there.clear(app, 0), nearRead = here.clear(app, 0);
                std::string fault;
                if (cleared.status != 200 || farRead.status != 200 || nearRead.status != 200)
                    fault = "a request failed: " + cleared.error + farRead.error + nearRead.error;
                else if (farRead.number() < cleared.number() || nearRead.number() < farRead.number())
                    fault = "cleared " + cleared.body + ", then read " + farRead.body + " and " + nearRead.body;
                if (!fault.empty()) {
                    std::lock_guard lock(m);
                    faults.push_back(fault);
                    return;
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_TRUE(faults.empty()) << faults.size() << " clients saw an old count, e.g. " << faults.front();
    EXPECT_EQ(a.stop(), 0) << a.output();
    EXPECT_EQ(b.stop(), 0) << b.output();
}

}  // namespace
