/*
 * Drives one connection through a cycle: await waits for bytes, readable reads a piece, parse
 * moves through head and body, handle calls the handler, and respond writes the answer and comes
 * back to parse. Faults leave the cycle through refuse, which answers and then lingers. Pending
 * waits, writes and the handler's reply each hold a shared_ptr, and these keep the object alive;
 * the loop's set has only bare pointers. State is meant to be touched on the loop's thread alone,
 * so a reply from elsewhere is dispatched there.
 */
#include "server/HttpConnection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/write.hpp>

namespace hks {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;

namespace {

// What a refused client may still send while its answer goes out and the
// connection closes: read and dropped, so that closing does not reset the
// connection before the client has read why.
constexpr size_t kMostLingered = 64 * 1024;
// Counted once from the end of the answer; bytes that arrive later do not extend it.
constexpr double kLingerSeconds = 1;
// Bytes read at a time.
constexpr size_t kReadSize = 4096;

std::string_view view(const boost::beast::flat_buffer& b) {
    return {static_cast<const char*>(b.data().data()), b.size()};
}

// What the request line of a refused head says, for the log.
HttpRequest sketch(std::string_view bytes) {
    HttpRequest req;
    // Without a CRLF, find gives npos and min falls back to all the bytes there are.
    std::string_view line = bytes.substr(0, std::min(bytes.find("\r\n"), bytes.size()));
    size_t sp1 = line.find(' ');
    if (sp1 == std::string_view::npos) return req;
    size_t sp2 = line.find(' ', sp1 + 1);
    req.method_string(line.substr(0, std::min<size_t>(sp1, 32)));
    req.target(line.substr(sp1 + 1, std::min<size_t>(sp2 == std::string_view::npos ? line.size() : sp2, 512) - sp1 - 1));
    return req;
}

}  // namespace

HttpConnection::HttpConnection(HttpServer& server, HttpServer::Loop& loop, asio::ip::tcp::socket socket,
                               const asio::ip::address& peer)
    : server_(server), loop_(loop), socket_(std::move(socket)), peer_(peer), head_(server.headLimits()) {
    // This is a bare pointer for the sweep and the drain; close must erase it before the object
    // goes.
    loop_.connections.insert(this);
}

// Covers a wait that ends in an error: its callback does nothing but let go of the last reference,
// and the place in the limits is given back here.
HttpConnection::~HttpConnection() { close(); }

void HttpConnection::start() {
    error_code ec;
    socket_.non_blocking(true, ec);
    socket_.set_option(asio::ip::tcp::no_delay(true), ec);
    // A connection that reaches its loop after the drain has passed over it would not be told to
    // stop, so it asks here.
    if (ec || server_.draining()) return close();
    // The first request's head is due within the read time-out of the connection's opening.
    setDeadline(server_.config().readTimeout);
    await();
}

void HttpConnection::setDeadline(double seconds) {
    deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void HttpConnection::await() {
    if (waiting_ || closed_) return;
    waiting_ = true;
    // The captured pointer keeps the connection alive while the wait is out. closed_ is tested as
    // well as ec, because a wait may have succeeded just before the connection was closed.
    socket_.async_wait(asio::ip::tcp::socket::wait_read, [self = shared_from_this()](error_code ec) {
        self->waiting_ = false;
        if (!ec && !self->closed_) self->readable();
    });
}

void HttpConnection::readable() {
    error_code ec;
    if (phase_ == Phase::Lingering) {
        // The bytes are thrown away, so all lingering connections of a thread can share one
        // buffer.
        static thread_local char dropped[16384];
        for (;;) {
            size_t n = socket_.read_some(asio::buffer(dropped), ec);
            if (ec == asio::error::would_block) return await();
            lingered_ += n;
            if (ec || n == 0 || lingered_ > kMostLingered) return close();
        }
    }
    size_t n = socket_.read_some(in_.prepare(kReadSize), ec);
    // Readiness is only a hint; a non-blocking read that finds nothing goes back to waiting.
    if (ec == asio::error::would_block) return await();
    // The client went away (or reset): nothing to answer.
    if (ec || n == 0) return close();
    in_.commit(n);
    // No request holds more than its head and its body: a body's bytes
    // beyond that (an endless chunk extension, say) are no request of ours.
    if (phase_ == Phase::Body && in_.size() > server_.config().maxBody + server_.headLimits().headerBytes)
        return refuse(413, "request body too large");
    parse();
}

void HttpConnection::parse() {
    if (phase_ == Phase::Idle) {
        // Empty lines before a request line are allowed, and skipped.
        while (view(in_).starts_with("\r\n")) in_.consume(2);
        if (in_.size() == 0) {
            in_.shrink_to_fit();  // an idle connection holds no buffer
            return await();
        }
        phase_ = Phase::Head;
        head_.reset();
        // The first request keeps the deadline set in start, so silence before its first byte
        // counts too. A later one swaps the keep-alive time-out for a read time-out.
        if (served_ > 0) setDeadline(server_.config().readTimeout);
    }
    error_code ec;
    if (phase_ == Phase::Head) {
        auto verdict = head_.scan(view(in_));
        if (!verdict) return refuse(verdict.status, verdict.why);
        if (!head_.end()) return await();
        // The parser is made only when scan has accepted a whole head. It is given exactly that
        // head, and the bytes after it stay in in_ as body or as the next request.
        parser_.emplace();
        parser_->header_limit(std::uint32_t(server_.headLimits().headerBytes + 1));
        parser_->body_limit(server_.config().maxBody);
        size_t used = parser_->put(asio::buffer(in_.data().data(), head_.end()), ec);
        // scan and Beast must agree on where the head ends; otherwise the body would be read from
        // the wrong byte.
        if (ec || !parser_->is_header_done() || used != head_.end()) {
            return refuse(ec == http::error::body_limit ? 413 : 400,
                          ec == http::error::body_limit ? "request body too large" : "malformed request head");
        }
        in_.consume(used);
        phase_ = Phase::Body;
        // The body gets a read time-out of its own, which arriving bytes do not extend.
        setDeadline(server_.config().readTimeout);
        parser_->eager(true);
        auto expect = parser_->get().find(http::field::expect);
        if (expect != parser_->get().end()) {
            if (!boost::beast::iequals(expect->value(), "100-continue"))
                return refuse(417, "expectation not supported");
            // The interim answer is for a client that holds its body back; it is left out when
            // there is no body or some of it is here already.
            if (!parser_->is_done() && in_.size() == 0) {
                static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
                socket_.write_some(asio::buffer(kContinue, sizeof kContinue - 1), ec);  // small: it fits at once
            }
        }
    }
    while (!parser_->is_done()) {
        if (in_.size() == 0) return await();
        size_t used = parser_->put(in_.data(), ec);
        in_.consume(used);
        // What the parser could not use yet stays in in_, and the next read appends to it.
        if (ec == http::error::need_more || (!ec && used == 0)) return await();
        if (ec == http::error::body_limit) return refuse(413, "request body too large");
        if (ec) return refuse(400, "malformed request body");
    }
    handle();
}

void HttpConnection::handle() {
    phase_ = Phase::Handling;
    deadline_ = Clock::time_point::max();  // the store keeps time-outs of its own
    ++served_;
    auto self = shared_from_this();
    server_.handler()(parser_->get(), peer_, [self](HttpResponse response) {
        auto executor = self->socket_.get_executor();
        // Runs respond at once if the handler answered on this loop's thread, and queues it there
        // otherwise.
        asio::dispatch(executor, [self, response = std::move(response)]() mutable {
            self->respond(std::move(response));
        });
    });
}

void HttpConnection::respond(HttpResponse response) {
    // Drops an answer that comes after the close, and a second answer to the same request.
    if (closed_ || phase_ != Phase::Handling) return;
    const HttpRequest& req = parser_->get();
    // served_ already counts this request: with keepAliveMax 1, 1 < 1 is false and the first
    // answer closes.
    bool keep = req.keep_alive() && !draining_ && !server_.draining() && served_ < server_.config().keepAliveMax;
    response.version(req.version());
    response.keep_alive(keep);
    response.prepare_payload();
    if (req.method() == http::verb::head) response.body().clear();  // the length of what GET would send stays
    // `req` refers into the parser and must not be used from here on.
    parser_.reset();
    // async_write does not copy the message, so it lives in a member until the callback.
    out_ = std::move(response);
    phase_ = Phase::Writing;
    setDeadline(server_.config().writeTimeout);
    http::async_write(socket_, *out_, [self = shared_from_this(), keep](error_code ec, size_t) {
        self->out_.reset();
        if (ec || self->closed_) return self->close();
        self->written(!keep);
    });
}

void HttpConnection::written(bool closeAfter) {
    if (closeAfter || draining_) return linger();
    phase_ = Phase::Idle;
    setDeadline(server_.config().keepAliveTimeout);
    parse();  // a pipelined request may be here already
}

void HttpConnection::refuse(int status, const std::string& why) {
    HttpRequest sketched;
    const HttpRequest* head = nullptr;
    if (parser_ && parser_->is_header_done()) {
        head = &parser_->get();
    } else if (phase_ == Phase::Head) {
        sketched = sketch(view(in_));
        head = &sketched;
    }
    // This must come before parser_.reset(), since `head` may point into the parser.
    HttpResponse response = server_.refusal()(status, why, head, peer_);
    parser_.reset();
    in_.consume(in_.size());
    in_.shrink_to_fit();
    // Beast writes HTTP/1.1 as 11. It is fixed here because a refused request may have no version
    // that was parsed.
    response.version(11);
    response.keep_alive(false);
    response.prepare_payload();
    out_ = std::move(response);
    phase_ = Phase::Writing;
    setDeadline(server_.config().writeTimeout);
    http::async_write(socket_, *out_, [self = shared_from_this()](error_code ec, size_t) {
        self->out_.reset();
        if (ec || self->closed_) return self->close();
        self->linger();
    });
}

void HttpConnection::linger() {
    phase_ = Phase::Lingering;
    setDeadline(kLingerSeconds);
    error_code ec;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ec);
    in_.consume(in_.size());
    in_.shrink_to_fit();
    await();
}

void HttpConnection::checkDeadline(Clock::time_point now) {
    if (closed_ || now < deadline_) return;
    switch (phase_) {
        case Phase::Head:
        case Phase::Body:
            return refuse(408, "request not received in time");
        case Phase::Handling:
            return;
        case Phase::Idle:  // silent, or idle after an answer: nothing to say
        case Phase::Writing:
        case Phase::Lingering:
            return close();
    }
}

void HttpConnection::drain() {
    // A busy connection sees this flag later: respond answers without keep-alive, and written
    // lingers instead of taking another request.
    draining_ = true;
    if (phase_ == Phase::Idle) close();
}

void HttpConnection::close() {
    // The sweep, a callback and the destructor can all get here; the flag makes the erase and the
    // release of the place happen once.
    if (closed_) return;
    closed_ = true;
    error_code ec;
    socket_.close(ec);
    loop_.connections.erase(this);
    server_.closed(peer_);
}

}  // namespace hks
