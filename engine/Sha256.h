#pragma once
// SHA-256 and HMAC-SHA256 (FIPS 180-4, RFC 2104), for keyed digests of short
// texts. Digests are 32 bytes; hex() writes them in lower-case hexadecimal.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using Digest256 = std::array<uint8_t, 32>;

Digest256 sha256(std::string_view data);
Digest256 hmacSha256(std::string_view key, std::string_view message);
std::string hex(const Digest256& digest);

}  // namespace engine
