// The sequence panel: the window of recent presses, the button gate and
// pressed look, prerequisites, opening (at once or on a later tap), the
// presses mirrored to the clock hands, what leaving and restarting keep, and
// the scene data it refuses.

#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "engine/Sprite.h"
#include "panels/InputPanelSeq.h"
#include "panels/InputPanelSeqButton.h"
#include "state/Settings.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/Harness.h"

namespace {

using hk::Settings;
using Sounds = std::vector<std::string>;

const std::string kRoom = hk::test::fixtureText("sequence_panel.yaml");
const std::string kSeq = "/Box/Seq/";
const std::string kPressed = "fixture/drawer_pressed.svg";

// The room loaded over a store of its own, and what the tests do in it.
struct Room {
    hk::test::Harness h{hk::test::persistent()};
    Room() { h.load(kRoom); }

    // The component is looked up at each call, so no test carries a reference over h.restart(),
    // which loads the room anew.
    hk::InputPanelSeq& panel() { return *h.obj("/Box/Seq").get<hk::InputPanelSeq>(); }
    // One tap on button n; `settle` waits out its release.
    Sounds tap(int n, bool settle = true) {
        // The count of sounds before the tap marks where its own begin, so the result leaves out
        // those of earlier taps.
        size_t mark = h.engine().soundsPlayed().size();
        h.tap(kSeq + "b" + std::to_string(n));
        // 0.15 s outlasts the 0.1 s press, so the same button can be tapped again on return. With
        // settle false it is still pressed and gated.
        if (settle) h.run(0.15);
        return h.soundsSince(mark);
    }
    // Each tap settles, so a sequence may name one button twice running, as 1 1 2 0 1 does.
    Sounds taps(const std::vector<int>& ns) {
        Sounds all;
        for (int n : ns)
            for (auto& s : tap(n)) all.push_back(s);
        return all;
    }
    std::string picture(int n) { return h.obj(kSeq + "b" + std::to_string(n)).get<engine::Sprite>()->picture.path; }
    // The clock hands shown, by number: "" when none.
    std::string hands() {
        // The numbers of all shown hands are joined, so "2" also proves that hands 0 and 1 are
        // hidden; hands 0 and 2 together would give "02".
        std::string out;
        for (int i = 0; i < 3; ++i)
            if (h.active("/Box/hands/h" + std::to_string(i))) out += std::to_string(i);
        return out;
    }
    // Switching the parent off and on takes the panel through leaving and becoming active again
    // without a tap.
    void revisit() {
        h.obj("/Box").setActive(false);
        h.obj("/Box").setActive(true);
    }
    int cleared() { return Settings::data.at("Drawer1_isCleared"); }
};

// Room as a base gives each TEST_F a freshly loaded room and lets it call tap(), hands() and the
// rest directly. Tests that need several rooms make Room objects themselves.
struct SeqPanel : ::testing::Test, Room {};

// The answer is 2 0 1, compared with the last three presses. 1 1 2 0 1 ends with 2 0 1 in the
// window and solves on press 5; 2 0 0 1 ends with 0 0 1 and does not. A wrong window adds no sound
// to the Switch of its press.
TEST(SeqPanelPresses, TheLastPressesSolveItWhateverCameBefore) {
    const std::string S = "Switch";
    struct Case {
        std::vector<int> presses;
        size_t solvedAt;  // the press (from 1) that solves it; 0: none does
        Sounds sounds;
    } cases[] = {
        {{1, 1, 2, 0, 1}, 5, {S, S, S, S, S, "OK"}},
        {{2, 0, 0, 1}, 0, {S, S, S, S}},
        {{2, 0, 0, 1, 2, 0, 1}, 7, {S, S, S, S, S, S, S, "OK"}},
        {{2, 2, 0, 1}, 4, {S, S, S, S, "OK"}},
        {{1, 0, 2}, 0, {S, S, S}},
        {{2, 0, 1, 2, 0}, 3, {S, S, S, "OK"}},  // solved and not set to open: later taps do nothing
    };
    for (const Case& c : cases) {
        Room r;
        // With opening on, the fourth press of the last row would play Open and leave the box.
        r.panel().OpenAfterClear = false;
        Sounds sounds;
        std::string presses;
        for (size_t i = 0; i < c.presses.size(); ++i) {
            presses += std::to_string(c.presses[i]);
            for (auto& s : r.tap(c.presses[i])) sounds.push_back(s);
            // i counts from 0, solvedAt from 1. Once reached, the solve holds for the rest of the
            // row: with solvedAt 3, presses 4 and 5 still expect 1.
            bool solved = c.solvedAt != 0 && i + 1 >= c.solvedAt;
            EXPECT_EQ(r.cleared(), solved ? 1 : 0) << presses;
        }
        int want = c.solvedAt ? 1 : 0;
        EXPECT_EQ(sounds, c.sounds) << presses;
        EXPECT_EQ(r.h.store().getInt("Drawer1_isCleared"), want) << presses;
        EXPECT_EQ(r.h.active(kSeq + "lampOK"), want == 1) << presses;
        EXPECT_EQ(r.h.active(kSeq + "lampNG"), want == 0) << presses;
        EXPECT_LE(r.panel().ansBuffer.size(), 3u) << presses;
    }
}

TEST_F(SeqPanel, APressedButtonIgnoresTapsUntilItsReleaseButOthersAreTaken) {
    // This tap settles, so 2 is in the window and b2 is released before the unsettled taps begin.
    tap(2);
    EXPECT_EQ(tap(0, false), Sounds{"Switch"});
    EXPECT_EQ(picture(0), kPressed);
    EXPECT_EQ(tap(0, false), Sounds{});  // within 0.1 s: ignored, not counted
    // Had the ignored 0 been counted, the window would be 0 0 1 and no OK would follow. The gate
    // belongs to one button: b1 is taken while b0 is still pressed.
    EXPECT_EQ(tap(1, false), Sounds({"Switch", "OK"}));  // 2 0 1, the ignored 0 left out
    h.run(0.1);
    EXPECT_EQ(picture(0), "");
    EXPECT_EQ(picture(1), "");
}

TEST_F(SeqPanel, AnUnmetPrerequisiteLetsTheWindowMoveOn) {
    panel().preRequestment = {{"issHeart", 1}};
    // The right answer with the prerequisite unmet sounds like any other presses: neither OK nor a
    // sound for a wrong entry.
    EXPECT_EQ(taps({2, 0, 1}), Sounds({"Switch", "Switch", "Switch"}));
    EXPECT_EQ(cleared(), 0);
    EXPECT_EQ(h.store().getInt("Drawer1_isCleared", -1), -1);  // nothing saved
    Settings::data.set("issHeart", 1);
    // Meeting the prerequisite later does not revive the earlier match. Only the window at the
    // time of a press counts, so 2 0 1 has to come round again: 0 1 2, then 1 2 0, then 2 0 1.
    taps({2});
    EXPECT_EQ(cleared(), 0);  // the window is now 0 1 2
    EXPECT_EQ(taps({0, 1}), Sounds({"Switch", "Switch", "OK"}));
    EXPECT_EQ(cleared(), 1);
}

TEST(SeqPanelOpening, AtOnceNeedsBothSettingsAndLeavesTheLastButtonPressed) {
    for (bool opens : {true, false}) {
        Room r;
        r.panel().OpenAfterClear = opens;
        // This stays true in both rounds, so the round with OpenAfterClear false proves that the
        // automatic setting alone opens nothing.
        r.panel().OpenAfterClearAuto = true;
        r.taps({2, 0});
        Sounds last = r.tap(1, false);
        EXPECT_EQ(last, opens ? Sounds({"Switch", "OK", "Open"}) : Sounds({"Switch", "OK"})) << opens;
        EXPECT_EQ(r.h.active("/Inside"), opens);
        EXPECT_EQ(r.h.active("/Box"), !opens);
        // Far longer than the 0.1 s press. When the panel opened, the box was hidden with b1 still
        // pressed, so its picture stays; in the other round the release runs as usual.
        r.h.run(0.5);
        EXPECT_EQ(r.picture(1), opens ? kPressed : "") << opens;  // its release ended with the frame
        if (!opens) continue;
        r.h.obj("/Inside").setActive(false);
        // Becoming active again resets both the picture and the gate, which the interrupted
        // release had left set.
        r.h.obj("/Box").setActive(true);
        EXPECT_EQ(r.picture(1), "");
        EXPECT_FALSE(r.h.obj(kSeq + "b1").get<hk::InputPanelSeqButton>()->isPress);
    }
}

TEST_F(SeqPanel, ASolvedPanelOpensOnAButtonThatThenStaysGatedUntilTheNextVisit) {
    panel().OpenAfterClear = false;
    taps({2, 0, 1});
    // The tap closes the gate of b0, but a solved panel does not press the button back, so no
    // release follows to open the gate again.
    EXPECT_EQ(tap(0), Sounds{});  // not set to open: nothing, and b0 stays gated
    panel().OpenAfterClear = true;
    EXPECT_EQ(tap(0), Sounds{});
    EXPECT_TRUE(h.active("/Box"));
    // b1 made the solving press, which was accepted and settled, so its gate is open and its tap
    // reaches the panel.
    EXPECT_EQ(tap(1), Sounds{"Open"});
    EXPECT_TRUE(h.active("/Inside"));
    EXPECT_FALSE(h.active("/Box"));
    h.obj("/Inside").setActive(false);
    h.obj("/Box").setActive(true);
    EXPECT_EQ(tap(0), Sounds{"Open"});  // the visit reset the gate
}

TEST_F(SeqPanel, TheHandsShowEachAcceptedPressAndNoneOnASolvedPanel) {
    panel().OpenAfterClear = false;
    EXPECT_EQ(hands(), "");  // hidden when the display became active
    tap(2);
    EXPECT_EQ(hands(), "2");
    tap(0, false);
    EXPECT_EQ(hands(), "0");
    // b2 was released after its settled first tap, so it is taken here while b0 is still pressed.
    // The accepted presses are now 2 0 2.
    tap(2, false);
    EXPECT_EQ(hands(), "2");
    tap(0, false);  // gated: no mirror either
    EXPECT_EQ(hands(), "2");
    h.run(0.15);
    // Together with the 2 before them these make 2 0 1. The gated 0 above must not have entered
    // the window, or it would read 0 0 1.
    taps({0, 1});  // the second solves
    EXPECT_EQ(cleared(), 1);
    EXPECT_EQ(hands(), "1");
    tap(0);
    EXPECT_EQ(hands(), "1");
    revisit();
    EXPECT_EQ(hands(), "");

    panel().SendMessageOnButtonTapped = false;
    // The panel reads the cleared key when it becomes active, so setting it to 0 and revisiting
    // makes it unsolved again. Without this, the hands would stay hidden because of the solve and
    // the test would say nothing about SendMessageOnButtonTapped.
    Settings::data.set("Drawer1_isCleared", 0);
    revisit();
    taps({0, 1});
    EXPECT_EQ(hands(), "");
}

TEST_F(SeqPanel, LeavingForgetsThePressesAndARestartKeepsTheSolve) {
    taps({2, 0});
    size_t saves = h.log.count("Settings Save.");
    revisit();
    EXPECT_EQ(h.log.count("Settings Save."), saves + 1);  // leaving saves the cleared key
    // If the window had outlived the visit, this 1 would complete 2 0 1 and add an OK.
    EXPECT_EQ(taps({1}), Sounds{"Switch"});
    EXPECT_EQ(cleared(), 0);
    taps({2, 0, 1});
    EXPECT_EQ(cleared(), 1);
    h.restart(kRoom);
    EXPECT_EQ(cleared(), 1);
    EXPECT_TRUE(h.active(kSeq + "lampOK"));
    EXPECT_FALSE(h.active(kSeq + "lampNG"));
    // This test leaves OpenAfterClear as the scene sets it, so the first tap after the restart
    // opens the panel, with no need to enter the answer again.
    EXPECT_EQ(tap(2), Sounds{"Open"});
    EXPECT_TRUE(h.active("/Inside"));
}

TEST_F(SeqPanel, ANumberThatNamesNoButtonIsRefused) {
    size_t mark = h.engine().soundsPlayed().size();
    // Sent straight to the panel, past the buttons and their gates, so the panel's own range check
    // is what answers. 3 is the first number above the valid 0 to 2, and -1 the first below.
    engine::send(h.obj("/Box/Seq"), "ButtonTapped", int32_t(3));
    engine::send(h.obj("/Box/Seq"), "ButtonTapped", int32_t(-1));
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "/Box/Seq: no button 3"));
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "/Box/Seq: no button -1"));
    EXPECT_EQ(h.soundsSince(mark), Sounds{});
    EXPECT_TRUE(panel().ansBuffer.empty());
}

// Each call swaps one piece of the scene text for another and expects loading to fail with the
// given message.
TEST(SeqPanelScene, SceneDataThatCouldNotPlayIsRejected) {
    using hk::test::expectRejected;
    expectRejected(kRoom, "ans: [2, 0, 1]", "ans: []", "the answer is empty");
    expectRejected(kRoom, "ans: [2, 0, 1]", "ans: [2, 0, 3]", "the answer names button 3 of 3");
    // lampOK is a child of the panel, so only the missing button component can be the reason.
    expectRejected(kRoom, "{button: b2}]", "{button: lampOK}]", "Seq: button 2 has no InputPanelSeqButton");
    std::string nested = kRoom;
    // 16 is the length of the text searched for, so exactly that entry is replaced. b9 has the
    // right component but sits one level too deep, which singles out the rule that buttons are
    // direct children.
    nested.replace(nested.find("- {name: lampOK}"), 16,
                   "- {name: lampOK, children: [{name: b9, components: {InputPanelSeqButton: {}}}]}");
    expectRejected(nested, "{button: b2}]", "{button: lampOK/b9}]", "Seq: button 2 is not a child of the panel");
    // b2 stays in the scene but leaves the list, so it would have no number to send.
    expectRejected(kRoom, ", {button: b2}]", "]", "b2: a sequence button is listed in the buttons");
    expectRejected(kRoom, "objSendMessageOnButtonTapped: ../hands", "objSendMessageOnButtonTapped: lampOK",
                   "objSendMessageOnButtonTapped takes no \"ButtonPress\" with a number");
    // With the target left out altogether, the refusal is the same as for one that cannot take the
    // message.
    expectRejected(kRoom, "objSendMessageOnButtonTapped: ../hands", "",
                   "objSendMessageOnButtonTapped takes no \"ButtonPress\" with a number");
}

}  // namespace
