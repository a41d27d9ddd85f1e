// Keyboard focus: what may take it (shown, switched on, answered, not
// covered), Tab order, the direction moves, the keys that tap an area, and
// the frame drawn around it.

#include <gtest/gtest.h>

#include "engine/Describe.h"
#include "engine/DrawList.h"
#include "engine/KeyFocus.h"
#include "tests/support/Harness.h"

namespace {

class FocusProbe : public engine::Component {
public:
    void onTap() override {}
};
HK_COMPONENT(FocusProbe);

// A and B share a row, C and Turn lie below; Off is switched off, Hidden is
// hidden, Covered lies under Cover (which answers nothing), and the
// backdrop under everything answers nothing either.
const char* kScene = R"(
objects:
  - {name: Backdrop, position: [450, 800], components: {TapArea: {size: [900, 1600], order: -1}}}
  - {name: A, position: [100, 100], components: {TapArea: {size: [100, 80]}, FocusProbe: {}}}
  - {name: B, position: [400, 110], components: {TapArea: {size: [100, 80]}, FocusProbe: {}}}
  - {name: C, position: [250, 400], components: {TapArea: {size: [100, 80]}, FocusProbe: {}}}
  - {name: Off, position: [700, 400], components: {TapArea: {size: [100, 80], enabled: false}, FocusProbe: {}}}
  - {name: Hidden, active: false, position: [700, 200], components: {TapArea: {size: [100, 80]}, FocusProbe: {}}}
  - {name: Turn, position: [850, 600], components: {TapArea: {size: [90, 140], key: right}, FocusProbe: {}}}
  - {name: Covered, position: [250, 900], components: {TapArea: {size: [100, 80]}, FocusProbe: {}}}
  - {name: Cover, position: [250, 900], components: {TapArea: {size: [300, 300]}}}
)";

std::string name(engine::TapArea* a) { return a ? a->object().name() : "-"; }

TEST(KeyFocus, OnlyWhatATapWouldReachAndSomethingAnswersTakesItInReadingOrder) {
    hk::test::Harness h;
    h.load(kScene);
    std::vector<std::string> order;
    for (auto* a : h.engine().keyFocus().candidates()) order.push_back(name(a));
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "Turn"}));
    h.obj("/Cover").setActive(false);
    order.clear();
    for (auto* a : h.engine().keyFocus().candidates()) order.push_back(name(a));
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "Turn", "Covered"}));
}

TEST(KeyFocus, TabWrapsAroundAndTheArrowsGoToTheNearestThatWay) {
    hk::test::Harness h;
    h.load(kScene);
    engine::KeyFocus& f = h.engine().keyFocus();
    using M = engine::FocusMove;
    EXPECT_EQ(f.shown(), nullptr);
    struct Step {
        M move;
        const char* to;
    };
    const Step steps[] = {
        {M::Next, "A"},     {M::Next, "B"},        {M::Next, "C"},  {M::Next, "Turn"}, {M::Next, "A"},
        {M::Previous, "Turn"}, {M::Previous, "C"}, {M::Up, "B"},    {M::Left, "A"},
        {M::Left, "A"},  // nothing further left: it stays
        {M::Up, "A"},
        // A sideways offset counts double: B, up and to the right, is nearer than Turn.
        {M::Down, "C"},     {M::Right, "B"},       {M::Right, "Turn"},
        {M::Down, "Turn"},  // Covered lies that way, but a tap would not reach it
    };
    for (const Step& s : steps) EXPECT_EQ(name(f.move(s.move)), s.to) << "to " << s.to;
}

TEST(KeyFocus, ItHidesForThePointerAndLetsGoOfWhatIsGone) {
    hk::test::Harness h;
    h.load(kScene);
    engine::KeyFocus& f = h.engine().keyFocus();
    f.move(engine::FocusMove::Next);
    f.move(engine::FocusMove::Next);
    EXPECT_EQ(name(f.shown()), "B");
    f.hide();
    EXPECT_EQ(f.shown(), nullptr);
    // The first move after it hid only shows it again, where it was.
    EXPECT_EQ(name(f.move(engine::FocusMove::Next)), "B");
    h.obj("/B").setActive(false);
    EXPECT_EQ(f.shown(), nullptr);
    EXPECT_EQ(name(f.move(engine::FocusMove::Next)), "A");
    // A new scene starts without one.
    h.load(kScene);
    EXPECT_EQ(h.engine().keyFocus().shown(), nullptr);
}

TEST(KeyFocus, AKeyTapsTheAreaThatNamesItWhileATapWouldReachIt) {
    hk::test::Harness h;
    h.load(kScene);
    engine::KeyFocus& f = h.engine().keyFocus();
    EXPECT_EQ(name(f.shortcut("right")), "Turn");
    EXPECT_EQ(f.shortcut("left"), nullptr);
    h.obj("/Turn").get<engine::TapArea>()->enabled = false;
    EXPECT_EQ(f.shortcut("right"), nullptr);
}

TEST(KeyFocus, TheFocusedAreaIsFramedAboveEverythingWhileItShows) {
    hk::test::Harness h;
    h.load(kScene);
    engine::PictureSizes sizes(h.engine().assets() / "pictures");
    auto fills = [&] {
        engine::DrawList list = engine::buildDrawList(h.engine().scene(), {900, 1600}, sizes);
        std::vector<engine::Rect> out;
        for (auto& item : list.items)
            if (item.kind == engine::DrawItem::Kind::Fill) out.push_back(item.clip);
        return out;
    };
    size_t without = fills().size();
    h.engine().keyFocus().move(engine::FocusMove::Next);
    auto with = fills();
    ASSERT_EQ(with.size(), without + 8);  // an outer and an inner frame of four bars
    // The frame lies around A (50..150 x 60..140), outside its edges.
    engine::Rect top = with[without];
    EXPECT_LT(top.x, 50);
    EXPECT_GT(top.x + top.w, 150);
    EXPECT_LT(top.y, 60);
    h.engine().keyFocus().hide();
    EXPECT_EQ(fills().size(), without);
}

}  // namespace
