#pragma once
// What part of the window a new picture changes. Each picture is its draw
// list with, for every item, the pixels it may touch (its bounds). Items
// that both pictures share in the same order draw the same pixels, so a
// pixel can only change where an item of one picture is missing from the
// other: the damage is the bounds of those items, merged into a few
// rectangles. Redrawing just those rectangles gives the new picture.

#include <cstddef>
#include <vector>

#include "engine/DrawList.h"

namespace engine {

// Whole pixels of the window.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : (long long)w * h; }
    bool contains(const PixelRect& o) const {
        return !o.empty() && o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

PixelRect intersection(const PixelRect& a, const PixelRect& b);
PixelRect unite(const PixelRect& a, const PixelRect& b);  // the box around both

// The items of `before` and `after` that the other picture does not share,
// as flags: those outside a longest common subsequence of the two lists.
void unsharedItems(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                   std::vector<bool>& beforeGone, std::vector<bool>& afterNew);

// Overlapping or nearly touching rectangles merged, at most `most` left,
// each within `window`; one rectangle when they would cover most of it.
std::vector<PixelRect> mergeRects(std::vector<PixelRect> rects, const PixelRect& window, size_t most = 8);

// The rectangles of the window that change from `before` to `after`.
std::vector<PixelRect> damagedRects(const std::vector<DrawItem>& before, const std::vector<PixelRect>& beforeBounds,
                                    const std::vector<DrawItem>& after, const std::vector<PixelRect>& afterBounds,
                                    const PixelRect& window);

}  // namespace engine
