#pragma once
// Which browser origins may call the service (the web build of the game
// calls it from its page). A browser names the page's origin in every
// cross-origin POST; one that is not allowed is refused before anything is
// counted, so no other site can make its visitors' browsers post clears.
// Requests without an Origin (the game on phones and desktops) pass.

#include <httplib.h>

#include <string>
#include <vector>

namespace hks {

class CorsPolicy {
public:
    explicit CorsPolicy(std::vector<std::string> origins);

    enum class Verdict { NoOrigin, Allowed, Refused };
    Verdict check(const httplib::Request& req) const;

    // The headers that let the browser read an answer to an allowed origin.
    void allow(const httplib::Request& req, httplib::Response& res) const;
    // The answer to an allowed preflight (OPTIONS) for `methods`.
    void preflight(httplib::Response& res, const std::string& methods) const;

private:
    std::vector<std::string> origins_;
    bool any_ = false;
};

}  // namespace hks
