// The room maker's tools in a running room: the debug overlay lists the
// flags the frame shown has read and toggles one (saved, and read again by
// the frame), and hot reload builds the scene again from its files over the
// same store and frame, or, when a file has problems, keeps the scene that
// runs and shows them with file and line.

#include <gtest/gtest.h>

#include <fstream>

#include "app/DebugOverlay.h"
#include "app/HotReload.h"
#include "engine/Object.h"
#include "state/Settings.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneFolder.h"

namespace {

struct ToolsRoom {
    hk::test::SceneFolder folder{{"process", hk::test::fixtureText("checker/process.yaml")},
                                 {"room", hk::test::fixtureText("checker/room.yaml")}};
    hk::test::Harness h{[this] {
        auto o = folder.options();
        o.persistentStore = true;
        return o;
    }()};
    ToolsRoom() {
        hk::DebugOverlay::of(h.engine());  // listens from the start, as --debug does
        EXPECT_TRUE(h.engine().loadSceneNow("process"));
        h.engine().startPending();
        EXPECT_TRUE(h.engine().loadSceneNow("room"));
        h.frame();
    }
    hk::DebugOverlay& overlay() { return hk::DebugOverlay::of(h.engine()); }
    void rewrite(const std::string& text) {
        auto file = folder.dir / "scenes" / "room.yaml";
        auto before = std::filesystem::last_write_time(file);
        std::ofstream(file) << text;
        std::filesystem::last_write_time(file, before + std::chrono::seconds(1));
    }
};

TEST(DebugTools, TheOverlayListsTheFlagsTheFrameReadAndTogglingOneSavesItAndShowsTheFrameAgain) {
    ToolsRoom room;
    EXPECT_EQ(room.overlay().flagsOfFrame(), std::vector<std::string>{"isvKeyDoor"});
    EXPECT_TRUE(room.h.active("/Frames/room/N/hsKey/pic"));
    room.overlay().toggleFlag("isvKeyDoor");
    EXPECT_EQ(hk::Settings::data.at("isvKeyDoor"), 0);
    EXPECT_EQ(room.h.store().getInt("isvKeyDoor", -1), 0);
    EXPECT_FALSE(room.h.active("/Frames/room/N/hsKey/pic"));  // the pickup read it anew
    room.overlay().toggleFlag("isvKeyDoor");
    EXPECT_TRUE(room.h.active("/Frames/room/N/hsKey/pic"));
    // Another frame lists its own reads; F1 shows the overlay's lines.
    room.h.tap("/Frames/room/N/hsDoor");
    EXPECT_EQ(room.overlay().flagsOfFrame(), std::vector<std::string>{"KeyDoor_isUnlocked"});
    room.overlay().toggle();
    room.h.frame();
    EXPECT_TRUE(room.h.active("/DebugOverlay/panel/line0"));
}

TEST(DebugTools, HotReloadKeepsTheStoreAndFrameOrShowsTheProblemsAndKeepsTheSceneThatRuns) {
    ToolsRoom room;
    hk::HotReload reload(room.h.engine(), [] {});
    room.h.tap("/Frames/room/N/hsKey");
    room.h.tap("/GUI/ItemManager/ItemDetail/close");
    room.h.tap("/Frames/room/N/hsDoor");
    std::string text = hk::test::fixtureText("checker/room.yaml");

    // A broken file: the room goes on as it was, the problem named with file and line.
    std::string broken = text;
    broken.replace(broken.find("FrameMover: {nextFrame: ../../N}"), 32, "FrameMover: {nextFrame: ../../Nowhere}");
    room.rewrite(broken);
    reload.poll();
    EXPECT_TRUE(room.h.active("/Frames/room/Door"));
    ASSERT_FALSE(room.overlay().problems().empty());
    EXPECT_NE(room.overlay().problems()[0].find("room.yaml:"), std::string::npos) << room.overlay().problems()[0];
    EXPECT_TRUE(room.overlay().shown());

    // Mended, with a new hotspot: built again at the same frame, the key still held.
    std::string mended = text;
    mended.insert(mended.find("              - use: Hot\n                name: hsLock"),
                  "              - {use: Hot, name: hsNew}\n");
    room.rewrite(mended);
    EXPECT_TRUE(reload.reload());
    room.h.frame();
    EXPECT_TRUE(room.overlay().problems().empty());
    EXPECT_TRUE(room.h.active("/Frames/room/Door/hsNew"));
    EXPECT_EQ(hk::Settings::data.at("isvKeyDoor"), 0);
    EXPECT_EQ(room.h.store().getText("Items", ""), "KeyDoor,,,,,");
}

}  // namespace
