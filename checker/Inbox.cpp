#include "checker/Inbox.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace hk::check {

namespace {
constexpr size_t kPiece = 64 * 1024;
}

bool Inbox::fill(int fd) {
    if (start_ > 0 && start_ * 2 >= buffer_.size()) {  // keep the buffer from growing without end
        buffer_.erase(0, start_);
        start_ = 0;
    }
    static thread_local char piece[kPiece];
    ssize_t r;
    do {
        r = ::read(fd, piece, sizeof piece);
    } while (r < 0 && errno == EINTR);
    if (r <= 0) return false;
    buffer_.append(piece, size_t(r));
    return true;
}

std::optional<Message> Inbox::next() {
    uint32_t length = 0;
    if (buffer_.size() - start_ < sizeof length) return std::nullopt;
    std::memcpy(&length, buffer_.data() + start_, sizeof length);
    if (length == 0 || buffer_.size() - start_ - sizeof length < length) return std::nullopt;
    const char* body = buffer_.data() + start_ + sizeof length;
    Message m{uint8_t(body[0]), std::string(body + 1, length - 1)};
    start_ += sizeof length + length;
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
    return m;
}

std::optional<Message> Inbox::wait(int fd) {
    for (;;) {
        if (auto m = next()) return m;
        // Waiting in poll for input alone: a read blocked on the socket is
        // woken too each time the peer takes in what this side sent.
        pollfd in{fd, POLLIN, 0};
        while (::poll(&in, 1, -1) < 0 && errno == EINTR) {
        }
        if (!fill(fd)) return std::nullopt;
    }
}

}  // namespace hk::check
