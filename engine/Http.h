#pragma once
// HTTP form requests: a form of text fields POSTed URL-encoded to a URL on a
// worker thread. The completion comes back on the main thread through
// Engine::post, in a later frame. Destroying (or disposing) a request
// cancels it and drops its completion, so an owner that has gone away is
// never called. A request must not outlive its engine.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;

// Text fields, sent in the order they were added.
class Form {
public:
    void add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    // application/x-www-form-urlencoded: name=value pairs joined by "&".
    std::string encoded() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// Time-outs of our own, so that a dead server never leaves a screen waiting,
// and a bound on the reply, so that no server can fill the game's memory.
struct HttpLimits {
    std::chrono::milliseconds connect{10'000};
    std::chrono::milliseconds total{30'000};
    size_t maxReply = 64 << 10;  // bytes of body; a longer reply fails the request
};

class HttpRequest {
public:
    using Completion = std::function<void(HttpRequest&)>;

    // Starts the POST at once; `done`, when given, runs on the main thread
    // when it has finished (after isDone() turns true).
    static std::unique_ptr<HttpRequest> post(Engine& engine, const std::string& url, const Form& form,
                                             Completion done = {}, HttpLimits limits = {});
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Turns true on the main thread once the request has finished.
    bool isDone() const;
    // Empty on success; otherwise why it failed (no connection, time-out,
    // a reply too long, an HTTP status other than 2xx: a redirect is not
    // followed, and its body is no answer).
    const std::string& error() const;
    // The body of the reply as text; empty when the request failed.
    const std::string& text() const;

    // Cancels a running request; its completion never comes.
    void dispose();

    struct State;

private:
    HttpRequest() = default;
    std::shared_ptr<State> state_;
};

}  // namespace engine
