// Which part of the window a new picture changes: the items two draw lists
// do not share, and their bounds merged into a few rectangles.

#include <gtest/gtest.h>

#include "engine/Damage.h"

namespace {

engine::DrawItem item(const char* picture) {
    engine::DrawItem d;
    d.kind = engine::DrawItem::Kind::Picture;
    d.picture = picture;
    return d;
}

std::vector<engine::DrawItem> items(const std::string& letters) {
    std::vector<engine::DrawItem> out;
    for (char c : letters) out.push_back(item(std::string(1, c).c_str()));
    return out;
}

std::string flags(const std::vector<bool>& v) {
    std::string s;
    for (bool b : v) s += b ? 'x' : '.';
    return s;
}

TEST(Damage, OnlyTheItemsOutsideTheSharedOrderCount) {
    struct Case {
        const char* before;
        const char* after;
        const char* gone;
        const char* added;
    } cases[] = {
        {"abcd", "abcd", "....", "...."},
        {"abcd", "abxd", "..x.", "..x."},      // one item changed
        {"abcd", "abd", "..x.", "..."},        // one hidden
        {"abd", "abcd", "...", "..x."},        // one shown
        {"abcd", "acbd", ".x..", "..x."},      // two swapped in order: one of them moved
        {"axbcdy", "azbcdw", ".x...x", ".x...x"},  // two apart, the middle shared
        {"", "ab", "", "xx"},
    };
    for (const Case& c : cases) {
        std::vector<bool> gone, added;
        engine::unsharedItems(items(c.before), items(c.after), gone, added);
        EXPECT_EQ(flags(gone), c.gone) << c.before << " -> " << c.after;
        EXPECT_EQ(flags(added), c.added) << c.before << " -> " << c.after;
    }
}

TEST(Damage, RectanglesMergeWhenTheyMeetOrAreClose) {
    engine::PixelRect window{0, 0, 1000, 1000};
    // Far apart: two rectangles; overlapping or close: one; clipped to the window.
    auto far = engine::mergeRects({{10, 10, 20, 20}, {800, 800, 20, 20}}, window);
    EXPECT_EQ(far.size(), 2u);
    auto meet = engine::mergeRects({{10, 10, 50, 50}, {40, 40, 50, 50}}, window);
    EXPECT_EQ(meet, (std::vector<engine::PixelRect>{{10, 10, 80, 80}}));
    auto close = engine::mergeRects({{10, 10, 20, 20}, {40, 10, 20, 20}}, window);
    EXPECT_EQ(close, (std::vector<engine::PixelRect>{{10, 10, 50, 20}}));
    auto clipped = engine::mergeRects({{-10, 990, 30, 30}, {0, 0, 0, 5}}, window);
    EXPECT_EQ(clipped, (std::vector<engine::PixelRect>{{0, 990, 20, 10}}));
    // Many small ones become at most the number asked for, covering them all.
    std::vector<engine::PixelRect> many;
    for (int i = 0; i < 20; ++i) many.push_back({i * 49, (i % 5) * 200, 10, 10});
    auto few = engine::mergeRects(many, window, 4);
    EXPECT_LE(few.size(), 4u);
    for (auto& r : many) {
        bool inside = false;
        for (auto& f : few) inside = inside || f.contains(r);
        EXPECT_TRUE(inside);
    }
    // Nearly the whole window: one rectangle.
    auto most = engine::mergeRects({{0, 0, 1000, 400}, {0, 500, 1000, 400}}, window);
    EXPECT_EQ(most, (std::vector<engine::PixelRect>{{0, 0, 1000, 900}}));
}

}  // namespace
