#pragma once
// The game's side of the exchange, for tests: the form POST to
// /getclearno.php on a service on loopback, over a plain blocking socket.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace hks::test {

class ClearClient {
public:
    using Headers = std::multimap<std::string, std::string>;

    // keepAlive: one connection for every request; else one per request,
    // as the game makes it.
    explicit ClearClient(int port, bool keepAlive = false);
    ~ClearClient();
    ClearClient(ClearClient&&) noexcept;

    struct Reply {
        int status = 0;       // 0: no answer (the error says why)
        std::string body, error;
        int64_t number() const { return std::stoll(body); }
    };

    // app, process=out_num, update (1 or 0).
    Reply clear(const std::string& app, int update = 1);
    // Any request.
    Reply send(const std::string& method, const std::string& path, const std::string& body = "",
               const std::string& contentType = "", const Headers& headers = {}, Headers* replyHeaders = nullptr);

private:
    int port_;
    bool keepAlive_;
    std::unique_ptr<boost::asio::io_context> io_;
    std::unique_ptr<boost::asio::ip::tcp::socket> socket_;
    boost::beast::flat_buffer buffer_;
};

std::string clearForm(const std::string& app, int update);

}  // namespace hks::test
