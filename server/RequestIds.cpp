#include "server/RequestIds.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

namespace hks {

RequestIds::RequestIds() {
    std::random_device random;
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%08x", unsigned(random()));
    prefix_ = prefix;
}

std::string RequestIds::next() {
    // The prefix, a dash and the count in at least eight hex digits.
    uint64_t n = ++count_;
    char digits[16];
    int length = 0;
    do {
        digits[length++] = "0123456789abcdef"[n & 15];
        n >>= 4;
    } while (n != 0);
    std::string id;
    id.reserve(prefix_.size() + 1 + std::max(length, 8));
    id += prefix_;
    id += '-';
    id.append(size_t(std::max(0, 8 - length)), '0');
    while (length > 0) id += digits[--length];
    return id;
}

bool RequestIds::acceptable(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (unsigned char c : id)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.' && c != ':') return false;
    return true;
}

}  // namespace hks
