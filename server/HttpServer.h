#pragma once
// The service's HTTP/1.1 layer, event-driven: a few threads, each running an
// event loop over its share of the connections, so that a connection costs
// a socket and a small record, not a thread. Every connection is bounded:
// the head's size and field count, the body's size, a deadline for the
// whole head and for the whole body, an idle deadline between requests, and
// a number of connections in all and from each client. A request that
// breaks a rule is refused and its connection closed. Pipelined requests
// are served one at a time, in order.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "server/ConnectionLimits.h"
#include "server/RequestHeadCheck.h"
#include "server/ServiceConfig.h"
#include "server/TrustedProxies.h"

namespace hks {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;

class HttpConnection;

class HttpServer {
public:
    // Sends the answer to the request being handled; call it once, from any thread.
    using Reply = std::function<void(HttpResponse)>;
    // A whole request, on its connection's thread; `peer` is the address it came from.
    using Handler = std::function<void(const HttpRequest&, const boost::asio::ip::address& peer, Reply)>;
    // The answer to a request that the layer refuses (400, 408, 413, 414,
    // 431, 501, 505): `head` is what was read of it, null when nothing was.
    using Refusal = std::function<HttpResponse(int status, const std::string& why, const HttpRequest* head,
                                               const boost::asio::ip::address& peer)>;

    HttpServer(const ServiceConfig& config, Handler handler, Refusal refusal);
    ~HttpServer();

    // Binds the configured host and port (port 0: a free one) and listens
    // with the configured backlog. Returns the port bound, or -1 with why in `error`.
    int bind(std::string& error);
    // Serves until stop() and the drain that follows are over.
    void run();
    // From any thread: stops accepting, lets the requests in flight finish
    // for at most the drain time-out, then closes what is left.
    void stop();

    // From a handler, on its connection's thread: runs `call` on that
    // thread once the events at hand are handled. Elsewhere, at once.
    static void later(std::function<void()> call);

    // The most connections served at once: the setting, unless the file
    // limit allows fewer (then this says so on standard error at start).
    int maxConnections() const { return limits_.total(); }

    const ServiceConfig& config() const { return config_; }
    const HeadLimits& headLimits() const { return headLimits_; }
    const TrustedProxies& proxies() const { return proxies_; }
    const Handler& handler() const { return handler_; }
    const Refusal& refusal() const { return refusal_; }
    bool draining() const { return draining_.load(); }

private:
    friend class HttpConnection;

    // One thread's event loop and the connections it serves.
    struct Loop {
        std::unordered_set<HttpConnection*> connections;  // before the context: it outlives their handlers
        boost::asio::io_context context{1};
        std::unique_ptr<boost::asio::steady_timer> sweep;
        std::thread thread;
    };

    void accept();
    void refuseAtTheDoor(boost::asio::ip::tcp::socket& socket, ConnectionLimits::Verdict verdict);
    void sweep(Loop& loop);
    void drain();
    void closed(const boost::asio::ip::address& peer);  // a connection has closed
    void finish();

    const ServiceConfig& config_;
    Handler handler_;
    Refusal refusal_;
    HeadLimits headLimits_;
    TrustedProxies proxies_;
    ConnectionLimits limits_;
    std::vector<std::unique_ptr<Loop>> loops_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::unique_ptr<boost::asio::steady_timer> drainTimer_;
    size_t nextLoop_ = 0;
    std::atomic<bool> draining_{false}, finished_{false};
    std::atomic<long> refusedSinceReport_{0};
    std::chrono::steady_clock::time_point lastRefusalReport_{};
};

}  // namespace hks
