#pragma once
// The messages that come in on one connection: read in pieces as large as
// have arrived (one read for many small messages), and cut into whole
// messages by Message's framing.

#include <optional>
#include <string>

#include "checker/Message.h"

namespace hk::check {

class Inbox {
public:
    // One read of what has arrived; false when the peer has gone (the
    // messages already in can still be taken).
    bool fill(int fd);
    // The next whole message in, if any.
    std::optional<Message> next();
    // Blocks until a whole message is in; none when the peer has gone.
    std::optional<Message> wait(int fd);

private:
    std::string buffer_;
    size_t start_ = 0;  // where the next message begins
};

}  // namespace hk::check
