#include "engine/Hmac.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <openssl/evp.h>
#include <openssl/hmac.h>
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

void hmacSha256(std::string_view key, std::string_view message,
                std::function<void(const std::optional<Digest256>&)> done) {
    Digest256 digest{};
    unsigned int length = 0;
    bool made = HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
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

// The page's crypto.subtle, or Node's (the play-script runs); the 32 bytes
// are written into `out`, then hk_hmac_done is called.
EM_JS(void, hk_hmac_start, (const char* key, int keyLength, const char* message, int messageLength, uint8_t* out,
                            PendingHmac* pending), {
    try {
        var subtle = typeof crypto !== 'undefined' && crypto.subtle ? crypto.subtle : require('crypto').webcrypto.subtle;
        var k = HEAPU8.slice(key, key + keyLength);
        var m = HEAPU8.slice(message, message + messageLength);
        subtle.importKey('raw', k, {name: 'HMAC', hash: 'SHA-256'}, false, ['sign'])
            .then(function(made) { return subtle.sign('HMAC', made, m); })
            .then(function(signature) {
                HEAPU8.set(new Uint8Array(signature), out);
                _hk_hmac_done(pending, 1);
            }, function() { _hk_hmac_done(pending, 0); });
    } catch (e) {
        _hk_hmac_done(pending, 0);
    }
});

void hmacSha256(std::string_view key, std::string_view message,
                std::function<void(const std::optional<Digest256>&)> done) {
    auto* pending = new PendingHmac{std::move(done)};
    hk_hmac_start(key.data(), int(key.size()), message.data(), int(message.size()), pending->digest.data(), pending);
}

#endif

}  // namespace engine
