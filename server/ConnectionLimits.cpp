/*
 * Keeps an atomic total and a map of counts per client under a mutex. admit takes a place in the
 * total first and gives it back when the client's own limit refuses. An admitted connection needs
 * exactly one release with the same peer, since the map key is worked out from it again.
 */
#include "server/ConnectionLimits.h"

namespace hks {

namespace {

// Whom a connection counts against: an IPv4 address, or the /64 network of
// an IPv6 one (a single client is given a whole /64).
boost::asio::ip::address clientOf(const boost::asio::ip::address& peer) {
    auto a = TrustedProxies::plain(peer);
    if (a.is_v4()) return a;
    auto bytes = a.to_v6().to_bytes();
    for (size_t i = 8; i < bytes.size(); ++i) bytes[i] = 0;
    return boost::asio::ip::address_v6(bytes);
}

}  // namespace

ConnectionLimits::ConnectionLimits(int total, int perClient, const TrustedProxies& proxies)
    : total_(total), perClient_(perClient), proxies_(proxies) {}

ConnectionLimits::Verdict ConnectionLimits::admit(const boost::asio::ip::address& peer) {
    // fetch_add returns the count before adding: with total_ 2 the third caller sees 2 and takes
    // its own increment back.
    if (open_.fetch_add(1) >= total_) {
        open_.fetch_sub(1);
        return Verdict::Full;
    }
    if (proxies_.contains(peer)) return Verdict::Admitted;
    std::lock_guard lock(m_);
    int& n = byClient_[clientOf(peer)];
    if (n >= perClient_) {
        // The lookup above has just made an entry of 0 for a new client; it goes again, so
        // refusals leave nothing in the map.
        if (n == 0) byClient_.erase(clientOf(peer));
        open_.fetch_sub(1);
        return Verdict::ClientFull;
    }
    ++n;
    return Verdict::Admitted;
}

void ConnectionLimits::release(const boost::asio::ip::address& peer) {
    open_.fetch_sub(1);
    if (proxies_.contains(peer)) return;
    std::lock_guard lock(m_);
    auto it = byClient_.find(clientOf(peer));
    if (it != byClient_.end() && --it->second == 0) byClient_.erase(it);
}

}  // namespace hks
