/*
 * Compares a request's Origin with the configured list and sets the response headers that go with
 * it. check only gives a verdict and changes nothing; preflight sets neither the allowed origin
 * nor Vary, so its answer needs allow as well.
 */
#include "server/CorsPolicy.h"

#include <algorithm>

namespace hks {

namespace http = boost::beast::http;

CorsPolicy::CorsPolicy(std::vector<std::string> origins) : origins_(std::move(origins)) {
    any_ = std::find(origins_.begin(), origins_.end(), "*") != origins_.end();
}

CorsPolicy::Verdict CorsPolicy::check(const HttpRequest& req) const {
    auto found = req.find(http::field::origin);
    if (found == req.end()) return Verdict::NoOrigin;
    const std::string_view origin = found->value();
    // The comparison is of exact text: another scheme, port or letter case is Refused.
    if (any_ || std::find(origins_.begin(), origins_.end(), origin) != origins_.end()) return Verdict::Allowed;
    return Verdict::Refused;
}

void CorsPolicy::allow(std::string_view origin, HttpResponse& res) const {
    res.set(http::field::access_control_allow_origin, origin);
    res.set(http::field::access_control_expose_headers, "X-Request-Id");
    // The answer names one origin, so a cache must not reuse it for another.
    res.set(http::field::vary, "Origin");
}

void CorsPolicy::preflight(HttpResponse& res, const std::string& methods) const {
    res.result(204);
    res.set(http::field::access_control_allow_methods, methods);
    res.set(http::field::access_control_allow_headers, "Content-Type");
    res.set(http::field::access_control_max_age, "600");
}

}  // namespace hks
