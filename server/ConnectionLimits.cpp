#include "server/ConnectionLimits.h"

namespace hks {

ConnectionLimits::ConnectionLimits(int total, int perClient, const TrustedProxies& proxies)
    : total_(total), perClient_(perClient), proxies_(proxies) {}

ConnectionLimits::Verdict ConnectionLimits::admit(const boost::asio::ip::address& peer) {
    if (open_.fetch_add(1) >= total_) {
        open_.fetch_sub(1);
        return Verdict::Full;
    }
    if (proxies_.contains(peer)) return Verdict::Admitted;
    std::lock_guard lock(m_);
    int& n = byClient_[TrustedProxies::plain(peer)];
    if (n >= perClient_) {
        if (n == 0) byClient_.erase(TrustedProxies::plain(peer));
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
    auto it = byClient_.find(TrustedProxies::plain(peer));
    if (it != byClient_.end() && --it->second == 0) byClient_.erase(it);
}

}  // namespace hks
