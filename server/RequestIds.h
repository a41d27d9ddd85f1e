#pragma once
// Request ids for the access log and the X-Request-Id header: a random
// prefix for this process and a running count, unless the reverse proxy in
// front already gave the request one.

#include <atomic>
#include <cstdint>
#include <string>

namespace hks {

class RequestIds {
public:
    RequestIds();

    std::string next();
    // A proxy's id is kept when it is a plain token of up to 64 characters.
    static bool acceptable(const std::string& id);

private:
    std::string prefix_;
    std::atomic<uint64_t> count_{0};
};

}  // namespace hks
