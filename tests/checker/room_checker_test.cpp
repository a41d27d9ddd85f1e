// The room checker on a small room (tests/fixtures/checker/room.yaml),
// as it is and broken in one place each: the verdicts, the ways it reports,
// and the play script of a way, which must lead where the checker says.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/HeadlessHost.h"
#include "app/PlayScript.h"
#include "checker/CheckReport.h"
#include "checker/RoomChecker.h"
#include "engine/Data.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "state/Settings.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/SceneFolder.h"

namespace {

using hk::check::CheckResult;

// Inserts `text` at the "(more ...)" mark of the room.
std::string withMore(std::string room, const std::string& mark, const std::string& text) {
    std::string at = "# (more " + mark + ")";
    size_t i = room.find(at);
    EXPECT_NE(i, std::string::npos) << mark;
    room.insert(i + at.size(), "\n" + text);
    return room;
}

std::string baseRoom() { return hk::test::fixtureText("checker/room.yaml"); }

struct CheckedRoom {
    hk::test::SceneFolder folder;
    CheckResult result;

    explicit CheckedRoom(const std::string& room)
        : folder({{"process", hk::test::fixtureText("checker/process.yaml")},
                  {"room", room},
                  {"ed", hk::test::fixtureText("checker/ed.yaml")}}) {
        engine::Log::setStderr(false);
        hk::check::CheckOptions o;
        o.room = "room";
        o.ending = "ed";
        o.jobs = 2;
        std::filesystem::path assets = folder.dir;
        o.makeEngine = [assets] {
            engine::EngineOptions eo;
            eo.assets = assets;
            return std::make_unique<engine::Engine>(std::move(eo));
        };
        result = hk::check::RoomChecker(o).run();
    }

    // Runs a way's play script headless in the room over a fresh store.
    void replay(const hk::check::Path& path) {
        std::string text = "scene room\n";
        for (auto& line : path.script) text += line + "\n";
        std::string error;
        auto script = hk::PlayScript::parse(text, "way.play", error);
        ASSERT_TRUE(script) << error;
        engine::EngineOptions eo;
        eo.assets = folder.dir;
        engine::Engine e(std::move(eo));
        engine::ComponentClass::resetAllStatics();
        hk::HeadlessHost host(e, "room");
        ASSERT_TRUE(host.start(false));
        std::ostringstream report;
        EXPECT_EQ(script->run(host, report), 0) << report.str();
    }
};

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(RoomChecker, TheSmallRoomPassesWithItsShortestWay) {
    CheckedRoom c(baseRoom());
    const CheckResult& r = c.result;
    ASSERT_TRUE(r.loaded) << ::testing::PrintToString(r.loadProblems);
    EXPECT_TRUE(r.passed());
    EXPECT_TRUE(r.deadEnds.empty());
    EXPECT_TRUE(r.hintsChecked);
    EXPECT_TRUE(r.hintFailures.empty());
    EXPECT_TRUE(r.errors.empty()) << r.errors[0].what;
    EXPECT_TRUE(r.unusedItems.empty());
    EXPECT_TRUE(r.unusedHotspots.empty()) << ::testing::PrintToString(r.unusedHotspots);
    // Key (and closing its enlarged view), door, the key selected on the
    // lock, the lock, 1 2 ok, a key to open, out.
    ASSERT_TRUE(r.endingReachable);
    EXPECT_EQ(r.shortest.taps, 11) << ::testing::PrintToString(r.shortest.steps);
    EXPECT_EQ(r.shortest.steps.back(), "tap /Frames/ed/Out/hsEnd");
    EXPECT_GT(r.restarts, 0u);

    std::ostringstream text, json;
    hk::check::CheckReport::text(r, text);
    hk::check::CheckReport::json(r, json);
    EXPECT_NE(text.str().find("Verdict: PASS"), std::string::npos) << text.str();
    EXPECT_NE(json.str().find("\"passed\": true"), std::string::npos);
}

// The key can go into a second lock: then the door can never open.
TEST(RoomChecker, AKeyUsedInTheWrongLockIsADeadEndWithTheWayIntoIt) {
    std::string room = withMore(baseRoom(), "hotspots of N", R"(              - use: Hot
                name: hsTrap
                with: {x: 400, y: 300}
                components:
                  KeyHole: {_name: Trap, key: /GUI/ItemManager/Items/KeyDoor, nextFrame: ../../N})");
    room = withMore(room, "flags", "      - SetVariable: {_variable: Trap_isUnlocked, _value: 0, onlyWhenAbsent: true}");
    CheckedRoom c(room);
    const CheckResult& r = c.result;
    ASSERT_TRUE(r.loaded) << ::testing::PrintToString(r.loadProblems);
    EXPECT_FALSE(r.passed());
    EXPECT_TRUE(r.endingReachable);
    ASSERT_FALSE(r.deadEnds.empty());
    EXPECT_GT(r.deadStates, 0u);
    const hk::check::Finding& first = r.deadEnds[0];
    EXPECT_EQ(first.what, "tap /Frames/room/N/hsTrap with KeyDoor");
    EXPECT_EQ(first.path.steps.back(), first.what);
    // The JSON report gives the same way, as a script from the new game.
    std::ostringstream json;
    hk::check::CheckReport::json(r, json);
    engine::Data report = engine::parseYaml(json.str(), "report.json");
    const engine::Data* way = report.get("deadEnds")->items.at(0).get("path");
    EXPECT_EQ(way->get("script")->items.at(0).scalar, "scene room");
    EXPECT_EQ(way->get("steps")->items.back().scalar, first.what);
    // The way's script leads into the dead end: the key gone into the trap.
    c.replay(first.path);
    EXPECT_EQ(hk::Settings::data.at("Trap_isUnlocked"), 1);
    EXPECT_EQ(hk::Settings::data.at("KeyDoor_isUnlocked"), 0);
    EXPECT_EQ(hk::Settings::data.at("isvKeyDoor"), 0);
}

// A coin lies in a view that no way leads to.
TEST(RoomChecker, AnItemInAViewNoWayLeadsToIsNeverHeld) {
    std::string room = withMore(baseRoom(), "frames", R"(          - name: Attic
            active: false
            children:
              - use: Hot
                name: hsCoin
                components: {GetItem: {_item: /GUI/ItemManager/Items/Coin}}
                children: [{name: pic}])");
    room = withMore(room, "flags", "      - SetVariable: {_variable: isvCoin, _value: 1, onlyWhenAbsent: true}");
    room = withMore(room, "items", "              - {name: Coin, components: {ItemData: {idx: 1}}}");
    CheckedRoom c(room);
    const CheckResult& r = c.result;
    ASSERT_TRUE(r.loaded) << ::testing::PrintToString(r.loadProblems);
    EXPECT_TRUE(r.passed());  // a warning, not a failure
    EXPECT_EQ(r.unusedItems, std::vector<std::string>{"Coin"});
    EXPECT_EQ(r.unusedFrames, std::vector<std::string>{"/Frames/room/Attic"});
    EXPECT_EQ(r.unusedHotspots, std::vector<std::string>{"/Frames/room/Attic/hsCoin"});
    EXPECT_TRUE(has(r.writtenNeverRead, "isvCoin"));
}

// The clock's row is left open: the clock is not in this room, so the hint
// names it in every state.
TEST(RoomChecker, AHintRowWhoseFlagNeverChangesFailsTheHintCheckEverywhere) {
    std::string room = baseRoom();
    std::string closer = "      - SetVariable: {_variable: Clock_isCleared, _value: 1}\n";
    size_t at = room.find(closer);
    ASSERT_NE(at, std::string::npos);
    room.erase(at, closer.size());
    CheckedRoom c(room);
    const CheckResult& r = c.result;
    ASSERT_TRUE(r.loaded) << ::testing::PrintToString(r.loadProblems);
    EXPECT_FALSE(r.passed());
    EXPECT_TRUE(r.deadEnds.empty());
    ASSERT_EQ(r.hintFailures.size(), 1u);
    EXPECT_NE(r.hintFailures[0].what.find("hint33 (Clock_isCleared = 0)"), std::string::npos) << r.hintFailures[0].what;
    EXPECT_EQ(r.hintFailures[0].states, r.states);
    EXPECT_TRUE(r.hintFailures[0].path.steps.empty());  // from the new game on
}

TEST(RoomChecker, ARoomThatDoesNotLoadIsReportedWithItsProblems) {
    std::string room = baseRoom();
    room.replace(room.find("FrameMover: {nextFrame: ../../Door}"), 35, "FrameMover: {nextFrame: ../../Nowhere}");
    CheckedRoom c(room);
    EXPECT_FALSE(c.result.loaded);
    EXPECT_FALSE(c.result.passed());
    ASSERT_FALSE(c.result.loadProblems.empty());
    EXPECT_NE(c.result.loadProblems[0].find("room.yaml:"), std::string::npos) << c.result.loadProblems[0];
}

}  // namespace
