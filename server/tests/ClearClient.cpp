/*
 * Sends one blocking HTTP request at a time and turns the outcome into a Reply, reporting network
 * failures in its error text rather than by throwing. clear() builds the game's form and passes it
 * to send(), which opens a connection when there is none to reuse. A null socket_ means that the
 * next send() must connect.
 */
#include "server/tests/ClearClient.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <boost/asio/connect.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

namespace hks::test {

namespace asio = boost::asio;
namespace http = boost::beast::http;

// The app goes in unescaped, so it must hold no "&", "=" or other character that a form would
// encode.
std::string clearForm(const std::string& app, int update) {
    return "app=" + app + "&process=out_num&update=" + std::to_string(update);
}

// The io_context lives on the heap because the socket refers to it: moving the client then leaves
// its address unchanged.
ClearClient::ClearClient(int port, bool keepAlive)
    : port_(port), keepAlive_(keepAlive), io_(std::make_unique<asio::io_context>()) {}

ClearClient::~ClearClient() = default;
ClearClient::ClearClient(ClearClient&&) noexcept = default;

ClearClient::Reply ClearClient::clear(const std::string& app, int update) {
    return send("POST", "/getclearno.php", clearForm(app, update), "application/x-www-form-urlencoded");
}

ClearClient::Reply ClearClient::send(const std::string& method, const std::string& path, const std::string& body,
                                     const std::string& contentType, const Headers& headers,
                                     Headers* replyHeaders) {
    Reply reply;
    boost::system::error_code ec;
    if (!socket_ || !keepAlive_) {
        socket_ = std::make_unique<asio::ip::tcp::socket>(*io_);
        // Bytes left over from the old connection would otherwise be read as the start of the next
        // answer.
        buffer_.clear();
        socket_->connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)), ec);
        if (ec) {
            reply.error = "connect: " + ec.message();
            socket_.reset();
            return reply;
        }
        // Generous: a loaded machine is slow, and no test waits on these.
        timeval wait{30, 0};
        ::setsockopt(socket_->native_handle(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::setsockopt(socket_->native_handle(), SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    }
    http::request<http::string_body> req;
    req.method_string(method);
    req.target(path);
    req.version(11);
    req.set(http::field::host, "127.0.0.1:" + std::to_string(port_));
    for (auto& [name, value] : headers) req.insert(name, value);
    if (!contentType.empty()) req.set(http::field::content_type, contentType);
    req.body() = body;
    // An empty POST or PUT still needs its Content-Length: 0; a GET without a body goes out
    // without one.
    if (!body.empty() || method == "POST" || method == "PUT") req.prepare_payload();
    req.keep_alive(keepAlive_);
    http::write(*socket_, req, ec);
    http::response_parser<http::string_body> parser;
    // An answer to HEAD may give a Content-Length with no body behind it; without this the read
    // would wait for those bytes.
    parser.skip(method == "HEAD");
    if (!ec) http::read(*socket_, buffer_, parser, ec);
    if (ec) {
        reply.error = ec.message();
        // The connection may have stopped halfway through a message, so it is dropped; the request
        // is not sent again.
        socket_.reset();
        return reply;
    }
    const auto& res = parser.get();
    reply.status = int(res.result_int());
    reply.body = res.body();
    if (replyHeaders) {
        replyHeaders->clear();
        for (auto& field : res) replyHeaders->emplace(std::string(field.name_string()), std::string(field.value()));
    }
    // The server may close even when keep-alive was asked for; the next send() then connects
    // afresh.
    if (!res.keep_alive()) socket_.reset();
    return reply;
}

}  // namespace hks::test
