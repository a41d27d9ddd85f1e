/*
 * Runs one acceptor and a set of event loops, the first on run's calling thread and the others on
 * threads of their own. Accepted sockets are dealt to the loops in turn, counted against the
 * limits and given to an HttpConnection that stays on its loop, where a repeating sweep enforces
 * deadlines. bind must succeed before run. stop starts a drain: the acceptor closes, busy
 * connections may still answer, and finish stops the loops once nothing is open or the drain's
 * time is up, which lets run return.
 */
#include "server/HttpServer.h"

#include <sys/resource.h>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <iostream>

#include "server/HttpConnection.h"

namespace hks {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

namespace {

// How often each loop looks at its connections' deadlines.
constexpr auto kSweepEvery = std::chrono::milliseconds(50);
// Files the service keeps open besides its connections: the listening
// socket, the store, the log, the event loops' own.
constexpr long kOtherFiles = 64;

// The loop whose thread this is, if any.
thread_local boost::asio::io_context* tLoopContext = nullptr;

// Raises the open-file limit as far as the system lets us; returns how many
// connections it leaves room for.
long connectionRoom() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024 - kOtherFiles;
    // With no hard limit the target is 2^20 = 1048576 files. If raising fails, the present limit
    // stands.
    rlim_t most = limit.rlim_max == RLIM_INFINITY ? rlim_t(1) << 20 : limit.rlim_max;
    if (limit.rlim_cur < most) {
        rlimit raised{most, limit.rlim_max};
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit.rlim_cur = most;
    }
    return long(limit.rlim_cur) - kOtherFiles;
}

int connectionsAllowed(int wanted) {
    long room = connectionRoom();
    if (wanted <= room) return wanted;
    // room is zero or negative when the limit is 64 files or fewer; one connection is allowed even
    // then.
    int allowed = int(std::max(1L, room));
    std::cerr << "hollowkey-server: max_connections " << wanted << " is more than the open-file limit allows; "
              << "serving at most " << allowed << " at once" << std::endl;
    return allowed;
}

// The answer to a connection refused at the door, sent without waiting.
const std::string& doorAnswer(ConnectionLimits::Verdict verdict) {
    static const std::string full =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 20\r\n"
        "Retry-After: 1\r\nConnection: close\r\n\r\ntoo many connections\n";
    static const std::string clientFull =
        "HTTP/1.1 429 Too Many Requests\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 37\r\n"
        "Retry-After: 1\r\nConnection: close\r\n\r\ntoo many connections from one address\n";
    return verdict == ConnectionLimits::Verdict::Full ? full : clientFull;
}

}  // namespace

// limits_ keeps a reference to proxies_, and acceptor_ needs the first loop's context, so the
// order in which the members are declared matters.
HttpServer::HttpServer(const ServiceConfig& config, Handler handler, Refusal refusal)
    : config_(config), handler_(std::move(handler)), refusal_(std::move(refusal)),
      headLimits_{8192, config.maxHeaderBytes, 100}, proxies_(config.trustedProxies),
      limits_(connectionsAllowed(config.maxConnections), config.maxConnectionsPerClient, proxies_),
      loops_([&] {
          std::vector<std::unique_ptr<Loop>> loops;
          // At least one loop is made, even for threads 0, because loops_[0] is used throughout.
          for (int i = 0; i < std::max(1, config.threads); ++i) loops.push_back(std::make_unique<Loop>());
          return loops;
      }()),
      acceptor_(loops_[0]->context) {}

HttpServer::~HttpServer() {
    // Handlers still queued when the loops are destroyed may hold the last reference to a
    // connection, whose close calls closed; with the flag set, that posts nothing more.
    finished_ = true;
    for (auto& loop : loops_)
        if (loop->thread.joinable()) loop->thread.join();
}

int HttpServer::bind(std::string& error) {
    error_code ec;
    tcp::resolver resolver(loops_[0]->context);
    auto found = resolver.resolve(config_.host, std::to_string(config_.port), tcp::resolver::passive, ec);
    if (ec || found.empty()) {
        error = config_.host + ": " + (ec ? ec.message() : "no address");
        return -1;
    }
    // Only the first address found is bound, even if the host name has several.
    tcp::endpoint at = found.begin()->endpoint();
    acceptor_.open(at.protocol(), ec);
    // Each step runs only if those before it succeeded, so ec keeps the first failure.
    // reuse_address has to be set before bind to count.
    if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(at, ec);
    if (!ec) acceptor_.listen(config_.backlog, ec);
    if (ec) {
        error = ec.message();
        return -1;
    }
    // Asked of the socket, because with port 0 the system chooses one.
    return acceptor_.local_endpoint().port();
}

void HttpServer::run() {
    for (auto& loop : loops_) {
        loop->sweep = std::make_unique<asio::steady_timer>(loop->context);
        // No loop thread runs yet, so this is safe to call from here. The timer it leaves pending
        // also gives the loop work, without which context.run() would return at once.
        sweep(*loop);
    }
    // The acceptor belongs to the first loop: accept, its callback and drain all run on that
    // thread, so nextLoop_ and the refusal counters need no lock.
    asio::post(loops_[0]->context, [this] { accept(); });
    auto serve = [](Loop& loop) {
        tLoopContext = &loop.context;
        loop.context.run();
        tLoopContext = nullptr;
    };
    // The caller's thread serves loop 0, so 4 loops start 3 threads.
    for (size_t i = 1; i < loops_.size(); ++i) loops_[i]->thread = std::thread([serve, l = loops_[i].get()] { serve(*l); });
    serve(*loops_[0]);
    for (auto& loop : loops_)
        if (loop->thread.joinable()) loop->thread.join();
}

// On a loop's thread the call is queued and runs after the present handler has returned; on any
// other thread it runs at once, before later returns.
void HttpServer::later(std::function<void()> call) {
    if (tLoopContext)
        asio::post(*tLoopContext, std::move(call));
    else
        call();
}

void HttpServer::stop() {
    asio::post(loops_[0]->context, [this] { drain(); });
}

void HttpServer::accept() {
    if (!acceptor_.is_open()) return;
    // With 3 loops the order is 0, 1, 2, 0. The socket is made on the target's context, so its
    // callbacks run on that loop.
    Loop& target = *loops_[nextLoop_++ % loops_.size()];
    acceptor_.async_accept(target.context, [this, &target](error_code ec, tcp::socket socket) {
        // Returning without another accept ends the chain when drain closes the acceptor.
        if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
        if (ec) {
            // Out of files, most likely: connections that close make room.
            auto wait = std::make_shared<asio::steady_timer>(loops_[0]->context, std::chrono::milliseconds(50));
            // The callback holds the timer's own shared_ptr, which keeps it alive for the 50 ms.
            // The pause keeps a lasting error from spinning the loop.
            wait->async_wait([this, wait](error_code) { accept(); });
            return;
        }
        error_code e;
        asio::ip::address peer = socket.remote_endpoint(e).address();
        // The peer's address cannot be had if the client has already gone; such a socket is
        // dropped uncounted.
        if (!e) {
            auto verdict = limits_.admit(peer);
            if (verdict == ConnectionLimits::Verdict::Admitted) {
                // The place is taken here, but the connection is made on its own loop, because
                // that loop's set has no lock.
                asio::post(target.context, [this, &target, s = std::move(socket), peer]() mutable {
                    std::make_shared<HttpConnection>(*this, target, std::move(s), peer)->start();
                });
            } else {
                refuseAtTheDoor(socket, verdict);
            }
        }
        accept();
    });
}

void HttpServer::refuseAtTheDoor(tcp::socket& socket, ConnectionLimits::Verdict verdict) {
    error_code ec;
    socket.non_blocking(true, ec);
    const std::string& answer = doorAnswer(verdict);
    socket.write_some(asio::buffer(answer), ec);
    socket.shutdown(tcp::socket::shutdown_both, ec);
    socket.close(ec);
    // Said on standard error now and then, not for every connection of a flood.
    long refused = ++refusedSinceReport_;
    auto now = std::chrono::steady_clock::now();
    if (now - lastRefusalReport_ >= std::chrono::seconds(10)) {
        lastRefusalReport_ = now;
        refusedSinceReport_ = 0;
        std::cerr << "hollowkey-server: refused " << refused << (refused == 1 ? " connection" : " connections")
                  << " at the door (at most " << limits_.total() << " open, " << config_.maxConnectionsPerClient
                  << " from one address)" << std::endl;
    }
}

void HttpServer::sweep(Loop& loop) {
    auto now = HttpConnection::Clock::now();
    // checkDeadline can close a connection and so erase it from the set, hence the copy. The
    // shared pointers keep each one alive through its call.
    std::vector<std::shared_ptr<HttpConnection>> all;
    all.reserve(loop.connections.size());
    for (HttpConnection* c : loop.connections)
        if (auto held = c->weak_from_this().lock()) all.push_back(std::move(held));
    for (auto& c : all) c->checkDeadline(now);
    // Set again only after the work, so a deadline may be acted on some 50 ms late.
    loop.sweep->expires_after(kSweepEvery);
    loop.sweep->async_wait([this, &loop](error_code ec) {
        if (!ec) sweep(loop);
    });
}

void HttpServer::drain() {
    if (draining_.exchange(true)) return;
    error_code ec;
    acceptor_.close(ec);
    for (auto& loop : loops_) {
        asio::post(loop->context, [l = loop.get()] {
            // drain can close connections and change the set, so a copy is walked; count skips a
            // pointer that has been erased meanwhile and may no longer be valid.
            std::vector<HttpConnection*> all(l->connections.begin(), l->connections.end());
            for (HttpConnection* c : all)
                if (l->connections.count(c)) c->drain();
        });
    }
    drainTimer_ = std::make_unique<asio::steady_timer>(
        loops_[0]->context, std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(config_.drainTimeout)));
    drainTimer_->async_wait([this](error_code e) {
        if (!e) finish();
    });
    // With nothing open, no call of closed will come to end the drain early.
    if (limits_.open() == 0) finish();
}

void HttpServer::closed(const asio::ip::address& peer) {
    // Released first, so that the last connection sees open() at 0. This may be any loop's thread,
    // so finish is posted to the first.
    limits_.release(peer);
    // The last connection of a drain gone: no need to wait out its time.
    if (draining_ && !finished_ && limits_.open() == 0) asio::post(loops_[0]->context, [this] { finish(); });
}

void HttpServer::finish() {
    // The drain timer and the last closed connection can both ask for this; only the first has an
    // effect.
    if (finished_.exchange(true)) return;
    for (auto& loop : loops_) {
        asio::post(loop->context, [l = loop.get()] {
            std::vector<HttpConnection*> all(l->connections.begin(), l->connections.end());
            for (HttpConnection* c : all)
                if (l->connections.count(c)) c->close();
            // Comes after the closes in the same handler. run then returns without working off
            // what is still queued.
            l->context.stop();
        });
    }
}

}  // namespace hks
