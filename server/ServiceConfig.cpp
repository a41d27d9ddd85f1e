#include "server/ServiceConfig.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace hks {

std::string ServiceConfig::database() const {
    if (!db.empty()) return db;
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (data && *data) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/hollowkey-server/clear-numbers.db";
}

int ServiceConfig::defaultThreads() {
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

bool isPostgresUrl(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::string describeDatabase(const std::string& db) {
    if (!isPostgresUrl(db)) return db;
    // scheme://user:password@host... : the password goes.
    size_t start = db.find("://") + 3;
    size_t at = db.find('@', start);
    size_t slash = db.find('/', start);
    std::string shown = db;
    if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
        size_t colon = db.find(':', start);
        if (colon != std::string::npos && colon < at) shown = db.substr(0, colon) + ":***" + db.substr(at);
    }
    // A password given as a query parameter goes too.
    size_t q = shown.find("password=");
    if (q != std::string::npos) {
        size_t end = shown.find('&', q);
        shown = shown.substr(0, q) + "password=***" + (end == std::string::npos ? "" : shown.substr(end));
    }
    return shown;
}

}  // namespace hks
