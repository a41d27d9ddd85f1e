#include "server/RequestIds.h"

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
    char id[32];
    std::snprintf(id, sizeof id, "%s-%08llx", prefix_.c_str(), static_cast<unsigned long long>(++count_));
    return id;
}

bool RequestIds::acceptable(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (unsigned char c : id)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.' && c != ':') return false;
    return true;
}

}  // namespace hks
