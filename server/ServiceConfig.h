#pragma once
// What the service runs with: built-in defaults, overridden by the config
// file, overridden by the command line.

#include <cstddef>
#include <string>
#include <vector>

namespace hks {

struct ServiceConfig {
    std::string host = "127.0.0.1";
    int port = 8765;
    // A SQLite file, or a postgresql:// URL; empty: clear-numbers.db in the
    // user's data folder.
    std::string db;
    // The app ids counted; any other is refused.
    std::vector<std::string> apps{"cellar07"};
    // Browser origins allowed to call the service ("*": any).
    std::vector<std::string> corsOrigins;
    int threads = 128;             // workers; also the most connections open at once
    int backlog = 1024;            // connections waiting for a worker
    double readTimeout = 5;        // seconds
    double writeTimeout = 5;
    int keepAliveTimeout = 2;      // whole seconds
    int keepAliveMax = 100;        // requests on one connection
    size_t maxBody = 4096;         // bytes
    std::string accessLog = "-";   // "-": standard output; "off"; or a file

    // The database to open: `db`, else the default SQLite file.
    std::string database() const;
};

// True for a postgresql:// (or postgres://) URL.
bool isPostgresUrl(const std::string& db);

// A database address fit for logs: a URL's password is masked.
std::string describeDatabase(const std::string& db);

}  // namespace hks
