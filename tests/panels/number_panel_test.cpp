// The keypad: typing, checking, wrong entries, the way on once solved, and
// what leaving and restarting keep; and the panel contract that the other
// kinds of panel share.

#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "engine/SoundSource.h"
#include "engine/Text.h"
#include "panels/InputPanelNum.h"
#include "state/Settings.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/Harness.h"

namespace {

using hk::Settings;

const std::string kRoom = hk::test::fixtureText("keypad.yaml");

const std::string kPad = "/Frames/room/Keypad/Pad/";

// Types the keys, one character a key; "k" is the ok key.
std::vector<std::string> type(hk::test::Harness& h, const std::string& keys) {
    // Only sounds from here on are returned. No time is run between the keys, so "12k4271k" also
    // shows that a key can be used again without waiting for a release.
    size_t mark = h.engine().soundsPlayed().size();
    for (char k : keys) h.tap(kPad + (k == 'k' ? std::string("kok") : std::string("k") + k));
    return h.soundsSince(mark);
}

// Joins the four cells into one string with "_" for an empty one, so the place of each character
// shows: "7___" means that only the first cell is filled.
std::string cells(hk::test::Harness& h) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        const std::string& t = h.obj(kPad + "cells/c" + std::to_string(i)).get<engine::Text>()->text;
        out += t.empty() ? "_" : t;
    }
    return out;
}

void enter(hk::test::Harness& h) { h.tap("/Frames/room/N/ToPad"); }

// The answer is 4271. A right entry stays in the cells, while a wrong one empties them at once. In
// "42715k" the 5 finds no free cell and is dropped, so the check still sees 4271 and passes.
TEST(Keypad, EntriesAndTheirChecks) {
    const std::string S = "Switch";
    struct Case {
        const char* keys;
        const char* cells;
        std::vector<std::string> sounds;
        int cleared;
    } cases[] = {
        {"4271k", "4271", {S, S, S, S, "OK"}, 1},
        {"1234k", "____", {S, S, S, S, "NG"}, 0},
        {"k", "____", {"NG"}, 0},               // nothing typed is a wrong entry too
        {"427k", "____", {S, S, S, "NG"}, 0},   // the check works on a part
        {"42715", "4271", {S, S, S, S}, 0},     // a fifth key: no sound, no change
        {"42715k", "4271", {S, S, S, S, "OK"}, 1},
        {"12k4271k", "4271", {S, S, "NG", S, S, S, S, "OK"}, 1},  // again at once, no lockout
        {"12k9", "9___", {S, S, "NG", S}, 0},   // after a wrong entry the first cell fills
    };
    for (const Case& c : cases) {
        // Each row has its own harness, so a solve or a half-typed entry cannot reach the next
        // one.
        hk::test::Harness h(hk::test::persistent());
        h.load(kRoom);
        enter(h);
        EXPECT_EQ(type(h, c.keys), c.sounds) << c.keys;
        EXPECT_EQ(cells(h), c.cells) << c.keys;
        EXPECT_EQ(Settings::data.at("Drawer1_isCleared"), c.cleared) << c.keys;
        // The saved value is checked beside the live one, because a solve must be stored at once
        // and not only when the player leaves.
        EXPECT_EQ(h.store().getInt("Drawer1_isCleared"), c.cleared) << c.keys;
        EXPECT_EQ(h.active(kPad + "lampOK"), c.cleared == 1) << c.keys;
        EXPECT_EQ(h.active(kPad + "lampNG"), c.cleared == 0) << c.keys;
    }
}

TEST(Keypad, ASolvedKeypadOpensOnAnyKeyOnlyWhenSetToOpen) {
    for (bool opens : {true, false}) {
        // A digit and the ok key are both tried, since once the keypad is solved neither may type
        // or check: there is no Switch and no NG, only Open or silence.
        for (const char* key : {"4", "k"}) {
            hk::test::Harness h;
            h.load(kRoom);
            // Set before the keypad is solved, so the same steps run with both values and only
            // this setting can explain the difference.
            h.obj("/Frames/room/Keypad/Pad").get<hk::InputPanelNum>()->OpenAfterClear = opens;
            enter(h);
            type(h, "4271k");
            auto sounds = type(h, key);
            EXPECT_EQ(h.active("/Frames/room/Inside"), opens) << key << opens;
            EXPECT_EQ(h.active("/Frames/room/Keypad"), !opens) << key << opens;
            EXPECT_EQ(sounds, opens ? std::vector<std::string>{"Open"} : std::vector<std::string>{}) << key;
        }
    }
}

// Opening hides the panel's frame before its sound plays: a sound placed
// in the frame that is left plays on to its end.
TEST(Keypad, TheOpenSoundOfASourceInTheFrameLeftPlaysOn) {
    std::string room = kRoom;
    // The path is relative to Pad, so ../Clunk names a sibling inside the Keypad frame, which is
    // hidden when the panel opens. The source in the original scene path lies outside that frame
    // and would not show the case.
    hk::test::replaceOnce(room, "soundOpen: /Sounds/Open", "soundOpen: ../Clunk");
    hk::test::replaceOnce(room, "          - name: Keypad\n            children:\n",
                          "          - name: Keypad\n            children:\n"
                          "              - {name: Clunk, components: {SoundSource: {clip: door_open.ogg}}}\n");
    hk::test::Harness h;
    h.load(room);
    enter(h);
    type(h, "4271k");
    // Played sounds are listed by the name of the source object, not by its clip, hence "Clunk".
    EXPECT_EQ(type(h, "k"), std::vector<std::string>{"Clunk"});
    EXPECT_FALSE(h.active("/Frames/room/Keypad"));
    EXPECT_TRUE(h.active("/Frames/room/Inside"));
    // The object is inactive by now, so this holds only if hiding a source does not stop it.
    EXPECT_TRUE(h.obj("/Frames/room/Keypad/Clunk").get<engine::SoundSource>()->isPlaying());
}

TEST(Keypad, LeavingHalfTypedKeepsNothingButTheSave) {
    hk::test::Harness h(hk::test::persistent());
    h.load(kRoom);
    enter(h);
    type(h, "42");
    // Loading and entering may have saved already, so the count is taken just before leaving and
    // compared with one more.
    size_t saves = h.log.count("Settings Save.");
    h.tap("/Frames/room/Keypad/Back");
    EXPECT_EQ(h.log.count("Settings Save."), saves + 1);  // leaving saves the cleared key
    enter(h);
    EXPECT_EQ(cells(h), "____");
    // The typing position must be reset along with the cells. If only the texts were emptied, this
    // key would land in the third cell and give "__7_".
    EXPECT_EQ(type(h, "7"), std::vector<std::string>{"Switch"});
    EXPECT_EQ(cells(h), "7___");
    // The restart comes with a 7 in the first cell, so the empty cells below show that typed
    // characters are not saved either.
    h.restart(kRoom);
    h.tap("/Frames/room/Keypad/Back");  // resumed in the keypad's frame
    enter(h);
    EXPECT_EQ(cells(h), "____");
}

TEST(Keypad, ASolvedKeypadShowsItsAnswerAfterARestart) {
    hk::test::Harness h(hk::test::persistent());
    h.load(kRoom);
    enter(h);
    type(h, "4271k");
    // After this the saved frame is Inside, so the restart comes up there with the keypad still
    // hidden.
    type(h, "k");  // opens onto Inside
    h.restart(kRoom);
    EXPECT_TRUE(h.active("/Frames/room/Inside"));
    h.obj("/Frames/room/Inside").setActive(false);
    // Shown directly, without a tap on the way. Becoming active is what fills the cells and sets
    // the lamps from the saved solve.
    h.obj("/Frames/room/Keypad").setActive(true);
    EXPECT_EQ(cells(h), "4271");
    EXPECT_TRUE(h.active(kPad + "lampOK"));
    EXPECT_FALSE(h.active(kPad + "lampNG"));
    // The four characters come from the answer and not from typing, so the typing position stays
    // at the start.
    EXPECT_EQ(h.obj("/Frames/room/Keypad/Pad").get<hk::InputPanelNum>()->idx, 0);
}

TEST(Keypad, SceneDataThatCouldNotShowTheAnswerIsRejected) {
    // A solved keypad shows its answer one character to a cell, so the two lengths have to match.
    hk::test::expectRejected(kRoom, "ans: \"4271\"", "ans: \"427\"", "the answer has 3 characters for 4 cells");
    hk::test::expectRejected(kRoom, "{v: \"5\",", "{v: \"56\",", "a key types one character");
    hk::test::expectRejected(kRoom, "lampNG: lampNG\n", "\n", "needs the field 'lampNG'");
    // Without nextFrame a solved panel would have nowhere to go.
    hk::test::expectRejected(kRoom, "nextFrame: ../../Inside\n", "\n", "a panel that opens needs nextFrame");
}

// A stand-in for the kinds of panel with indexed buttons and stored
// positions: its buttons learn their index, the lamps are optional, and
// leaving writes its "_Num" keys.
class IndexedButton : public engine::Component {
public:
    // -1 marks a button that has not been given its index; HandIndices replaces it through Init.
    int32_t no = -1;
    void Init(int32_t i) { no = i; }
};
HK_COMPONENT(IndexedButton);

struct IndexedEntry {
    static constexpr const char* kRecordName = "IndexedEntry";
    engine::Ref<engine::Object> button;
    // Not described as a scene field: HandIndices fills it from the component on button. It stays
    // unset when the object has none, as with "lone" below.
    engine::Ref<IndexedButton> scr;
    static void describe(engine::RecordInfo<IndexedEntry>& r) { r.field("button", &IndexedEntry::button); }
};

class IndexedPanel : public hk::Panel {
public:
    std::vector<IndexedEntry> buttons;
    static void describe(engine::ClassInfo<IndexedPanel>& c) {
        // Adds the fields that panels share. The scene below sets _name, lampOK, OpenAfterClear
        // and nextFrame, none of which is described here.
        describePanel(c, {.opens = true, .wrongSound = false});
        c.field("buttons", &IndexedPanel::buttons);
        c.operation("ButtonTapped", &IndexedPanel::ButtonTapped);
    }
    void created() override { HandIndices<IndexedButton>(buttons); }
    void becameActive() override {
        // The cleared state has to be read before ShowLamp, which chooses the lamp by it.
        ReadCleared();
        ShowLamp();
    }
    void ButtonTapped(int32_t no) {
        // Tested before the index, so on a solved panel each button opens, even button 0, which
        // does nothing before the solve.
        if (isCleared) return Open();
        if (no == 1) Solve();
    }
    void WriteKeys() override {
        // An entry without a component has no index and is skipped; reading its number would go
        // through an unset reference. Button 1 of the panel named Egg writes 11 under Egg_Num1.
        for (auto& b : buttons)
            if (b.scr) Settings::data.set(NumKey(b.scr->no), 10 + b.scr->no);
    }
};
HK_COMPONENT(IndexedPanel);

TEST(PanelContract, ButtonsLearnTheirIndexAndAnUnsetLampIsSkipped) {
    hk::test::Harness h(hk::test::persistent());
    h.load(R"(
objects:
  - {name: Settings, components: {Settings: {}}}
  - name: Frame
    children:
      - name: Seq
        components:
          IndexedPanel: {_name: Egg, buttons: [{button: b0}, {button: b1}, {button: lone}], lampOK: ok, OpenAfterClear: true, nextFrame: /Next}
        children:
          - {name: b0, components: {IndexedButton: {}}}
          - {name: b1, components: {IndexedButton: {}}}
          - {name: lone}
          - {name: ok}
  - {name: Next, active: false}
)");
    EXPECT_EQ(h.obj("/Frame/Seq/b1").get<IndexedButton>()->no, 1);
    // A listed object without the component is reported but does not stop the scene from loading,
    // and the buttons before it keep their indices.
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "/Frame/Seq: button 2 has no IndexedButton"));
    EXPECT_FALSE(h.active("/Frame/Seq/ok"));  // lampNG unset: only lampOK is switched
    engine::send(h.obj("/Frame/Seq"), "ButtonTapped", int32_t(1));
    EXPECT_TRUE(h.active("/Frame/Seq/ok"));
    EXPECT_EQ(h.store().getInt("Egg_isCleared"), 1);
    // The panel has not been left yet, so Solve itself must have called WriteKeys and saved the
    // result.
    EXPECT_EQ(h.store().getInt("Egg_Num1"), 11);
    engine::send(h.obj("/Frame/Seq"), "ButtonTapped", int32_t(0));  // solved: opens
    EXPECT_TRUE(h.active("/Next"));
    EXPECT_FALSE(h.active("/Frame"));
}

}  // namespace
