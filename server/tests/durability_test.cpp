// What a deployment meets: the process killed under load, a stop while a
// request is half-way, and clients that send half a request and wait.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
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

TEST(Durability, KilledUnderLoadEveryAnsweredNumberIsStoredAndNoneRepeats) {
    TestDatabase t;
    const std::string app = "killed07";
    const int clients = 32;
    std::mutex m;
    std::vector<int64_t> answered;
    {
        ServiceProcess service({"--db", t.db(), "--app", app});
        std::atomic<int> count{0};
        std::atomic<bool> killed{false};
        std::atomic<int> running{clients};
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&, c] {
                struct Done {
                    std::atomic<int>& n;
                    ~Done() { --n; }
                } done{running};
                ClearClient client(service.port(), c % 2 == 0);
                while (!killed) {
                    auto got = client.clear(app);
                    if (got.status != 200) break;  // the process has gone
                    std::lock_guard lock(m);
                    answered.push_back(got.number());
                    ++count;
                }
            });
        }
        while (count < 400 && running > 0) std::this_thread::yield();
        ASSERT_GE(count, 400) << "the clients failed before the kill:\n" << service.output();
        service.kill();
        killed = true;
        for (auto& th : threads) th.join();
    }
    ServiceProcess again({"--db", t.db(), "--app", app});
    ClearClient client(again.port());
    int64_t stored = client.clear(app, 0).number();
    std::set<int64_t> unique(answered.begin(), answered.end());
    EXPECT_EQ(unique.size(), answered.size()) << "a number was given twice";
    EXPECT_LE(*unique.rbegin(), stored) << "a number answered was lost";
    // Counted but never answered: at most the requests in flight at the kill.
    EXPECT_LE(stored - int64_t(answered.size()), clients);
    EXPECT_EQ(client.clear(app).number(), stored + 1);
}

// The request's headers are in, then SIGTERM: the service stops listening,
// yet answers the request once its body comes, and exits cleanly.
TEST(Durability, StopAnswersTheRequestInFlight) {
    TestDatabase t;
    const std::string app = "drain07";
    {
        ServiceProcess service({"--db", t.db(), "--app", app});
        RawConnection c(service.port());
        std::string body = clearForm(app, 1);
        c.send("POST /getclearno.php HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n");
        ASSERT_TRUE(c.readUntil("100 Continue\r\n\r\n")) << c.received();
        service.terminate();
        while (RawConnection::listening(service.port())) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        c.send(body);
        ASSERT_TRUE(c.readUntil("\r\n\r\n1")) << c.received();
        EXPECT_EQ(c.received().find("HTTP/1.1 200"), c.received().find("\r\n\r\n") + 4) << c.received();
        EXPECT_EQ(service.stop(), 0) << service.output();
    }
    ServiceProcess again({"--db", t.db(), "--app", app});
    EXPECT_EQ(ClearClient(again.port()).clear(app, 0).body, "1");
}

// Half-sent requests hold a worker only until the read time-out (and the
// idle wait that follows the 400): the next client is served, and the
// half-sent ones are closed without a count.
TEST(Durability, HalfSentRequestsDoNotHoldTheService) {
    TestDatabase t;
    const std::string app = "slow07";
    ServiceProcess service({"--db", t.db(), "--app", app, "--threads", "2", "--read-timeout", "0.5",
                            "--keep-alive-timeout", "1"});
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 4; ++i) {
        slow.push_back(std::make_unique<RawConnection>(service.port()));
        slow.back()->send("POST /getclearno.php HTTP/1.1\r\nHost: x\r\nContent-Length: 40\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\n\r\napp=" + app);
    }
    ClearClient client(service.port());
    auto got = client.clear(app);
    EXPECT_EQ(got.status, 200) << got.error;
    EXPECT_EQ(got.body, "1");
    for (auto& c : slow) EXPECT_TRUE(c->waitClosed()) << c->received();
    EXPECT_EQ(client.clear(app, 0).body, "1");
}

}  // namespace
