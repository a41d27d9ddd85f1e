#include "engine/Hmac.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <dlfcn.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <mutex>
#endif

namespace engine {

std::string hex(const Digest256& digest) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : digest) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

#ifndef __EMSCRIPTEN__

namespace {

// libcrypto, loaded when the first keyed hash is made rather than with the
// program (as libcurl is, engine/CurlLibrary.h): nothing at the start needs
// it. Its two functions, typed as its header declares them.
struct Crypto {
    decltype(&HMAC) hmac = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
};

const Crypto* crypto() {
    static Crypto c;
    static std::once_flag once;
    std::call_once(once, [] {
        void* lib = ::dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        c.hmac = reinterpret_cast<decltype(&HMAC)>(::dlsym(lib, "HMAC"));
        c.sha256 = reinterpret_cast<decltype(&EVP_sha256)>(::dlsym(lib, "EVP_sha256"));
    });
    return c.hmac && c.sha256 ? &c : nullptr;
}

}  // namespace

void hmacSha256(std::string_view key, std::string_view message,
                std::function<void(const std::optional<Digest256>&)> done) {
    Digest256 digest{};
    unsigned int length = 0;
    const Crypto* c = crypto();
    bool made = c &&
                c->hmac(c->sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
                        message.size(), digest.data(), &length) != nullptr &&
                length == digest.size();
    done(made ? std::optional<Digest256>(digest) : std::nullopt);
}

#else

namespace {

struct PendingHmac {
    std::function<void(const std::optional<Digest256>&)> done;
    Digest256 digest{};
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void hk_hmac_done(PendingHmac* pending, int made) {
    pending->done(made ? std::optional<Digest256>(pending->digest) : std::nullopt);
    delete pending;
}

// The page's Web Crypto (crypto.subtle, which answers once the page's loop
// has run), or under Node (the play-script runs, whose loop never yields)
// Node's own at once; the 32 bytes are written into `out`, then
// hk_hmac_done is called.
EM_JS(void, hk_hmac_start, (const char* key, int keyLength, const char* message, int messageLength, uint8_t* out,
                            PendingHmac* pending), {
    var k = HEAPU8.slice(key, key + keyLength);
    var m = HEAPU8.slice(message, message + messageLength);
    if (typeof process !== 'undefined' && process.versions && process.versions.node) {
        var made = 0;
        try {
            HEAPU8.set(require('crypto').createHmac('sha256', k).update(m).digest(), out);
            made = 1;
        } catch (e) {
        }
        _hk_hmac_done(pending, made);
        return;
    }
    var signed;
    try {
        var subtle = crypto.subtle;
        signed = subtle.importKey('raw', k, {name: 'HMAC', hash: 'SHA-256'}, false, ['sign'])
            .then(function(made) { return subtle.sign('HMAC', made, m); });
    } catch (e) {
        signed = Promise.reject(e);  // no Web Crypto here (not a secure page)
    }
    signed.then(function(signature) {
        HEAPU8.set(new Uint8Array(signature), out);
        _hk_hmac_done(pending, 1);
    }, function() { _hk_hmac_done(pending, 0); });
});

void hmacSha256(std::string_view key, std::string_view message,
                std::function<void(const std::optional<Digest256>&)> done) {
    auto* pending = new PendingHmac{std::move(done)};
    hk_hmac_start(key.data(), int(key.size()), message.data(), int(message.size()), pending->digest.data(), pending);
}

#endif

}  // namespace engine
