#pragma once
// Work over many independent pieces on several threads: the analyses of an
// explored room, once its game processes are gone. Each piece is done once,
// by whichever thread comes to it first; what each thread gathers is its
// own (`worker` tells which), to be put together after, in a fixed order.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace hk::check {

// Calls fn(i, worker) for every i below n, on up to `threads` threads
// (worker 0 is this one), a block of `block` pieces at a time.
template <class F>
void parallelFor(size_t n, int threads, F fn, size_t block = 64) {
    threads = int(std::clamp<size_t>(size_t(std::max(threads, 1)), 1, std::max<size_t>(1, (n + block - 1) / block)));
    std::atomic<size_t> next{0};
    auto work = [&](int worker) {
        for (size_t start; (start = next.fetch_add(block)) < n;)
            for (size_t i = start, end = std::min(n, start + block); i < end; ++i) fn(i, worker);
    };
    std::vector<std::thread> others;
    for (int w = 1; w < threads; ++w) others.emplace_back(work, w);
    work(0);
    for (auto& t : others) t.join();
}

}  // namespace hk::check
