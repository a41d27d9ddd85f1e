#pragma once
// The reverse proxies that the service trusts: addresses and networks
// ("10.0.0.0/8", "::1"). A connection from one of them is not held to the
// per-client limit (every player behind it shares its address), and its
// X-Forwarded-For names the client; from anyone else the header is only a
// claim, logged as it came.

#include <boost/asio/ip/address.hpp>

#include <string>
#include <vector>

namespace hks {

class TrustedProxies {
public:
    // Entries as given to the setting; throws std::invalid_argument naming a bad one.
    explicit TrustedProxies(const std::vector<std::string>& entries = {});

    // Whether the text is an address or a network the setting takes.
    static bool valid(const std::string& entry);

    bool contains(const boost::asio::ip::address& address) const;
    bool empty() const { return networks_.empty(); }

    // The client of a request from `peer`: the peer itself, unless it is a
    // trusted proxy; then the nearest address in X-Forwarded-For (read from
    // its right end) that is not one, or the peer when the header has none.
    std::string client(const boost::asio::ip::address& peer, const std::string& forwardedFor) const;

    // An IPv4 address mapped into IPv6 (a dual-stack socket's view) as IPv4.
    static boost::asio::ip::address plain(const boost::asio::ip::address& address);

private:
    struct Network {
        boost::asio::ip::address base;
        unsigned prefix;
    };
    static bool parse(const std::string& entry, Network& out);
    std::vector<Network> networks_;
};

}  // namespace hks
