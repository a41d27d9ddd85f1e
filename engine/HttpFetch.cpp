// The HTTP transport of the web build: the browser's own request (through
// emscripten's fetch), since a page can open no sockets. The same contract
// as the native transport: the completion comes back on the main thread at
// the start of a frame, and disposing cancels the request and drops it.

#include "engine/Http.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/Engine.h"

namespace engine {

struct HttpRequest::State {
    Engine* engine = nullptr;
    HttpRequest* owner = nullptr;
    std::string url, body;
    Completion done;
    emscripten_fetch_t* fetch = nullptr;
    bool cancelled = false;
    bool finished = false;
    std::string error, text;

    // Ends the request on the next frame, as the native worker does.
    void finish(const std::weak_ptr<State>& self, std::string failure, std::string reply);
};

namespace {

// The browser's handle on a request in flight names its state weakly.
struct Pending {
    std::weak_ptr<HttpRequest::State> state;
};

// Node (the play-script runs) has no XMLHttpRequest; the page has.
bool browserCanFetch() {
    return EM_ASM_INT({ return typeof XMLHttpRequest !== 'undefined' ? 1 : 0; }) != 0;
}

void settled(emscripten_fetch_t* fetch, bool ok) {
    // No bookkeeping: disposing is closing this fetch, and has cleaned up.
    auto* pending = static_cast<Pending*>(fetch->userData);
    if (!pending) return;
    fetch->userData = nullptr;
    std::weak_ptr<HttpRequest::State> weak = pending->state;
    delete pending;
    std::string failure, reply;
    if (fetch->data && fetch->numBytes) reply.assign(fetch->data, size_t(fetch->numBytes));
    if (fetch->status >= 400)
        failure = "HTTP status " + std::to_string(fetch->status);
    else if (!ok || fetch->status == 0)
        // The browser tells no more: unreachable, refused, blocked by CORS or mixed content, timed out.
        failure = "the request failed (no connection, refused, or not allowed by the server)";
    auto s = weak.lock();
    if (s) s->fetch = nullptr;
    emscripten_fetch_close(fetch);
    if (s) s->finish(weak, std::move(failure), std::move(reply));
}

void succeeded(emscripten_fetch_t* fetch) { settled(fetch, true); }
void failed(emscripten_fetch_t* fetch) { settled(fetch, false); }

}  // namespace

// The browser's own form encoding (URLSearchParams), field by field in order.
EM_JS(void, hk_form_begin, (), { Module.hkForm = new URLSearchParams(); });
EM_JS(void, hk_form_add, (const char* name, const char* value), {
    Module.hkForm.append(UTF8ToString(name), UTF8ToString(value));
});
// The encoded form's size in bytes, then the text into a buffer of that size and one.
EM_JS(int, hk_form_size, (), {
    Module.hkFormText = Module.hkForm.toString();
    Module.hkForm = undefined;
    return lengthBytesUTF8(Module.hkFormText);
});
EM_JS(void, hk_form_copy, (char* out, int size), {
    stringToUTF8(Module.hkFormText, out, size);
    Module.hkFormText = undefined;
});

std::string Form::encoded() const {
    hk_form_begin();
    for (auto& [name, value] : fields_) hk_form_add(name.c_str(), value.c_str());
    std::string out(size_t(hk_form_size()), '\0');
    hk_form_copy(out.data(), int(out.size()) + 1);
    return out;
}

void HttpRequest::State::finish(const std::weak_ptr<State>& self, std::string failure, std::string reply) {
    engine->post([self, failure = std::move(failure), reply = std::move(reply)]() mutable {
        auto s = self.lock();
        if (!s || s->cancelled) return;
        s->finished = true;
        s->error = std::move(failure);
        s->text = std::move(reply);
        if (s->done) {
            Completion done = s->done;
            done(*s->owner);
        }
    });
}

std::unique_ptr<HttpRequest> HttpRequest::post(Engine& engine, const std::string& url, const Form& form,
                                               Completion done, HttpLimits limits) {
    std::unique_ptr<HttpRequest> request(new HttpRequest);
    auto s = std::make_shared<State>();
    s->engine = &engine;
    s->owner = request.get();
    s->url = url;
    s->body = form.encoded();
    s->done = std::move(done);
    request->state_ = s;
    if (url.empty() || !browserCanFetch()) {
        s->finish(s, url.empty() ? "no address to send the request to" : "this environment has no HTTP", "");
        return request;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits.total.count());
    static const char* headers[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    attr.requestHeaders = headers;
    attr.requestData = s->body.c_str();
    attr.requestDataSize = s->body.size();
    attr.onsuccess = succeeded;
    attr.onerror = failed;
    attr.userData = new Pending{s};
    s->fetch = emscripten_fetch(&attr, url.c_str());
    return request;
}

HttpRequest::~HttpRequest() { dispose(); }

void HttpRequest::dispose() {
    if (!state_) return;
    state_->cancelled = true;
    state_->done = nullptr;
    if (emscripten_fetch_t* fetch = state_->fetch) {
        state_->fetch = nullptr;
        delete static_cast<Pending*>(fetch->userData);
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);  // aborts it; its error callback finds nothing to do
    }
}

bool HttpRequest::isDone() const { return state_ && state_->finished; }

const std::string& HttpRequest::error() const { return state_->error; }

const std::string& HttpRequest::text() const { return state_->text; }

}  // namespace engine
