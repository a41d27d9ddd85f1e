/*
 * Remembers one tap area by weak reference and tests it against the live scene on each query, so a
 * focus whose area has gone or been covered reads as none. A move rebuilds the ordered candidates,
 * picks one by index or by distance score, and stores it through focus(), which also turns
 * visibility on and marks the engine changed. Hiding keeps the stored area, so the next move can
 * reveal it again, while clear() drops both.
 */
#include "engine/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/TapArea.h"

namespace engine {

namespace {

// One component that is still attached and whose class takes taps is enough; a removed one that is
// still in the list does not count.
bool answered(const Object& o) {
    for (auto& c : o.components())
        if (!c->isRemoved() && c->componentClass().takesTaps) return true;
    return false;
}

}  // namespace

Vec2 KeyFocus::centreOf(const TapArea& area) {
    Rect r = area.worldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

bool KeyFocus::reachable(TapArea& area) {
    if (!area.enabled || !area.isActive() || !area.object().activeInScene() || area.object().isDestroyed()) return false;
    Rect r = area.worldRect();
    if (r.w <= 0 || r.h <= 0 || !answered(area.object())) return false;
    // The hit test must return this very area, so one whose centre lies under another is refused
    // even when its edges are free.
    return engine_.hitTest(centreOf(area)) == &area;
}

std::vector<TapArea*> KeyFocus::candidates() {
    std::vector<TapArea*> found;
    engine_.scene().forEachActiveComponent([&](Component& c) {
        if (auto* area = dynamic_cast<TapArea*>(&c); area && reachable(*area)) found.push_back(area);
    });
    // Rows from the top: an area joins the row of the one above it when their
    // centres lie within half the smaller height of each other.
    std::stable_sort(found.begin(), found.end(),
                     [](TapArea* a, TapArea* b) { return centreOf(*a).y < centreOf(*b).y; });
    std::vector<TapArea*> ordered;
    for (size_t start = 0; start < found.size();) {
        // The first area of a row stays its anchor, so a slanting column cannot chain into one
        // row. With heights of 100 and centres at y 200, 240 and 280, the second joins (40 < 50),
        // but the third is 80 from the anchor and starts a new row.
        Rect anchor = found[start]->worldRect();
        size_t end = start + 1;
        while (end < found.size()) {
            Rect r = found[end]->worldRect();
            if (std::abs(centreOf(*found[end]).y - (anchor.y + anchor.h / 2)) >= std::min(anchor.h, r.h) / 2) break;
            ++end;
        }
        std::stable_sort(found.begin() + long(start), found.begin() + long(end),
                         [](TapArea* a, TapArea* b) { return centreOf(*a).x < centreOf(*b).x; });
        ordered.insert(ordered.end(), found.begin() + long(start), found.begin() + long(end));
        start = end;
    }
    return ordered;
}

TapArea* KeyFocus::current() {
    auto c = current_.lock();
    auto* area = dynamic_cast<TapArea*>(c.get());
    return area && reachable(*area) ? area : nullptr;
}

TapArea* KeyFocus::shown() { return visible_ ? current() : nullptr; }

void KeyFocus::focus(TapArea* area) {
    // A null area leaves the stored reference alone but still turns visibility on, so a stored
    // area that becomes reachable again shows without another move.
    if (area) current_ = area->weak_from_this();
    visible_ = true;
    engine_.markChanged();
}

void KeyFocus::hide() {
    if (!visible_) return;
    visible_ = false;
    engine_.markChanged();
}

void KeyFocus::clear() {
    current_.reset();
    visible_ = false;
}

TapArea* KeyFocus::move(FocusMove m) {
    std::vector<TapArea*> all = candidates();
    if (all.empty()) {
        focus(nullptr);
        return nullptr;
    }
    TapArea* from = current();
    // The first move after the focus was hidden only shows where it is.
    if (from && !visible_) {
        focus(from);
        return from;
    }
    if (!from) {
        focus(m == FocusMove::Previous ? all.back() : all.front());
        return current();
    }
    if (m == FocusMove::Next || m == FocusMove::Previous) {
        auto it = std::find(all.begin(), all.end(), from);
        long i = it - all.begin(), n = long(all.size());
        // Adding n - 1 steps back without a negative index, since % would keep the sign: with n =
        // 4 and i = 0, Previous gives (0 + 3) % 4 = 3, the last area.
        focus(all[size_t((i + (m == FocusMove::Next ? 1 : n - 1)) % n)]);
        return current();
    }
    // The nearest centre that way; a sideways offset counts double, so a
    // move keeps to its line where it can. Nothing that way: it stays.
    Vec2 at = centreOf(*from);
    TapArea* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (TapArea* a : all) {
        if (a == from) continue;
        Vec2 d = centreOf(*a) - at;
        float ahead = m == FocusMove::Right ? d.x : m == FocusMove::Left ? -d.x : m == FocusMove::Down ? d.y : -d.y;
        float aside = m == FocusMove::Left || m == FocusMove::Right ? d.y : d.x;
        // Anything less than one unit ahead counts as level with or behind the current area, so
        // tiny differences in position do not attract a move.
        if (ahead < 1) continue;
        // Going right, an area 100 across and 30 down scores 160 and loses to one 150 straight
        // across, which scores 150. On equal scores the earlier one in Tab order wins, because the
        // comparison below is strict.
        float score = ahead + 2 * std::abs(aside);
        if (score < bestScore) {
            bestScore = score;
            best = a;
        }
    }
    focus(best ? best : from);
    return current();
}

TapArea* KeyFocus::shortcut(std::string_view key) {
    TapArea* found = nullptr;
    engine_.scene().forEachActiveComponent([&](Component& c) {
        auto* area = dynamic_cast<TapArea*>(&c);
        // The walk goes on after a match, so the test of `found` keeps the first match in scene
        // order, not in Tab order.
        if (!found && area && area->key == key && reachable(*area)) found = area;
    });
    return found;
}

}  // namespace engine
