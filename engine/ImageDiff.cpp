#include "engine/ImageDiff.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::string ImageDifference::text() const {
    if (!sameSize) return "the pictures differ in size";
    return std::to_string(differing) + " of " + std::to_string(blocks) + " blocks differ (worst by " +
           std::to_string(int(std::lround(worst))) + " of 255)";
}

ImageDifference compareImages(const Image& a, const Image& b, const ImageTolerance& t) {
    ImageDifference d;
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        d.sameSize = false;
        return d;
    }
    for (int by = 0; by < a.height; by += t.block)
        for (int bx = 0; bx < a.width; bx += t.block) {
            double sum[4] = {};
            int n = 0;
            for (int y = by; y < std::min(by + t.block, a.height); ++y)
                for (int x = bx; x < std::min(bx + t.block, a.width); ++x, ++n) {
                    size_t i = (size_t(y) * a.width + x) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += int(a.rgba[i + c]) - int(b.rgba[i + c]);
                }
            float worst = 0;
            for (double s : sum) worst = std::max(worst, float(std::abs(s) / n));
            ++d.blocks;
            d.worst = std::max(d.worst, worst);
            if (worst > t.threshold) ++d.differing;
        }
    return d;
}

bool withinTolerance(const ImageDifference& d, const ImageTolerance& t) {
    return d.sameSize && d.differing <= t.allowedShare * d.blocks;
}

}  // namespace engine
