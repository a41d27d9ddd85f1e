/*
 * Packs values into a byte string and takes them out again by moving pos_ forward, then frames the
 * whole for a stream socket. Nothing in the payload tells the types, so a reader must call the
 * takers in the writer's order.
 */
#include "checker/Message.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/uio.h>
#include <unistd.h>

namespace hk::check {


// Copies the bytes as they lie in memory, so both ends must share byte order and type sizes, as
// processes on one machine do.
template <class T>
Message& Message::put(T v) {
    data_.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
}

template <class T>
T Message::take() {
    T v;
    need(sizeof v);
    std::memcpy(&v, data_.data() + pos_, sizeof v);
    pos_ += sizeof v;
    return v;
}

Message& Message::u32(uint32_t v) { return put(v); }
Message& Message::u64(uint64_t v) { return put(v); }
Message& Message::f32(float v) { return put(v); }
uint32_t Message::u32() { return take<uint32_t>(); }
uint64_t Message::u64() { return take<uint64_t>(); }
float Message::f32() { return take<float>(); }

Message& Message::text(std::string_view v) {
    u32(uint32_t(v.size()));
    data_.append(v);
    return *this;
}

Message& Message::texts(const std::vector<std::string>& v) {
    u32(uint32_t(v.size()));
    for (const std::string& s : v) text(s);
    return *this;
}

// Every taker checks here before moving pos_, so pos_ never passes the end and the subtraction
// cannot wrap.
void Message::need(size_t n) const {
    if (data_.size() - pos_ < n) throw std::runtime_error("room check: a message ended early");
}

std::string Message::text() {
    uint32_t n = u32();
    need(n);
    std::string s = data_.substr(pos_, n);
    pos_ += n;
    return s;
}

std::vector<std::string> Message::texts() {
    uint32_t n = u32();
    std::vector<std::string> v;
    v.reserve(n);
    for (uint32_t i = 0; i < n; ++i) v.push_back(text());
    return v;
}

bool Message::send(int fd) const {
    char head[5];
    // Counts the kind byte as well as the payload, so it is at least 1; Inbox takes no message
    // from a length of 0.
    uint32_t length = uint32_t(data_.size() + 1);
    std::memcpy(head, &length, sizeof length);
    head[4] = char(kind_);
    iovec parts[2] = {{head, sizeof head}, {const_cast<char*>(data_.data()), data_.size()}};
    size_t left = sizeof head + data_.size();
    while (left > 0) {
        ssize_t w = ::writev(fd, parts, 2);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        left -= size_t(w);
        // What is left of the two parts.
        for (iovec& part : parts) {
            // A short write may end in either part. With 5 and 10 bytes to send and 8 written, the
            // head is used up, the payload moves on by 3, and 7 bytes remain.
            size_t done = std::min(size_t(w), part.iov_len);
            part.iov_base = static_cast<char*>(part.iov_base) + done;
            part.iov_len -= done;
            w -= ssize_t(done);
        }
    }
    return true;
}

}  // namespace hk::check
