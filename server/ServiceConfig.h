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
    // Reverse proxies whose X-Forwarded-For names the client, and whose
    // connections are not held to the per-client limit: addresses or
    // networks (10.0.0.0/8).
    std::vector<std::string> trustedProxies;
    int threads = defaultThreads();  // threads serving connections
    int backlog = 1024;              // connections the kernel holds before they are accepted
    int maxConnections = 16384;      // open at once; past it new ones are refused
    int maxConnectionsPerClient = 256;  // open at once from one address
    double readTimeout = 5;          // seconds for a request's whole header block, and again for its body
    double writeTimeout = 5;         // seconds to send an answer
    double keepAliveTimeout = 2;     // seconds an idle connection is kept open
    double drainTimeout = 10;        // seconds that a stop lets requests in flight finish
    int keepAliveMax = 100;          // requests on one connection
    size_t maxBody = 4096;           // bytes
    size_t maxHeaderBytes = 16384;   // the request's header block, request line included
    std::string accessLog = "-";     // "-": standard output; "off"; or a file

    // The database to open: `db`, else the default SQLite file.
    std::string database() const;

    // One a core, at most 8: the event loops rarely wait, and the counts
    // have a writer of their own.
    static int defaultThreads();
};

// True for a postgresql:// (or postgres://) URL.
bool isPostgresUrl(const std::string& db);

// A database address fit for logs: a URL's password is masked.
std::string describeDatabase(const std::string& db);

}  // namespace hks
