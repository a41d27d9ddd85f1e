/*
 * Gives processes on one machine a stream socket to meet on: one listens under a name in Linux's
 * abstract namespace, others connect by that name, and each descriptor returned is the caller's to
 * close.
 */
#include "checker/Socket.h"

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace hk::check {

namespace {

socklen_t address(const std::string& name, sockaddr_un& a) {
    std::memset(&a, 0, sizeof a);
    a.sun_family = AF_UNIX;
    size_t n = std::min(name.size(), sizeof a.sun_path - 2);
    std::memcpy(a.sun_path + 1, name.data(), n);  // sun_path[0] = 0: the abstract namespace
    // The length sets where an abstract name ends, as no closing zero does; passing the size of
    // the whole struct would make the padding part of the name.
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + n);
}

}  // namespace

std::string Socket::uniqueName() {
    static std::atomic<int> n{0};
    return "hollowkey-check-" + std::to_string(::getpid()) + "-" + std::to_string(n++);
}

int Socket::listen(const std::string& name) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un a;
    socklen_t len = address(name, a);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

int Socket::connect(const std::string& name) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un a;
    socklen_t len = address(name, a);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), len) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The listener is non-blocking, but on Linux the accepted socket does not inherit that, so reads
// from it wait for data.
int Socket::accept(int listener) { return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC); }

}  // namespace hk::check
