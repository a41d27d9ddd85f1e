/*
 * Packs values into a byte string and carries it over a descriptor as one frame: a four-byte
 * length, a kind byte, then the payload. The put side appends at the end, while the take side
 * reads from a cursor that only moves forward. Values are raw memory copies with no type marks, so
 * both ends need the same byte order and the same sequence of calls.
 */
#include "checker/Message.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace hk::check {

namespace {

// One write may accept only part of the buffer, so it loops over the rest; an interrupted call is
// simply repeated.
bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

bool readAll(int fd, char* p, size_t n) {
    while (n > 0) {
        ssize_t r = ::read(fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= size_t(r);
    }
    return true;
}

}  // namespace

template <class T>
Message& Message::put(T v) {
    data_.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
}

template <class T>
T Message::take() {
    // Copied bytewise because a value after a text may start at an unaligned offset.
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

void Message::need(size_t n) const {
    // The subtraction cannot wrap, since the cursor only advances after this check has passed.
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
    std::string frame;
    // The length counts the kind byte too: one u32 as payload gives length 5 and nine bytes sent.
    uint32_t length = uint32_t(data_.size() + 1);
    frame.append(reinterpret_cast<const char*>(&length), sizeof length);
    frame.push_back(char(kind_));
    frame.append(data_);
    return writeAll(fd, frame.data(), frame.size());
}

std::optional<Message> Message::receive(int fd) {
    uint32_t length = 0;
    // Zero is refused because a frame holds at least its kind byte, read below as body[0].
    if (!readAll(fd, reinterpret_cast<char*>(&length), sizeof length) || length == 0) return std::nullopt;
    std::string body(length, '\0');
    if (!readAll(fd, body.data(), length)) return std::nullopt;
    Message m{uint8_t(body[0])};
    m.data_ = body.substr(1);
    return m;
}

}  // namespace hk::check
