#pragma once
// HMAC-SHA256 of short texts: OpenSSL's libcrypto in the native build
// (loaded when first used), the browser's Web Crypto in the web build. The
// browser answers later, so the digest comes to a callback: at once
// natively, once the browser has it on the web; nothing when it cannot be
// made (no libcrypto, no Web Crypto outside a secure page).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Digest256 = std::array<uint8_t, 32>;

void hmacSha256(std::string_view key, std::string_view message,
                std::function<void(const std::optional<Digest256>&)> done);
// Lower-case hexadecimal.
std::string hex(const Digest256& digest);

}  // namespace engine
