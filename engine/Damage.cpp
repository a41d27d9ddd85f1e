#include "engine/Damage.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

// Above this many cells the middle of two lists is not matched item by
// item; all of it counts as changed (a scene change, where that is true).
constexpr size_t kMaxMatchCells = size_t(1) << 16;

// Two rectangles this close are drawn as one: a few items more are cheaper
// than a second pass over the list.
constexpr long long kMergeSlack = 64 * 64;
constexpr size_t kMaxRectsToMerge = 64;

}  // namespace

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void unsharedItems(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                   std::vector<bool>& beforeGone, std::vector<bool>& afterNew) {
    beforeGone.assign(before.size(), false);
    afterNew.assign(after.size(), false);
    // The same beginning and end are shared; a frame's change is in between.
    size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    size_t n = before.size() - head - tail, m = after.size() - head - tail;
    if (n == 0 || m == 0 || n * m > kMaxMatchCells) {
        for (size_t i = 0; i < n; ++i) beforeGone[head + i] = true;
        for (size_t j = 0; j < m; ++j) afterNew[head + j] = true;
        return;
    }
    // Longest common subsequence of the middles: len[i][j] for the suffixes
    // from i and j.
    std::vector<uint16_t> len((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint16_t& { return len[i * (m + 1) + j]; };
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            at(i, j) = before[head + i] == after[head + j] ? uint16_t(at(i + 1, j + 1) + 1)
                                                           : std::max(at(i + 1, j), at(i, j + 1));
    size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (before[head + i] == after[head + j]) {
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            beforeGone[head + i++] = true;
        } else {
            afterNew[head + j++] = true;
        }
    }
    for (; i < n; ++i) beforeGone[head + i] = true;
    for (; j < m; ++j) afterNew[head + j] = true;
}

std::vector<PixelRect> mergeRects(std::vector<PixelRect> rects, const PixelRect& window, size_t most) {
    std::vector<PixelRect> out;
    for (auto& r : rects) {
        PixelRect c = intersection(r, window);
        if (!c.empty()) out.push_back(c);
    }
    // Many changed items: a change of view; one rectangle serves.
    if (out.size() > kMaxRectsToMerge) {
        PixelRect all;
        for (auto& r : out) all = unite(all, r);
        return {all};
    }
    // Merge the best pair (any two that overlap, else the two whose box adds
    // the least) while that is cheap, or while there are too many.
    while (out.size() > 1) {
        size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                long long g = intersection(out[i], out[j]).empty()
                                  ? unite(out[i], out[j]).area() - out[i].area() - out[j].area()
                                  : -1;
                if (g < best) {
                    best = g;
                    bi = i;
                    bj = j;
                }
            }
        if (best > kMergeSlack && out.size() <= most) break;
        out[bi] = unite(out[bi], out[bj]);
        out.erase(out.begin() + long(bj));
    }
    long long covered = 0;
    PixelRect all;
    for (auto& r : out) {
        covered += r.area();
        all = unite(all, r);
    }
    if (out.size() > 1 && covered * 10 > window.area() * 6) return {all};
    return out;
}

std::vector<PixelRect> damagedRects(const std::vector<DrawItem>& before, const std::vector<PixelRect>& beforeBounds,
                                    const std::vector<DrawItem>& after, const std::vector<PixelRect>& afterBounds,
                                    const PixelRect& window) {
    std::vector<bool> gone, added;
    unsharedItems(before, after, gone, added);
    std::vector<PixelRect> rects;
    for (size_t i = 0; i < before.size(); ++i)
        if (gone[i]) rects.push_back(beforeBounds[i]);
    for (size_t j = 0; j < after.size(); ++j)
        if (added[j]) rects.push_back(afterBounds[j]);
    return mergeRects(std::move(rects), window);
}

}  // namespace engine
