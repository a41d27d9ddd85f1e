#pragma once
// A plain TCP connection to a loopback port, for requests that no HTTP
// client sends: half-sent ones, and ones that wait between their parts.

#include <chrono>
#include <string>

namespace hks::test {

class RawConnection {
public:
    // From `from`, a loopback address of the client's own (127.0.0.2, say),
    // so that tests can play several clients. Throws when it cannot connect.
    explicit RawConnection(int port, const std::string& from = "");
    ~RawConnection();

    void send(const std::string& bytes);
    // As send(), but false when the peer has gone (closed or reset).
    bool trySend(const std::string& bytes);
    // Reads until `text` has come (true), or the peer closed or 30 s passed
    // (false). What was read is in received().
    bool readUntil(const std::string& text);
    // Reads until the peer closes or resets (true) or `seconds` passed (false).
    bool waitClosed(double seconds = 30);
    int fd() const { return fd_; }
    const std::string& received() const { return received_; }

    // Whether anything accepts connections on the port now.
    static bool listening(int port);

private:
    int readSome(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    std::string received_;
};

}  // namespace hks::test
