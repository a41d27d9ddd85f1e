// The knob panel: how turns add up, when a block is judged, the turn back
// after a wrong block, the hidden buttons that keep turns apart, what
// leaving in the middle loses, the solved panel, and scene data that could
// never be solved.

#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "state/Settings.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/Harness.h"

namespace {

using hk::Settings;

const std::string kRoom = hk::test::fixtureText("knob.yaml");
const std::string kPanel = "/Frames/room/Box/Panel/";

constexpr double kFrame = 1.0 / 60;
constexpr double kTurn = 0.3 + 2 * kFrame;  // a turn, to the frame after it ends
constexpr double kSettle = 1.2;             // turn, judgement and turn back, with room

struct Knob : ::testing::Test {
    std::unique_ptr<hk::test::Harness> h;
    void SetUp() override { start(); }
    void start() {
        h.reset();
        h = std::make_unique<hk::test::Harness>(hk::test::persistent());
        h->load(kRoom);
        Settings::data.set("issOpera", 1);  // the prerequisite holds unless a test says otherwise
        enter();
    }
    void enter() { h->tap("/Frames/room/N/ToBox"); }
    void leave() { h->tap("/Frames/room/Box/Back"); }

    size_t mark() { return h->engine().soundsPlayed().size(); }
    std::vector<std::string> since(size_t m) { return h->soundsSince(m); }
    void press(int no) { h->tap(kPanel + "btn" + std::to_string(no)); }
    // One tap per character ('0' or '1'), each left to play out in full.
    std::vector<std::string> block(const std::string& taps) {
        size_t m = mark();
        for (char c : taps) {
            press(c - '0');
            h->run(kSettle);
        }
        return since(m);
    }
    float angle() { return h->obj(kPanel + "knob").worldRotation(); }
    bool shown() { return h->active(kPanel + "btn0") && h->active(kPanel + "btn1"); }
    int cleared() { return Settings::data.at("Drawer2_isCleared"); }
};

TEST_F(Knob, EachBlockIsJudgedOnItsLastTurn) {
    const std::string K = "Knob";
    struct Case {
        const char* taps;
        int opera;
        std::vector<std::string> sounds;
        int cleared;
    } cases[] = {
        {"011", 1, {K, K, K, "OK"}, 1},
        {"01", 1, {K, K}, 0},                  // a block not yet complete is not judged
        {"111", 1, {K, K, K, "NG"}, 0},
        {"011", 0, {K, K, K, "NG"}, 0},        // right, but the prerequisite fails
        {"111011", 1, {K, K, K, "NG", K, K, K, "OK"}, 1},  // the next block starts empty
        {"11011", 1, {K, K, K, "NG", K, K}, 0},  // blocks are counted from the last judgement
    };
    for (const Case& c : cases) {
        start();
        Settings::data.set("issOpera", c.opera);
        EXPECT_EQ(block(c.taps), c.sounds) << c.taps << c.opera;
        EXPECT_EQ(cleared(), c.cleared) << c.taps << c.opera;
        EXPECT_EQ(h->store().getInt("Drawer2_isCleared"), c.cleared) << c.taps << c.opera;
        EXPECT_EQ(h->active(kPanel + "lampOK"), c.cleared == 1) << c.taps;
        EXPECT_EQ(h->active(kPanel + "lampNG"), c.cleared == 0) << c.taps;
        EXPECT_EQ(shown(), c.cleared == 0) << c.taps;  // a solved panel keeps its buttons hidden
    }
}

TEST_F(Knob, ButtonsAreHiddenForEachTurnAndARightBlockSolvesAfterTheJudgement) {
    press(0);
    EXPECT_FALSE(shown());
    h->run(0.25);
    EXPECT_FALSE(shown());  // no tap can arrive while the knob turns
    h->run(kTurn - 0.25);
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(angle(), 45);  // button 0 turns counter-clockwise
    press(1);
    h->run(kTurn);
    EXPECT_FLOAT_EQ(angle(), 0);
    size_t m = mark();
    press(1);
    h->run(kTurn);
    EXPECT_FLOAT_EQ(angle(), 315);
    EXPECT_FALSE(shown());
    h->run(0.3);
    EXPECT_EQ(cleared(), 0);  // judged 0.4 s after the turn ends
    h->run(0.15);
    EXPECT_EQ(cleared(), 1);
    EXPECT_EQ(since(m), (std::vector<std::string>{"Knob", "OK"}));
    EXPECT_FALSE(shown());
}

TEST_F(Knob, AWrongBlockTurnsBackTheShorterWayBeforeTheButtonsReturn) {
    press(1);
    h->run(kTurn);
    press(1);
    h->run(kTurn);
    size_t m = mark();
    press(1);
    h->run(kTurn);
    EXPECT_FLOAT_EQ(angle(), 225);
    h->run(0.3);
    EXPECT_EQ(since(m), std::vector<std::string>{"Knob"});
    h->run(0.15);  // the judgement, and the turn back under way
    EXPECT_EQ(since(m), (std::vector<std::string>{"Knob", "NG"}));
    EXPECT_GT(angle(), 225);  // on through 270 to 360, not back through 180
    EXPECT_FALSE(shown());
    h->run(kTurn);
    EXPECT_FLOAT_EQ(angle(), 0);
    EXPECT_TRUE(shown());
}

TEST_F(Knob, LeavingMidTurnOrMidJudgementLosesTheBlock) {
    press(0);
    h->run(0.1);
    leave();
    h->run(kSettle);
    enter();
    EXPECT_FLOAT_EQ(angle(), 0);
    EXPECT_TRUE(shown());
    // Had the first turn been kept, these two would complete a right block.
    EXPECT_EQ(block("11"), (std::vector<std::string>{"Knob", "Knob"}));

    start();
    block("01");
    press(1);
    h->run(kTurn + 0.2);  // judged right, waiting to solve
    leave();
    h->run(kSettle);
    enter();
    EXPECT_EQ(cleared(), 0);
    EXPECT_EQ(h->store().getInt("Drawer2_isCleared"), 0);
    EXPECT_FLOAT_EQ(angle(), 0);
    EXPECT_TRUE(shown());
    EXPECT_EQ(block("011").back(), "OK");
}

TEST_F(Knob, ASolvedPanelShowsItsLampAndTheKnobAtRestAndAnyButtonOpensIt) {
    block("01");
    engine::send(h->obj(kPanel + "btn1"), "DisableButton");
    size_t gated = mark();
    press(1);
    h->run(kTurn);
    EXPECT_TRUE(since(gated).empty());  // a button gated by name ignores taps
    EXPECT_FLOAT_EQ(angle(), 0);
    engine::send(h->obj(kPanel + "btn1"), "EnableButton");
    press(1);
    h->run(kSettle);
    ASSERT_EQ(cleared(), 1);
    leave();
    enter();
    EXPECT_TRUE(h->active(kPanel + "lampOK"));
    EXPECT_FLOAT_EQ(angle(), 0);
    EXPECT_FALSE(shown());  // solved during this visit of the scene: still hidden

    h->restart(kRoom);  // resumes in the panel's frame, the buttons as the scene places them
    EXPECT_TRUE(h->active(kPanel + "lampOK"));
    EXPECT_FALSE(h->active(kPanel + "lampNG"));
    EXPECT_TRUE(shown());
    size_t m = mark();
    press(0);
    EXPECT_EQ(since(m), std::vector<std::string>{"Open"});
    EXPECT_TRUE(h->active("/Frames/room/Inside"));
    EXPECT_FALSE(h->active("/Frames/room/Box"));
}

TEST(KnobScene, PanelsThatCouldNeverBeSolvedAreRejected) {
    hk::test::expectRejected(kRoom, "ans: [0, 1, 1]", "ans: []", "the answer is empty");
    hk::test::expectRejected(kRoom, "ans: [0, 1, 1]", "ans: [0, 2, 1]", "the answer names button 2 of 2");
    hk::test::expectRejected(kRoom, "{button: btn1}", "{button: lampOK}", "button 1 has no InputPanelTsumamiButton");
    hk::test::expectRejected(kRoom, "tsumami: knob\n", "\n", "needs the field 'tsumami'");
    std::string nested = kRoom;
    nested.replace(nested.find("{name: lampOK}"), 14,
                   "{name: lampOK, children: [{name: deep, components: {InputPanelTsumamiButton: {}}}]}");
    hk::test::expectRejected(nested, "{button: btn1}", "{button: lampOK/deep}", "button 1 is not a child of the panel");
}

}  // namespace
