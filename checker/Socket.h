#pragma once
// The coordinator's meeting point: a local stream socket in the abstract
// namespace (nothing on disk), which every process of a room check connects
// to on its own.

#include <string>

namespace hk::check {

class Socket {
public:
    // A fresh name, unique to this process.
    static std::string uniqueName();
    static int listen(const std::string& name);  // -1 on failure
    static int connect(const std::string& name);  // -1 on failure
    static int accept(int listener);              // -1 when none waits
};

}  // namespace hk::check
