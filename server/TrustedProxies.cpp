/*
 * Parses each entry once into a base address and a prefix length, then compares addresses with
 * that list bit by bit. The client lookup asks contains() about the peer first, and reads the
 * forwarded entries only if the peer is in the list. Both sides of a comparison go through
 * plain(), so an IPv4 proxy is recognised on a dual-stack socket too.
 */
#include "server/TrustedProxies.h"

#include <stdexcept>

namespace hks {

namespace ip = boost::asio::ip;

namespace {

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

// The address's bytes: 4 of them for IPv4, 16 for IPv6.
std::vector<unsigned char> bytesOf(const ip::address& a) {
    if (a.is_v4()) {
        auto b = a.to_v4().to_bytes();
        return {b.begin(), b.end()};
    }
    auto b = a.to_v6().to_bytes();
    return {b.begin(), b.end()};
}

// The first `prefix` bits of two addresses of one family agree.
bool samePrefix(const ip::address& a, const ip::address& b, unsigned prefix) {
    if (a.is_v4() != b.is_v4()) return false;
    auto x = bytesOf(a), y = bytesOf(b);
    // A prefix of 0 skips the loop, so /0 matches every address of its own family.
    for (size_t i = 0; i < x.size() && prefix > 0; ++i) {
        unsigned bits = prefix >= 8 ? 8 : prefix;
        // For /12 the first byte gets the mask 0xff and the second, with 4 bits left, 0xff00 >> 4
        // cut to 0xf0; the bytes after that are not compared.
        unsigned mask = (0xff00u >> bits) & 0xffu;
        if ((x[i] & mask) != (y[i] & mask)) return false;
        prefix -= bits;
    }
    return true;
}

}  // namespace

ip::address TrustedProxies::plain(const ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return ip::make_address_v4(ip::v4_mapped, address.to_v6());
    return address;
}

bool TrustedProxies::parse(const std::string& entry, Network& out) {
    size_t slash = entry.find('/');
    boost::system::error_code ec;
    out.base = plain(ip::make_address(entry.substr(0, slash), ec));
    if (ec) return false;
    // Taken after plain(), so a base written as mapped IPv4 is held to 32, not 128.
    unsigned most = out.base.is_v4() ? 32 : 128;
    out.prefix = most;
    if (slash == std::string::npos) return true;
    std::string bits = entry.substr(slash + 1);
    if (bits.empty() || bits.size() > 3 || bits.find_first_not_of("0123456789") != std::string::npos) return false;
    out.prefix = unsigned(std::stoul(bits));
    return out.prefix <= most;
}

bool TrustedProxies::valid(const std::string& entry) {
    Network n;
    return parse(entry, n);
}

TrustedProxies::TrustedProxies(const std::vector<std::string>& entries) {
    for (auto& e : entries) {
        Network n;
        if (!parse(e, n)) throw std::invalid_argument("not an address or network: '" + e + "'");
        networks_.push_back(n);
    }
}

bool TrustedProxies::contains(const ip::address& address) const {
    ip::address a = plain(address);
    for (auto& n : networks_)
        if (samePrefix(a, n.base, n.prefix)) return true;
    return false;
}

std::string TrustedProxies::client(const ip::address& peer, const std::string& forwardedFor) const {
    if (!contains(peer)) return plain(peer).to_string();
    // Each proxy appends the address it heard from; the rightmost entry that
    // no trusted proxy wrote is the client. Anything left of it is the
    // client's own claim.
    std::string_view rest = forwardedFor;
    while (!rest.empty()) {
        size_t comma = rest.rfind(',');
        std::string item = trimmed(comma == std::string_view::npos ? rest : rest.substr(comma + 1));
        // With "a, b, c", c trusted and b not, b is returned and a is never read.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(0, comma);
        boost::system::error_code ec;
        ip::address a = ip::make_address(item, ec);
        if (ec) return plain(peer).to_string();  // not an address: no better answer than the proxy
        if (!contains(a)) return plain(a).to_string();
    }
    // The header was empty, or named trusted proxies throughout.
    return plain(peer).to_string();
}

}  // namespace hks
