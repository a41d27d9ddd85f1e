#pragma once
// How many connections are open, in all and from each client address, so
// that a flood from one address, or from everywhere, is refused at the door
// instead of queued. A client is an IPv4 address or an IPv6 /64 network.
// Trusted proxies count only toward the total.

#include <boost/asio/ip/address.hpp>

#include <atomic>
#include <map>
#include <mutex>

#include "server/TrustedProxies.h"

namespace hks {

class ConnectionLimits {
public:
    ConnectionLimits(int total, int perClient, const TrustedProxies& proxies);

    enum class Verdict { Admitted, Full, ClientFull };
    // Counts the connection in when it fits; from any thread.
    Verdict admit(const boost::asio::ip::address& peer);
    // Counts an admitted connection out.
    void release(const boost::asio::ip::address& peer);

    int open() const { return open_.load(); }
    int total() const { return total_; }

private:
    const int total_, perClient_;
    const TrustedProxies& proxies_;
    std::atomic<int> open_{0};
    std::mutex m_;
    std::map<boost::asio::ip::address, int> byClient_;
};

}  // namespace hks
