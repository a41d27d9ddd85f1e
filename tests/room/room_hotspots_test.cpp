// The room as a phone player meets it: every hotspot of every view is big
// enough for a thumb (88 x 88 design pixels), and every hotspot whose tap
// may do nothing (a lock, a target, an opening control, a shut way) answers
// with the refusal cue.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/Object.h"
#include "engine/TapArea.h"
#include "frames/FrameMoverReq.h"
#include "frames/FrameMoverReq_Board.h"
#include "inventory/RefusalCue.h"
#include "tests/support/Harness.h"

namespace {

void eachObject(engine::Object& o, const std::function<void(engine::Object&)>& f) {
    f(o);
    for (auto& c : o.children()) eachObject(*c, f);
}

TEST(RoomHotspots, EveryHotspotOfEveryViewIsAtLeastAThumbWide) {
    hk::test::Harness h;
    h.loadAsset("main");
    int hotspots = 0;
    eachObject(h.obj("/Frames"), [&](engine::Object& o) {
        auto* area = o.get<engine::TapArea>();
        if (!area) return;
        ++hotspots;
        EXPECT_GE(area->size.x, 88) << o.path() << " is " << area->size.x << " wide";
        EXPECT_GE(area->size.y, 88) << o.path() << " is " << area->size.y << " tall";
    });
    EXPECT_GT(hotspots, 100);
}

// Every hotspot whose tap can do nothing at all: a lock or a target still
// waiting, an opening control of an unsolved panel, a mover whose way is shut.
bool canDoNothing(engine::Object& o) {
    static const std::set<std::string> waiting = {
        "KeyHole",  "KeyHoleQDoor", "SetItem",      "SetItemZippo", "SetItem2_Ball",         "SetItem_FrameMove",
        "SetTotte", "SetTurtle",    "SetProjector", "SetItem_Opera", "SetItem_FrameMoveSync", "SetItem_Hammer",
        "DanroFire", "E_SafeHole",  "Screw",        "ProjectorSwitch", "ButtonOpen"};
    for (auto& c : o.components()) {
        if (waiting.contains(c->componentClass().name)) return true;
        if (auto* m = dynamic_cast<hk::FrameMoverReq*>(c.get()); m && !m->nextFrame_NC) return true;
        if (auto* m = dynamic_cast<hk::FrameMoverReq_Board*>(c.get()); m && !m->nextFrame_NC) return true;
    }
    return false;
}

TEST(RoomHotspots, EveryHotspotThatCanDoNothingAnswersWithTheRefusalCue) {
    hk::test::Harness h;
    h.loadAsset("main");
    int cues = 0;
    eachObject(h.obj("/Frames"), [&](engine::Object& o) {
        auto* cue = o.get<hk::RefusalCue>();
        if (cue) {
            ++cues;
            EXPECT_TRUE(o.get<engine::TapArea>()) << o.path() << " has a cue but nothing to tap";
        }
        if (canDoNothing(o)) {
            EXPECT_TRUE(cue) << o.path() << " can do nothing and says nothing";
        }
    });
    EXPECT_GT(cues, 0);
}

}  // namespace
