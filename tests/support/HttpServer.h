#pragma once
// A minimal HTTP server on 127.0.0.1 for tests: it answers each request with
// a set status and body, in turn (a redirect with a Location), and records
// what it was sent. A held
// server keeps its answers back until released, so a test can finish
// things while a request is still on its way.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hk::test {

struct ReceivedRequest {
    std::string method, path, contentType, body;
};

class HttpServer {
public:
    explicit HttpServer(std::string replyBody = "", int status = 200);
    ~HttpServer();

    uint16_t port() const { return port_; }
    std::string url(const std::string& path) const;

    // Replies without Content-Length: the body ends when the connection does.
    void withoutLength() { unknownLength_ = true; }
    void hold();
    void release();
    // The requests read so far (a copy: the server thread adds to them).
    std::vector<ReceivedRequest> received();
    // Waits up to a few seconds for the n-th request to have been read.
    bool waitForRequests(size_t n);

private:
    void serve();
    void answer(int client);

    std::string replyBody_;
    int status_;
    bool unknownLength_ = false;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex m_;
    std::condition_variable cv_;
    bool held_ = false;
    std::vector<ReceivedRequest> received_;
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on.
uint16_t closedPort();

}  // namespace hk::test
