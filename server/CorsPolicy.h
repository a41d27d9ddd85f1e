#pragma once
// Which browser origins may call the service (the web build of the game
// calls it from its page). A browser names the page's origin in every POST,
// to its own host too; one that is not allowed is refused before anything
// is counted, so no other site can make its visitors' browsers post clears.
// Requests without an Origin (the game on phones and desktops) pass.

#include <string>
#include <vector>

#include "server/HttpServer.h"

namespace hks {

class CorsPolicy {
public:
    explicit CorsPolicy(std::vector<std::string> origins);

    enum class Verdict { NoOrigin, Allowed, Refused };
    Verdict check(const HttpRequest& req) const;

    // The headers that let the browser read an answer to an allowed origin.
    void allow(std::string_view origin, HttpResponse& res) const;
    // The answer to an allowed preflight (OPTIONS) for `methods`.
    void preflight(HttpResponse& res, const std::string& methods) const;

private:
    std::vector<std::string> origins_;
    bool any_ = false;
};

}  // namespace hks
