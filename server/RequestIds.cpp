#include "server/RequestIds.h"

#include <algorithm>
#include <charconv>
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
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, ++count_, 16).ptr;
    size_t length = size_t(end - digits);
    std::string id;
    id.reserve(prefix_.size() + 1 + std::max<size_t>(length, 8));
    id += prefix_;
    id += '-';
    id.append(length < 8 ? 8 - length : 0, '0');
    id.append(digits, length);
    return id;
}

bool RequestIds::acceptable(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (unsigned char c : id)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.' && c != ':') return false;
    return true;
}

}  // namespace hks
