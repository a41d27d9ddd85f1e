/*
 * Measures how far two pictures lie apart by averaging the difference of each channel over square
 * blocks. eachBlock() measures for both compareImages(), which counts the blocks over the
 * threshold, and differingBlocks(), which lists their corners. withinTolerance() then judges the
 * count, so it needs the same tolerance as the comparison.
 */
#include "engine/ImageDiff.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::string ImageDifference::text() const {
    if (!sameSize) return "the pictures differ in size";
    return std::to_string(differing) + " of " + std::to_string(blocks) + " blocks differ (worst by " +
           std::to_string(int(std::lround(worst))) + " of 255)";
}

namespace {

// Calls f(x, y, worst) for every block: its corner and the largest mean
// difference of one channel.
template <class F>
void eachBlock(const Image& a, const Image& b, const ImageTolerance& t, F&& f) {
    for (int by = 0; by < a.height; by += t.block)
        for (int bx = 0; bx < a.width; bx += t.block) {
            double sum[4] = {};
            int n = 0;
            for (int y = by; y < std::min(by + t.block, a.height); ++y)
                for (int x = bx; x < std::min(bx + t.block, a.width); ++x, ++n) {
                    size_t i = (size_t(y) * a.width + x) * 4;
                    // The sign is kept, so +100 at one pixel and -100 at another in the block
                    // cancel out.
                    for (int c = 0; c < 4; ++c) sum[c] += int(a.rgba[i + c]) - int(b.rgba[i + c]);
                }
            float worst = 0;
            // n is the block's real pixel count, smaller where the picture's edge cuts it. In a
            // full 4 by 4 block, four pixels off by 200 give 50, one gives 12.5.
            for (double s : sum) worst = std::max(worst, float(std::abs(s) / n));
            f(bx, by, worst);
        }
}

bool sameSize(const Image& a, const Image& b) {
    return a.width == b.width && a.height == b.height && a.rgba.size() == b.rgba.size();
}

}  // namespace

ImageDifference compareImages(const Image& a, const Image& b, const ImageTolerance& t) {
    ImageDifference d;
    if (!sameSize(a, b)) {
        d.sameSize = false;
        return d;
    }
    eachBlock(a, b, t, [&](int, int, float worst) {
        ++d.blocks;
        d.worst = std::max(d.worst, worst);
        if (worst > t.threshold) ++d.differing;
    });
    return d;
}

std::vector<std::pair<int, int>> differingBlocks(const Image& a, const Image& b, const ImageTolerance& t) {
    std::vector<std::pair<int, int>> out;
    // An empty list can thus mean pictures of different sizes as well as matching ones.
    if (!sameSize(a, b)) return out;
    eachBlock(a, b, t, [&](int x, int y, float worst) {
        if (worst > t.threshold) out.emplace_back(x, y);
    });
    return out;
}

bool withinTolerance(const ImageDifference& d, const ImageTolerance& t) {
    // With the default share, 90000 blocks (900 by 1600 pixels) allow about 45 to differ, and
    // fewer than 2000 allow none.
    return d.sameSize && d.differing <= t.allowedShare * d.blocks;
}

}  // namespace engine
