#include "server/Setting.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "server/TrustedProxies.h"

namespace hks {

namespace {

std::string wholeNumber(const std::string& text, long long min, long long max, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size() || out < min || out > max)
        return "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", found '" +
               text + "'";
    return "";
}

template <class T>
std::function<std::string(ServiceConfig&, const std::string&)> number(T ServiceConfig::*field, long long min,
                                                                     long long max) {
    return [=](ServiceConfig& c, const std::string& text) {
        long long v = 0;
        std::string error = wholeNumber(text, min, max, v);
        if (error.empty()) c.*field = T(v);
        return error;
    };
}

std::function<std::string(ServiceConfig&, const std::string&)> seconds(double ServiceConfig::*field) {
    return [=](ServiceConfig& c, const std::string& text) -> std::string {
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0.001 || v > 3600)
            return "expected seconds from 0.001 to 3600, found '" + text + "'";
        c.*field = v;
        return "";
    };
}

// App ids are short words: letters, digits, '.', '_' and '-'.
bool isAppId(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (unsigned char ch : s)
        if (!std::isalnum(ch) && ch != '.' && ch != '_' && ch != '-') return false;
    return true;
}

// An origin as browsers send it: scheme://host[:port], no path.
bool isOrigin(const std::string& s) {
    if (s == "*") return true;
    size_t sep = s.find("://");
    if (sep == std::string::npos || sep == 0 || sep + 3 == s.size()) return false;
    std::string scheme = s.substr(0, sep);
    if (scheme != "http" && scheme != "https") return false;
    for (size_t i = sep + 3; i < s.size(); ++i) {
        unsigned char ch = s[i];
        if (ch == '/' || ch == '?' || ch == '#' || ch <= ' ' || ch >= 0x7f) return false;
    }
    return true;
}

std::string listenAddress(ServiceConfig& c, const std::string& text) {
    std::string host, port;
    if (!text.empty() && text[0] == '[') {  // [::1]:8765
        size_t close = text.find(']');
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') return "expected [HOST]:PORT";
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        size_t colon = text.rfind(':');
        if (colon == std::string::npos) return "expected HOST:PORT, found '" + text + "'";
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    if (host.empty()) return "expected HOST:PORT, found '" + text + "'";
    long long p = 0;
    std::string error = wholeNumber(port, 0, 65535, p);
    if (!error.empty()) return "the port: " + error;
    c.host = host;
    c.port = int(p);
    return "";
}

}  // namespace

const std::vector<Setting>& settingTable() {
    static const std::vector<Setting> table = {
        {"listen", "listen", "HOST:PORT", "address to serve on (default 127.0.0.1:8765; port 0: any free one)",
         listenAddress, {}},
        {"db", "db", "PATH|URL",
         "the counts: a SQLite file, or a postgresql:// URL (default: "
         "$XDG_DATA_HOME/hollowkey-server/clear-numbers.db)",
         [](ServiceConfig& c, const std::string& v) -> std::string {
             if (v.empty()) return "expected a file or a postgresql:// URL";
             c.db = v;
             return "";
         },
         {}},
        {"app", "apps", "ID", "an app id to count (repeat for more; default cellar07); any other is refused",
         [](ServiceConfig& c, const std::string& v) -> std::string {
             if (!isAppId(v)) return "an app id is 1 to 64 letters, digits, '.', '_' or '-', found '" + v + "'";
             for (auto& a : c.apps)
                 if (a == v) return "";
             c.apps.push_back(v);
             return "";
         },
         [](ServiceConfig& c) { c.apps.clear(); }},
        {"cors-origin", "cors_origins", "ORIGIN",
         "a browser origin allowed to call the service, e.g. https://play.example (repeat for more; * for any)",
         [](ServiceConfig& c, const std::string& v) -> std::string {
             if (!isOrigin(v)) return "expected an origin such as https://play.example, found '" + v + "'";
             c.corsOrigins.push_back(v);
             return "";
         },
         [](ServiceConfig& c) { c.corsOrigins.clear(); }},
        {"trusted-proxy", "trusted_proxies", "ADDRESS[/BITS]",
         "a reverse proxy in front, by address or network: its X-Forwarded-For names the client in the access log, "
         "and its connections are not held to max_connections_per_client (repeat for more)",
         [](ServiceConfig& c, const std::string& v) -> std::string {
             if (!TrustedProxies::valid(v)) return "expected an address or a network such as 10.0.0.0/8, found '" + v + "'";
             c.trustedProxies.push_back(v);
             return "";
         },
         [](ServiceConfig& c) { c.trustedProxies.clear(); }},
        {"threads", "threads", "N", "threads serving connections, each an event loop (default: one a core, at most 8)",
         number(&ServiceConfig::threads, 1, 4096), {}},
        {"backlog", "backlog", "N", "connections the kernel holds before the service accepts them (default 1024)",
         number(&ServiceConfig::backlog, 1, 65535), {}},
        {"max-connections", "max_connections", "N",
         "connections open at once; past it new ones are refused at once with 503 (default 16384)",
         number(&ServiceConfig::maxConnections, 1, 1000000), {}},
        {"max-connections-per-client", "max_connections_per_client", "N",
         "connections open at once from one address (an IPv6 /64 network); past it new ones are refused with 429 (default 256)",
         number(&ServiceConfig::maxConnectionsPerClient, 1, 1000000), {}},
        {"read-timeout", "read_timeout", "SECONDS",
         "longest time for a request's whole header block, and then for its whole body (default 5)",
         seconds(&ServiceConfig::readTimeout), {}},
        {"write-timeout", "write_timeout", "SECONDS", "longest time to send an answer (default 5)",
         seconds(&ServiceConfig::writeTimeout), {}},
        {"keep-alive-timeout", "keep_alive_timeout", "SECONDS",
         "how long an idle connection is kept open between requests (default 2)",
         seconds(&ServiceConfig::keepAliveTimeout), {}},
        {"keep-alive-max", "keep_alive_max", "N", "requests served on one connection (default 100)",
         number(&ServiceConfig::keepAliveMax, 1, 100000), {}},
        {"drain-timeout", "drain_timeout", "SECONDS",
         "on SIGTERM, how long the requests in flight may take to finish before the rest are closed (default 10)",
         seconds(&ServiceConfig::drainTimeout), {}},
        {"max-body", "max_body", "BYTES", "largest request body; larger ones are refused with 413 (default 4096)",
         number(&ServiceConfig::maxBody, 64, 8192), {}},
        {"max-header-bytes", "max_header_bytes", "BYTES",
         "largest request header block, request line included; larger ones are refused with 431 (default 16384)",
         number(&ServiceConfig::maxHeaderBytes, 1024, 65536), {}},
        {"access-log", "access_log", "-|off|FILE",
         "one line per request: to standard output (-, the default), nowhere (off), or appended to FILE",
         [](ServiceConfig& c, const std::string& v) -> std::string {
             if (v.empty()) return "expected -, off or a file";
             c.accessLog = v;
             return "";
         },
         {}},
    };
    return table;
}

}  // namespace hks
