// Frame movers and selector frames: which way a tap or an activation goes,
// the press-animated mover's gate, and requirement lists.

#include <gtest/gtest.h>

#include "frames/FrameMoverReq.h"
#include "frames/clsRequirement.h"
#include "state/Settings.h"
#include "tests/support/Harness.h"

namespace {

using hk::Settings;

// Frame N carries one hotspot for each kind of mover or selector under test, set apart so that a
// tap meets only the one it is aimed at. E, S and W are bare destinations, while Sel, Auto and
// Sword pass the player on as soon as they are shown.
const char* kRoom = R"(
objects:
  - {name: Settings, components: {Settings: {}}}
  - name: Sounds
    components: {SoundManager: {}}
    children:
      - {name: Move, components: {SoundSource: {}}}
      - {name: Move2, components: {SoundSource: {}}}
      - {name: Nope, components: {SoundSource: {}}}
  - name: Frames
    components: {FrameManager: {}}
    children:
      - name: room
        children:
          - name: N
            children:
              - name: Plain
                position: [100, 200]
                components:
                  TapArea: {}
                  FrameMover: {nextFrame: /Frames/room/E, soundMove: /Sounds/Move}
              - name: Req
                position: [300, 200]
                components:
                  TapArea: {}
                  FrameMoverReq: {requirement: [{key: issHeart, v: 1}], nextFrame: ../../E, soundMove: /Sounds/Move}
              - name: ReqNC
                position: [500, 200]
                components:
                  TapArea: {}
                  FrameMoverReq:
                    requirement: [{key: issHeart, v: 1}]
                    nextFrame: ../../E
                    nextFrame_NC: ../../S
                    soundMove_NC: /Sounds/Nope
              - name: Board
                position: [700, 200]
                components:
                  TapArea: {}
                  FrameMoverReq_Board:
                    requirement: [{key: issHeart, v: 1}]
                    requirement2: [{key: issMirror, v: 1}]
                    nextFrame: ../../E
                    soundMove: /Sounds/Move
                    nextFrame2: ../../S
                    soundMove2: /Sounds/Move2
              - name: Push
                position: [100, 500]
                components:
                  TapArea: {}
                  FrameMover_WithPushSprite: {spriteON: on, nextFrame: ../../E, soundMove: /Sounds/Move}
                children: [{name: on}]
              - {name: ToSel, position: [300, 500], components: {TapArea: {}, FrameMover: {nextFrame: ../../Sel}}}
              - {name: ToAuto, position: [500, 500], components: {TapArea: {}, FrameMover: {nextFrame: ../../Auto}}}
              - {name: ToSword, position: [700, 500], components: {TapArea: {}, FrameMover: {nextFrame: ../../Sword}}}
          - {name: E}
          - {name: S}
          - {name: W}
          - name: Sel
            components:
              FrameSelector:
                requirement2: [{key: issHeart, v: 1}]
                requirement3: [{key: issMirror, v: 1}]
                requirement4: [{key: issOpera, v: 7}]
                requirement5: [{key: issAirMail, v: 1}]
                frame1: ../N
                frame2: ../E
                frame3: ../S
                frame5: ../W
          - name: Auto
            children:
              - name: pick
                components:
                  FrameMoverAuto:
                    frames:
                      - {frame: ../../S, requirement: [{key: issHeart, v: 1}, {key: issMirror, v: 1}]}
                      - {frame: ../../E, requirement: [{key: issHeart, v: 1}]}
          - {name: Sword, components: {S_frameSelector: {frame1: ../E, frame2: ../W}}}
)";

// The frames of the room group that are shown, by name.
std::string shown(hk::test::Harness& h) {
    // The names are joined with commas, so two frames shown at once read as "N,E" and match no
    // single expected name. An empty result means that no frame is shown.
    std::string out;
    for (auto& f : h.obj("/Frames/room").children())
        if (f->activeInScene()) out += (out.empty() ? "" : ",") + f->name();
    return out;
}

// The flags are static data and not part of a harness, so the tests set them after loading the
// scene and before the tap that reads them.
void setFlags(int heart, int mirror) {
    Settings::data.set("issHeart", heart);
    Settings::data.set("issMirror", mirror);
}

TEST(FrameMovers, EachMoverTakesTheWayItsFlagsChoose) {
    struct Case {
        const char* hotspot;
        int heart, mirror;
        const char* frame;
        std::vector<std::string> sounds;
    } cases[] = {
        {"Plain", 0, 0, "E", {"Move"}},
        {"Req", 1, 0, "E", {"Move"}},
        {"Req", 0, 0, "N", {}},  // unmet, no _NC way: nothing at all
        {"ReqNC", 0, 0, "S", {"Nope"}},
        {"Board", 1, 1, "S", {"Move2"}},  // both hold: the second way wins
        {"Board", 1, 0, "E", {"Move"}},
        {"Board", 0, 1, "S", {"Move2"}},
        {"Board", 0, 0, "N", {}},
    };
    // Each case gets a harness and a scene of its own and so starts again at N, with no frame or
    // record left over from the case before.
    for (const Case& c : cases) {
        hk::test::Harness h;
        h.load(kRoom);
        setFlags(c.heart, c.mirror);
        // Remembers how many sounds have been played so far, so that only those caused by the tap
        // are compared.
        size_t mark = h.engine().soundsPlayed().size();
        h.tap(std::string("/Frames/room/N/") + c.hotspot);
        EXPECT_EQ(shown(h), c.frame) << c.hotspot << " " << c.heart << c.mirror;
        EXPECT_EQ(h.soundsSince(mark), c.sounds) << c.hotspot << " " << c.heart << c.mirror;
        // The record must agree with the screen even when nothing moved: it is then still the N
        // written at the start.
        EXPECT_EQ(h.store().getText("CurrentFrame"), c.frame);
    }
}

TEST(FrameMovers, AnAbsentFlagEndsTheTapBeforeAnythingMoves) {
    hk::test::Harness h;
    h.load(kRoom);
    Settings::data.set("issHeart", 1);
    // issHeart is set to 1 so that the check gets past the first entry and reaches issSword, which
    // has no value. The failed lookup is logged as an error, and the tap ends with N still shown.
    h.obj("/Frames/room/N/Req").get<hk::FrameMoverReq>()->requirement.push_back({"issSword", 1});
    h.tap("/Frames/room/N/Req");
    EXPECT_EQ(shown(h), "N");
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "issSword"));
}

TEST(Requirements, StopAtTheFirstFlagThatDiffersUnlessAllAreRead) {
    hk::test::Harness h;
    h.load(kRoom);
    const hk::RequirementList both{{"issHeart", 1}, {"Diary_isCleared", 1}};
    // Only the first entry has to name std::tuple: the element type of the list is deduced from
    // it, and the bare braces are converted to that type.
    for (auto [heart, cleared, holds] : {std::tuple{0, 0, false}, {1, 0, false}, {0, 1, false}, {1, 1, true}}) {
        Settings::data.set("issHeart", heart);
        Settings::data.set("Diary_isCleared", cleared);
        EXPECT_EQ(hk::clsRequirement::IsSatisfy(both), holds) << heart << cleared;
        EXPECT_EQ(hk::clsRequirement::AllHold(both), holds) << heart << cleared;
    }
    // A list with no entries holds, so a mover without requirements is never held back by them.
    EXPECT_TRUE(hk::clsRequirement::IsSatisfy({}));
    EXPECT_TRUE(hk::clsRequirement::AllHold({}));
    // The second flag is absent: only a list that reads it fails on it.
    const hk::RequirementList absentSecond{{"issHeart", 1}, {"isFire", 1}};
    // With issHeart at 0 the first entry already differs. IsSatisfy stops there and returns false
    // without looking up isFire, whereas AllHold reads on and throws KeyNotFound.
    Settings::data.set("issHeart", 0);
    EXPECT_FALSE(hk::clsRequirement::IsSatisfy(absentSecond));
    EXPECT_THROW(hk::clsRequirement::AllHold(absentSecond), hk::KeyNotFound);
}

TEST(FrameMoverWithPushSprite, ATapDuringTheTenthOfASecondIsIgnored) {
    hk::test::Harness h;
    h.load(kRoom);
    size_t mark = h.engine().soundsPlayed().size();
    h.tap("/Frames/room/N/Push");
    EXPECT_TRUE(h.active("/Frames/room/N/Push/on"));
    h.run(3.0 / 60);
    // This tap comes 0.05 s into the wait. If it restarted the wait, the move would come at 0.15 s
    // and E would not yet be shown at the check after the next three frames.
    h.tap("/Frames/room/N/Push");
    EXPECT_EQ(shown(h), "N");
    h.run(3.0 / 60);  // 0.1 s after the first tap
    EXPECT_EQ(shown(h), "E");
    // The object's own state is asked for here, because its parent N is hidden by now and the
    // button would count as inactive in the scene either way.
    EXPECT_FALSE(h.obj("/Frames/room/N/Push/on").activeSelf());
    // Long enough for a second wait begun by the ignored tap to run out, which would add another
    // "Move" to the sounds.
    h.run(0.2);
    EXPECT_EQ(h.soundsSince(mark), std::vector<std::string>{"Move"});  // one move only
}

TEST(FrameMoverWithPushSprite, LeavingTheFrameDuringTheWaitMovesNothingAndTheNextVisitResetsIt) {
    hk::test::Harness h;
    h.load(kRoom);
    h.tap("/Frames/room/N/Push");
    // Hiding the frame ends the wait that was to make the move, so no frame is shown afterwards.
    // The code that hides the pressed sprite is cut off with it.
    h.obj("/Frames/room/N").setActive(false);
    h.run(0.2);
    EXPECT_EQ(shown(h), "");
    EXPECT_TRUE(h.obj("/Frames/room/N/Push/on").activeSelf());  // the pressed look stays
    h.obj("/Frames/room/N").setActive(true);
    EXPECT_FALSE(h.obj("/Frames/room/N/Push/on").activeSelf());
    // The gate must be open again as well: had the mover still counted as pressed, this tap would
    // be ignored and E would not appear.
    h.tap("/Frames/room/N/Push");
    h.run(0.1);
    EXPECT_EQ(shown(h), "E");
}

// Sel tries its numbered lists with the highest first and falls back to frame1, here N, when none
// holds. Auto goes the other way and takes the first entry that holds, so its stricter entry has
// to stand first: the other way round, E would win even with both flags set. Sword goes to frame2
// only for the value 1, and both 0 and 2 lead to frame1.
TEST(Selectors, TheHighestListThatHoldsWinsAndTheChosenFrameIsRecorded) {
    struct Case {
        const char* via;
        std::vector<std::pair<const char*, int>> flags;
        const char* frame;
    } cases[] = {
        {"ToSel", {}, "N"},
        {"ToSel", {{"issHeart", 1}}, "E"},
        {"ToSel", {{"issHeart", 1}, {"issMirror", 1}}, "S"},
        {"ToSel", {{"issMirror", 1}, {"issAirMail", 1}}, "W"},  // 3 and 5 hold: frame5
        {"ToAuto", {{"issHeart", 1}}, "E"},
        {"ToAuto", {{"issHeart", 1}, {"issMirror", 1}}, "S"},  // the first entry that holds
        {"ToAuto", {}, ""},  // none holds: the selector still hides itself
        {"ToSword", {{"issSword", 0}}, "E"},
        {"ToSword", {{"issSword", 1}}, "W"},
        {"ToSword", {{"issSword", 2}}, "E"},
    };
    for (const Case& c : cases) {
        hk::test::Harness h;
        h.load(kRoom);
        // Only the flags named in the case are written; the others keep what the loaded scene gave
        // them.
        for (auto [key, v] : c.flags) Settings::data.set(key, v);
        h.tap(std::string("/Frames/room/N/") + c.via);
        EXPECT_EQ(shown(h), c.frame) << c.via << " " << c.flags.size();
        // An empty name stands for no frame shown, and the record is then left unchecked.
        if (*c.frame) {
            EXPECT_EQ(h.store().getText("CurrentFrame"), c.frame) << c.via;
        }
    }
}

}  // namespace
