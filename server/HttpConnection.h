#pragma once
// One client connection of the HTTP layer, served on one loop's thread: it
// waits for bytes without holding a buffer, checks the head as it arrives,
// parses the request, hands it to the handler, writes the answer, and goes
// on with the next request (pipelined ones are already in its buffer). Its
// deadline depends on where it is, and the loop's sweep enforces it.

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>

#include <chrono>
#include <memory>
#include <optional>

#include "server/HttpServer.h"

namespace hks {

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    using Clock = std::chrono::steady_clock;

    HttpConnection(HttpServer& server, HttpServer::Loop& loop, boost::asio::ip::tcp::socket socket,
                   const boost::asio::ip::address& peer);
    ~HttpConnection();

    void start();
    // The loop's sweep: acts when the deadline has passed.
    void checkDeadline(Clock::time_point now);
    // A stop has begun: an idle connection closes now, a busy one after its answer.
    void drain();
    // Closes at once (the drain's time is up).
    void close();

private:
    enum class Phase {
        Idle,      // between requests: nothing of the next has come
        Head,      // the head is arriving
        Body,      // the body is arriving
        Handling,  // the handler has it
        Writing,   // the answer is going out
        Lingering  // refused or done: reading what the client still sends, until it closes
    };

    void await();
    void readable();
    void parse();
    void beginBody();
    void handle();
    void respond(HttpResponse response);
    void written(bool closeAfter);
    void refuse(int status, const std::string& why);
    void linger();
    void setDeadline(double seconds);

    HttpServer& server_;
    HttpServer::Loop& loop_;
    boost::asio::ip::tcp::socket socket_;
    boost::asio::ip::address peer_;
    Phase phase_ = Phase::Idle;
    Clock::time_point deadline_;
    boost::beast::flat_buffer in_;
    RequestHeadCheck head_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    std::optional<HttpResponse> out_;
    int served_ = 0;
    bool waiting_ = false;  // a wait for bytes is pending
    bool draining_ = false;
    bool closed_ = false;
    size_t lingered_ = 0;
};

}  // namespace hks
