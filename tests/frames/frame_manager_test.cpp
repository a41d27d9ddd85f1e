// The frame manager's start: the recorded frame, the recorders, the "ed" group.

#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "tests/support/Harness.h"

namespace {

// E is authored active although a new game starts at N, so the manager has to hide a frame as well
// as show one. The ed group sits beside room under the same manager, to show that its frames are
// treated differently.
const char* kRoom = R"(
objects:
  - {name: Settings, components: {Settings: {}}}
  - name: Frames
    components: {FrameManager: {}}
    children:
      - name: room
        children:
          - {name: N}
          - {name: E, active: true}
          - {name: S}
      - name: ed
        children:
          - {name: Out}
  - name: Switcher
    components: {ManagerComm: {frames: [/Switcher/a, /Switcher/b, /Switcher/c]}}
    children: [{name: a}, {name: b}, {name: c}]
)";

// Goes through the groups and then their frames in scene order, so the result can be compared with
// a plain list, and a second visible frame would make it fail.
std::vector<std::string> shown(hk::test::Harness& h) {
    std::vector<std::string> out;
    for (auto& g : h.obj("/Frames").children())
        for (auto& f : g->children())
            if (f->activeInScene()) out.push_back(f->name());
    return out;
}

TEST(FrameManager, ANewGameStartsAtNAndRecordsIt) {
    hk::test::Harness h;
    h.load(kRoom);
    EXPECT_TRUE(h.log.contains("START VIEW : N"));
    EXPECT_EQ(shown(h), std::vector<std::string>{"N"});  // E was active as authored
    EXPECT_EQ(h.store().getText("CurrentFrame"), "N");
}

TEST(FrameManager, ResumesAtTheRecordedFrameAndTheEdGroupIsNeverRecorded) {
    hk::test::Harness h;
    // The record has to be in the store before the scene is loaded, since the manager reads it as
    // it starts.
    h.store().setText("CurrentFrame", "S");
    h.load(kRoom);
    EXPECT_EQ(shown(h), std::vector<std::string>{"S"});
    h.obj("/Frames/room/S").setActive(false);
    h.obj("/Frames/ed/Out").setActive(true);
    EXPECT_EQ(h.store().getText("CurrentFrame"), "S");
    h.obj("/Frames/room/E").setActive(true);
    // Recording still works after the visit to the ed group: the next room frame replaces S.
    EXPECT_EQ(h.store().getText("CurrentFrame"), "E");
}

TEST(FrameManager, AStoredNameThatMatchesNoFrameShowsNone) {
    hk::test::Harness h;
    h.store().setText("CurrentFrame", "Gone");
    h.load(kRoom);
    // There is no falling back to N, and E is hidden too in spite of its authored state.
    EXPECT_TRUE(shown(h).empty());
}

TEST(ManagerComm, ShowsTheFirstOnCreationThenTheChosenOne) {
    hk::test::Harness h;
    h.load(kRoom);
    EXPECT_TRUE(h.active("/Switcher/a"));
    EXPECT_FALSE(h.active("/Switcher/b"));
    // The index counts from 0, so 2 picks c, the third entry of the frames list.
    engine::send(h.obj("/Switcher"), "ChangeFrame", int32_t(2));
    EXPECT_FALSE(h.active("/Switcher/a"));
    EXPECT_TRUE(h.active("/Switcher/c"));
}

}  // namespace
