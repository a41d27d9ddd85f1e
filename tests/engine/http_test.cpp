// HTTP form requests against a small server on 127.0.0.1: the form as sent,
// the completion on the main thread, failures, and cancelling.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Http.h"
#include "tests/support/Harness.h"
#include "tests/support/HttpServer.h"

namespace {

using namespace std::chrono_literals;

// Runs frames until `done` holds or a few seconds of real time have passed.
template <class F>
bool runUntil(engine::Engine& e, F done) {
    // Steady clock, so a change of the system time can neither stretch nor cut the limit, which
    // only keeps a request that never finishes from hanging the test.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // The condition is tested before the deadline and before any frame, so one that already holds
    // returns true without running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Completions are delivered inside a frame, so waiting without running frames would never
        // see the request done.
        e.frame();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// The form most tests here send. The order of the add calls matters: the first test compares the
// encoded body as one string, app, then process, then update.
engine::Form clearNumberForm() {
    engine::Form f;
    f.add("app", "cellar07");
    f.add("process", "out_num");
    f.add("update", "1");
    return f;
}

TEST(Http, PostsTheFormInOrderAndCompletesOnTheMainThread) {
    hk::test::Harness h;
    hk::test::HttpServer server("57");
    // Both are captured by reference and declared before the request, so they outlive it and its
    // callback.
    int completions = 0;
    std::thread::id ranOn;
    auto request = engine::HttpRequest::post(h.engine(), server.url("/getclearno.php"), clearNumberForm(),
                                             [&](engine::HttpRequest&) {
                                                 ++completions;
                                                 ranOn = std::this_thread::get_id();
                                             });
    // Nothing arrives outside a frame, however fast the server is.
    ASSERT_TRUE(server.waitForRequests(1));
    // The server has the request by now; the pause gives its reply time to come back. As no frame
    // has run, the request must still not count as done.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(completions, 0);

    ASSERT_TRUE(runUntil(h.engine(), [&] { return request->isDone(); }));
    EXPECT_EQ(completions, 1);
    // runUntil calls frame() on this thread, so a callback run on the request's own worker would
    // leave a different id here.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "57");
    auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/getclearno.php");
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(got[0].body, "app=cellar07&process=out_num&update=1");
    // More frames after the completion, to show that it is not delivered a second time.
    h.run(0.1);
    EXPECT_EQ(completions, 1);
}

TEST(Http, FormValuesAreUrlEncoded) {
    // Encoding works on UTF-8 bytes, so the one character 番 becomes three escapes, and a space
    // becomes %20 rather than a plus sign.
    struct Case {
        const char* value;
        const char* encoded;
    } cases[] = {
        {"plain-text_1.0~", "v=plain-text_1.0~"},
        {"a b*", "v=a%20b%2A"},
        {"x&y=z", "v=x%26y%3Dz"},
        {"100%+", "v=100%25%2B"},
        {"番", "v=%E7%95%AA"},
    };
    for (auto& c : cases) {
        engine::Form f;
        f.add("v", c.value);
        EXPECT_EQ(f.encoded(), c.encoded) << c.value;
    }
}

TEST(Http, FailuresCompleteWithAnErrorText) {
    hk::test::Harness h;
    hk::test::HttpServer broken("oops", 500);
    // Four ways to fail: a port nobody listens on, an error status that comes with a body, a
    // scheme other than HTTP, and an empty address. Each must still complete, or runUntil times
    // out.
    for (std::string url : {"http://127.0.0.1:" + std::to_string(hk::test::closedPort()) + "/getclearno.php",
                            broken.url("/getclearno.php"), std::string("file:///etc/hostname"), std::string()}) {
        auto request = engine::HttpRequest::post(h.engine(), url, clearNumberForm());
        ASSERT_TRUE(runUntil(h.engine(), [&] { return request->isDone(); })) << url;
        EXPECT_NE(request->error(), "") << url;
    }
}

// A reply is bounded whether or not it says its length; a redirect is not
// followed and its body is no answer.
TEST(Http, ALongReplyOrARedirectFailsTheRequest) {
    hk::test::Harness h;
    // 1 << 20 is 1048576 bytes, sixteen times the limit of 65536.
    std::string longBody(1 << 20, '7');
    hk::test::HttpServer sized(longBody), streamed(longBody), moved("42", 302);
    streamed.withoutLength();
    struct Case {
        hk::test::HttpServer& server;
        const char* error;
    } cases[] = {{sized, "longer than 65536 bytes"}, {streamed, "longer than 65536 bytes"}, {moved, "HTTP status 302"}};
    for (auto& c : cases) {
        auto request = engine::HttpRequest::post(h.engine(), c.server.url("/getclearno.php"), clearNumberForm());
        ASSERT_TRUE(runUntil(h.engine(), [&] { return request->isDone(); })) << c.error;
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        // What was read before the failure is not handed out as a shortened answer.
        EXPECT_TRUE(request->text().empty()) << c.error;
        // A failed request is not tried again: a second attempt would raise this server's count.
        EXPECT_EQ(c.server.received().size(), 1u) << c.error;
    }
    // Within the bound, all of it.
    hk::test::HttpServer fits(std::string(64 << 10, '7'));
    auto request = engine::HttpRequest::post(h.engine(), fits.url("/getclearno.php"), clearNumberForm());
    ASSERT_TRUE(runUntil(h.engine(), [&] { return request->isDone(); }));
    EXPECT_EQ(request->error(), "");
    // 64 << 10 is 65536, exactly the limit, so the bound is inclusive.
    EXPECT_EQ(request->text().size(), size_t(64 << 10));
}

TEST(Http, DisposingARunningRequestCancelsItAndDropsItsCompletion) {
    hk::test::Harness h;
    hk::test::HttpServer server("57");
    // Set before the request is posted, so that the reply is held back and the request is still
    // running when it is disposed of.
    server.hold();
    int completions = 0;
    auto request = engine::HttpRequest::post(h.engine(), server.url("/getclearno.php"), clearNumberForm(),
                                             [&](engine::HttpRequest&) { ++completions; });
    ASSERT_TRUE(server.waitForRequests(1));
    auto began = std::chrono::steady_clock::now();
    request.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - began, 500ms);  // no wait for the server
    // Now the reply may go out. The pause and the frames after it give a late completion every
    // chance to show up before the count is checked.
    server.release();
    std::this_thread::sleep_for(50ms);
    h.run(0.2);
    EXPECT_EQ(completions, 0);
}

TEST(Http, ACompletionAlreadyPostedIsDroppedWhenTheRequestGoesFirst) {
    hk::test::Harness h;
    hk::test::HttpServer server("57");
    int completions = 0;
    auto request = engine::HttpRequest::post(h.engine(), server.url("/getclearno.php"), clearNumberForm(),
                                             [&](engine::HttpRequest&) { ++completions; });
    // Finished on the worker, its completion waiting for the next frame.
    ASSERT_TRUE(server.waitForRequests(1));
    std::this_thread::sleep_for(200ms);
    // No frame has run since the post, so the request goes before its completion could be
    // delivered; the frames that follow must skip it.
    request.reset();
    h.run(0.1);
    EXPECT_EQ(completions, 0);
}

}  // namespace
