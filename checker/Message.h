#pragma once
// One message between the room checker's processes: a kind and a payload of
// numbers and texts, framed by its length on a stream socket. Readers take
// the values out in the order the writer put them in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hk::check {

class Message {
public:
    explicit Message(uint8_t kind = 0) : kind_(kind) {}
    uint8_t kind() const { return kind_; }

    Message& u32(uint32_t v);
    Message& i32(int32_t v) { return u32(uint32_t(v)); }
    Message& u64(uint64_t v);
    Message& f32(float v);
    Message& text(std::string_view v);
    Message& texts(const std::vector<std::string>& v);

    uint32_t u32();
    int32_t i32() { return int32_t(u32()); }
    uint64_t u64();
    float f32();
    std::string text();
    std::vector<std::string> texts();

    // Whole frames: false when the peer has gone. Inbox reads them.
    bool send(int fd) const;

private:
    friend class Inbox;
    Message(uint8_t kind, std::string data) : kind_(kind), data_(std::move(data)) {}
    template <class T>
    Message& put(T v);
    template <class T>
    T take();
    void need(size_t n) const;
    uint8_t kind_;
    std::string data_;
    size_t pos_ = 0;
};

}  // namespace hk::check
