#include "server/CorsPolicy.h"

#include <algorithm>

namespace hks {

CorsPolicy::CorsPolicy(std::vector<std::string> origins) : origins_(std::move(origins)) {
    any_ = std::find(origins_.begin(), origins_.end(), "*") != origins_.end();
}

CorsPolicy::Verdict CorsPolicy::check(const httplib::Request& req) const {
    if (!req.has_header("Origin")) return Verdict::NoOrigin;
    const std::string origin = req.get_header_value("Origin");
    if (any_ || std::find(origins_.begin(), origins_.end(), origin) != origins_.end()) return Verdict::Allowed;
    return Verdict::Refused;
}

void CorsPolicy::allow(const httplib::Request& req, httplib::Response& res) const {
    res.set_header("Access-Control-Allow-Origin", req.get_header_value("Origin"));
    res.set_header("Access-Control-Expose-Headers", "X-Request-Id");
    res.set_header("Vary", "Origin");
}

void CorsPolicy::preflight(httplib::Response& res, const std::string& methods) const {
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", methods);
    res.set_header("Access-Control-Allow-Headers", "Content-Type");
    res.set_header("Access-Control-Max-Age", "600");
}

}  // namespace hks
