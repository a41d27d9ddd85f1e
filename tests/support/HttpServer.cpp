/*
 * Serves HTTP on a loopback port from one background thread, which takes one connection at a time:
 * serve() accepts it, and answer() reads the request, records it, waits while the server is held,
 * and replies. m_ guards the recorded requests and the held flag; cv_ wakes both tests waiting for
 * requests and the server thread waiting for release. withoutLength() sets a plain flag that the
 * thread reads, so call it before the first request.
 */
#include "tests/support/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace hk::test {

namespace {

int listenOnLoopback(uint16_t& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket");
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so that servers running side by side do not clash;
    // getsockname then tells which it was.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
    }
    // Any other status still makes a well-formed line, such as "HTTP/1.1 503 Status".
    return "Status";
}

}  // namespace

HttpServer::HttpServer(std::string replyBody, int status) : replyBody_(std::move(replyBody)), status_(status) {
    // Comes before the thread starts, because serve() polls listener_ at once.
    listener_ = listenOnLoopback(port_);
    thread_ = std::thread([this] { serve(); });
}

HttpServer::~HttpServer() {
    stop_ = true;
    cv_.notify_all();
    thread_.join();
    ::close(listener_);
}

std::string HttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::hold() {
    std::lock_guard lock(m_);
    held_ = true;
}

void HttpServer::release() {
    {
        std::lock_guard lock(m_);
        held_ = false;
    }
    cv_.notify_all();
}

std::vector<ReceivedRequest> HttpServer::received() {
    std::lock_guard lock(m_);
    return received_;
}

bool HttpServer::waitForRequests(size_t n) {
    std::unique_lock lock(m_);
    // Returns at once when enough requests are in, and false after five seconds. Requests count
    // even while the server is held, as they are recorded before the wait.
    return cv_.wait_for(lock, std::chrono::seconds(5), [&] { return received_.size() >= n; });
}

void HttpServer::serve() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // The 50 ms limit lets the loop look at stop_ again when nobody connects.
        if (::poll(&p, 1, 50) <= 0) continue;
        int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        answer(client);
        ::close(client);
    }
}

void HttpServer::answer(int client) {
    std::string in;
    char buf[4096];
    size_t headerEnd = std::string::npos;
    size_t length = 0;
    // The head, then as much body as Content-Length says.
    while (!stop_) {
        if (headerEnd == std::string::npos) {
            // Searched afresh after each read, since the blank line may arrive split over two.
            headerEnd = in.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                size_t at = in.find("Content-Length:");
                if (at == std::string::npos) at = in.find("content-length:");
                // 15 is the length of "Content-Length:"; stoul skips the space after it.
                if (at != std::string::npos && at < headerEnd) length = std::stoul(in.substr(at + 15));
            }
        }
        // The 4 is the blank line itself: a head ending at 80 with a length of 12 needs 96 bytes.
        if (headerEnd != std::string::npos && in.size() >= headerEnd + 4 + length) break;
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t n = ::recv(client, buf, sizeof buf, 0);
        // The client closed early or the read failed: nothing is recorded or answered.
        if (n <= 0) return;
        in.append(buf, size_t(n));
    }
    if (headerEnd == std::string::npos) return;

    ReceivedRequest r;
    std::string line = in.substr(0, in.find("\r\n"));
    size_t sp1 = line.find(' '), sp2 = line.find(' ', sp1 + 1);
    r.method = line.substr(0, sp1);
    // For "POST /a HTTP/1.1" the spaces are at 4 and 7, which leaves the two characters "/a".
    r.path = line.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t ct = in.find("Content-Type:");
    if (ct != std::string::npos && ct < headerEnd) {
        size_t end = in.find("\r\n", ct);
        r.contentType = in.substr(ct + 14, end - ct - 14);
    }
    r.body = in.substr(headerEnd + 4, length);
    {
        std::unique_lock lock(m_);
        received_.push_back(std::move(r));
        cv_.notify_all();
        // The wait gives up m_, so tests can call received() and release() meanwhile.
        cv_.wait(lock, [&] { return !held_ || stop_; });
    }
    std::string out = "HTTP/1.1 " + std::to_string(status_) + " " + reason(status_) +
                      "\r\nContent-Type: text/plain\r\nConnection: close\r\n";
    if (status_ >= 300 && status_ < 400) out += "Location: /elsewhere\r\n";
    if (!unknownLength_) out += "Content-Length: " + std::to_string(replyBody_.size()) + "\r\n";
    out += "\r\n" + replyBody_;
    ::send(client, out.data(), out.size(), MSG_NOSIGNAL);
}

// Takes a free port from the system and gives it straight back.
uint16_t closedPort() {
    uint16_t port = 0;
    int fd = listenOnLoopback(port);
    ::close(fd);
    return port;
}

}  // namespace hk::test
