// The room checker on a small room (tests/fixtures/checker/room.yaml),
// as it is and broken in one place each: the verdicts, the ways it reports,
// and the play script of a way, taken from the JSON report, which must
// lead where the checker says (its expectations hold at its end).

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HeadlessHost.h"
#include "app/PlayScript.h"
#include "checker/CheckReport.h"
#include "checker/RoomChecker.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "state/Settings.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/SceneFolder.h"

namespace {

using hk::check::CheckResult;
using Json = nlohmann::json;

// Inserts `text` at the "(more ...)" mark of the room.
std::string withMore(std::string room, const std::string& mark, const std::string& text) {
    std::string at = "# (more " + mark + ")";
    size_t i = room.find(at);
    EXPECT_NE(i, std::string::npos) << mark;
    room.insert(i + at.size(), "\n" + text);
    return room;
}

std::string baseRoom() { return hk::test::fixtureText("checker/room.yaml"); }

// A coin in N, picked up and used nowhere.
std::string withCoin(std::string room) {
    room = withMore(room, "hotspots of N", R"(              - use: Hot
                name: hsCoin
                with: {x: 400, y: 300}
                components: {GetItem: {_item: /GUI/ItemManager/Items/Coin}}
                children: [{name: pic}])");
    room = withMore(room, "flags", "      - SetVariable: {_variable: isvCoin, _value: 1, onlyWhenAbsent: true}");
    return withMore(room, "items", "              - {name: Coin, components: {ItemData: {idx: 1}}}");
}

struct CheckedRoom {
    hk::test::SceneFolder folder;
    CheckResult result;
    Json report;

    explicit CheckedRoom(const std::string& room, int jobs = 2)
        : folder({{"process", hk::test::fixtureText("checker/process.yaml")},
                  {"room", room},
                  {"ed", hk::test::fixtureText("checker/ed.yaml")}}) {
        engine::Log::setStderr(false);
        hk::check::CheckOptions o;
        o.room = "room";
        o.ending = "ed";
        o.jobs = jobs;
        std::filesystem::path assets = folder.dir;
        o.makeEngine = [assets] {
            engine::EngineOptions eo;
            eo.assets = assets;
            return std::make_unique<engine::Engine>(std::move(eo));
        };
        result = hk::check::RoomChecker(o).run();
        std::ostringstream json;
        hk::check::CheckReport::json(result, json);
        report = Json::parse(json.str());
    }

    std::string text() const {
        std::ostringstream out;
        hk::check::CheckReport::text(result, out);
        return out.str();
    }

    // Runs a way's play script from the JSON report headless over a fresh
    // store: every line holds, the expectations at its end too.
    void replay(const Json& way) {
        std::string text;
        for (auto& line : way.at("script")) text += line.get<std::string>() + "\n";
        ASSERT_EQ(way.at("script").at(0), "scene room");
        std::string error;
        auto script = hk::PlayScript::parse(text, "way.play", error);
        ASSERT_TRUE(script) << error;
        engine::EngineOptions eo;
        eo.assets = folder.dir;
        eo.storeFile = folder.dir / "way.db";  // a file: a restart reads what was saved
        std::filesystem::remove(eo.storeFile);
        engine::Engine e(std::move(eo));
        engine::ComponentClass::resetAllStatics();
        hk::HeadlessHost host(e, "room");
        ASSERT_TRUE(host.start(false));
        std::ostringstream failures;
        EXPECT_EQ(script->run(host, failures), 0) << failures.str() << text;
    }
};

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// The report without what varies from run to run.
Json figures(Json report) {
    report.erase("run");
    return report;
}

TEST(RoomChecker, TheSmallRoomPassesWithItsShortestWayThatReplays) {
    CheckedRoom c(baseRoom());
    const CheckResult& r = c.result;
    ASSERT_TRUE(r.loaded) << ::testing::PrintToString(r.loadProblems);
    EXPECT_TRUE(r.passed());
    EXPECT_TRUE(r.deadEnds.empty());
    EXPECT_TRUE(r.hintsChecked);
    EXPECT_TRUE(r.hintFailures.empty());
    EXPECT_TRUE(r.errors.empty()) << r.errors[0].what;
    EXPECT_TRUE(r.unusedItems.empty());
    EXPECT_TRUE(r.heldNeverUsed.empty());
    EXPECT_TRUE(r.unusedHotspots.empty()) << ::testing::PrintToString(r.unusedHotspots);
    // Key (and closing its enlarged view), door, the key selected on the
    // lock, the lock, 1 2 ok, a key to open, out.
    ASSERT_TRUE(r.endingReachable);
    EXPECT_EQ(r.shortest.taps, 11) << ::testing::PrintToString(r.shortest.steps);
    EXPECT_EQ(r.shortest.steps.back(), "tap /Frames/ed/Out/hsEnd");
    EXPECT_EQ(r.restarts, r.states);  // every state quit and continued from
    EXPECT_EQ(c.report.at("shortest").at("script").back(), "expect scene ed");
    c.replay(c.report.at("shortest"));

    std::ostringstream text;
    hk::check::CheckReport::text(r, text);
    EXPECT_NE(text.str().find("Verdict: PASS"), std::string::npos) << text.str();
    EXPECT_TRUE(c.report.at("passed").get<bool>());
}

// The same room at one process and at five: the same figures, the same
// ways, byte for byte.
TEST(RoomChecker, TheReportIsTheSameAtAnyNumberOfProcesses) {
    std::string room = withCoin(baseRoom());
    CheckedRoom one(room, 1), five(room, 5);
    EXPECT_EQ(figures(one.report).dump(1), figures(five.report).dump(1));
    EXPECT_EQ(five.report.at("run").at("jobs"), 5);
}

// The key can go into a second lock: then the door can never open.
TEST(RoomChecker, AKeyUsedInTheWrongLockIsADeadEndWhoseWayReplays) {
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
    // The JSON report's way into it, replayed, ends where it says: the key
    // gone into the trap.
    const Json& way = c.report.at("deadEnds").at(0).at("path");
    EXPECT_EQ(way.at("steps").back(), first.what);
    auto script = way.at("script").get<std::vector<std::string>>();
    EXPECT_TRUE(has(script, "expect flag Trap_isUnlocked 1")) << way.dump(1);
    EXPECT_TRUE(has(script, "expect flag isvKeyDoor 0")) << way.dump(1);
    c.replay(way);
    EXPECT_EQ(hk::Settings::data.at("KeyDoor_isUnlocked"), 0);
}

// The lever of a projector pulled: the room saves, and 0.8 s later shows the
// frame with the key. A player who quits in between comes back with the
// lever pulled and the frame never shown: a dead end that only a quit at
// that moment reaches.
TEST(RoomChecker, AQuitWhileARoutineWaitsAfterASaveIsTriedAndItsDeadEndReplays) {
    std::string room = baseRoom();
    hk::test::replaceOnce(room, "components: {GetItem: {_item: /GUI/ItemManager/Items/KeyDoor}}",
                          "components: {GetItem: {_item: /GUI/ItemManager/Items/Card}}");
    room = withMore(room, "hotspots of N", R"(              - use: Hot
                name: hsProjector
                with: {x: 450, y: 300}
                components: {FrameMover: {nextFrame: ../../Projector}})");
    room = withMore(room, "frames", R"(          - name: Projector
            active: false
            children:
              - use: Hot
                name: hsGate
                components:
                  ProjectorSwitch: {_item: /GUI/ItemManager/Items/Card, spSetSwitch1: up, spSetSwitch2: down, animFrame: ../../Lit}
                children: [{name: up, active: false}, {name: down, active: false}]
              - {use: Hot, name: back, with: {y: 1160}, components: {FrameMover: {nextFrame: ../../N}}}
          - name: Lit
            active: false
            children:
              - use: Hot
                name: hsKey
                components: {GetItem: {_item: /GUI/ItemManager/Items/KeyDoor}}
                children: [{name: pic}]
              - {use: Hot, name: back, with: {y: 1160}, components: {FrameMover: {nextFrame: ../../N}}})");
    room = withMore(room, "items", "              - {name: Card, components: {ItemData: {idx: 1}}}");
    room = withMore(room, "flags", R"(      - SetVariable: {_variable: isvCard, _value: 1, onlyWhenAbsent: true}
      - SetVariable: {_variable: issCard, _value: 0, onlyWhenAbsent: true}
      - SetVariable: {_variable: Switch_Num, _value: 0, onlyWhenAbsent: true})");
    CheckedRoom c(room);
    const CheckResult& r = c.result;
    ASSERT_TRUE(r.loaded) << ::testing::PrintToString(r.loadProblems);
    EXPECT_TRUE(r.endingReachable) << c.text();
    EXPECT_GT(r.quits, 0u);
    ASSERT_FALSE(r.deadEnds.empty());
    const hk::check::Finding& quit = r.deadEnds[0];
    EXPECT_NE(quit.what.find("tap /Frames/room/Projector/hsGate, then quit and continue"), std::string::npos)
        << quit.what;
    EXPECT_NE(quit.what.find("ProjectorSwitch.Tapped"), std::string::npos) << quit.what;
    const Json& way = c.report.at("deadEnds").at(0).at("path");
    EXPECT_TRUE(has(way.at("script").get<std::vector<std::string>>(), "restart")) << way.dump(1);
    c.replay(way);
    EXPECT_EQ(hk::Settings::data.at("Switch_Num"), 1);
    EXPECT_EQ(hk::Settings::data.at("isvKeyDoor"), 1);
}

// What no state uses, each in a room of its own.
TEST(RoomChecker, WhatNoStateUsesIsListed) {
    struct Case {
        const char* name;
        std::string room;
        std::vector<std::string> CheckResult::*list;
        std::string entry;
    };
    // A view no way leads to, with a coin in it.
    std::string attic = withMore(baseRoom(), "frames", R"(          - name: Attic
            active: false
            children:
              - use: Hot
                name: hsCoin
                components: {GetItem: {_item: /GUI/ItemManager/Items/Coin}}
                children: [{name: pic}])");
    attic = withMore(attic, "flags", "      - SetVariable: {_variable: isvCoin, _value: 1, onlyWhenAbsent: true}");
    attic = withMore(attic, "items", "              - {name: Coin, components: {ItemData: {idx: 1}}}");
    // A keypad whose answer has a key it lacks.
    std::string keypad = withMore(baseRoom(), "frames", R"(          - name: Box
            active: false
            children:
              - name: panel
                components: {InputPanelNum: {_name: Box, ans: "13", _text: [c0, c1], lampOK: ok, lampNG: ng}}
                children:
                  - {name: c0, components: {Text: {}}}
                  - {name: c1, components: {Text: {}}}
                  - {name: ok}
                  - {name: ng}
                  - {use: Key, with: {v: "1", x: 200}}
                  - {use: Key, with: {v: ok, x: 600}}
              - {use: Hot, name: back, with: {y: 1160}, components: {FrameMover: {nextFrame: ../../N}}})");
    keypad = withMore(keypad, "hotspots of N", R"(              - use: Hot
                name: hsBox
                with: {x: 450, y: 300}
                components: {FrameMover: {nextFrame: ../../Box}})");
    keypad = withMore(keypad, "flags", "      - SetVariable: {_variable: Box_isCleared, _value: 0, onlyWhenAbsent: true}");
    // Two locks that a key of their own opens: the chest's picture shows
    // it, the cupboard shows nothing.
    std::string blind = withMore(baseRoom(), "hotspots of N", R"(              - use: Hot
                name: hsCupboard
                with: {x: 400, y: 300}
                components:
                  KeyHole: {_name: Cupboard, key: /GUI/ItemManager/Items/KeySmall, nextFrame: ../../N}
              - use: Hot
                name: hsChest
                with: {x: 700, y: 300}
                components:
                  KeyHole: {_name: Chest, key: /GUI/ItemManager/Items/KeySmall, nextFrame: ../../N, spLocked: shut, spUnlocked: open}
                children: [{name: shut, components: {Sprite: {}}}, {name: open, components: {Sprite: {}}}]
              - use: Hot
                name: hsKeySmall
                with: {x: 400, y: 500, w: 100, h: 100}
                components: {GetItem: {_item: /GUI/ItemManager/Items/KeySmall}}
                children: [{name: pic, components: {Sprite: {}}}])");
    blind = withMore(blind, "flags", R"(      - SetVariable: {_variable: Cupboard_isUnlocked, _value: 0, onlyWhenAbsent: true}
      - SetVariable: {_variable: Chest_isUnlocked, _value: 0, onlyWhenAbsent: true}
      - SetVariable: {_variable: isvKeySmall, _value: 1, onlyWhenAbsent: true})");
    blind = withMore(blind, "items", "              - {name: KeySmall, components: {ItemData: {idx: 2}}}");
    const Case cases[] = {
        {"an item in a view no way leads to", attic, &CheckResult::unusedItems, "Coin"},
        {"its view", attic, &CheckResult::unusedFrames, "/Frames/room/Attic"},
        {"its hotspot", attic, &CheckResult::unusedHotspots, "/Frames/room/Attic/hsCoin"},
        {"an item held and used nowhere", withCoin(baseRoom()), &CheckResult::heldNeverUsed, "Coin"},
        {"an answer that cannot be keyed in", keypad, &CheckResult::answersNeverEntered, "/Frames/room/Box/panel"},
        {"a flag that no view shows", blind, &CheckResult::shownNowhere, "Cupboard_isUnlocked"},
    };
    // The fixture's views are mostly without pictures: of the flags shown
    // nowhere, the two locks' and their key's tell.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CheckedRoom c(k.room);
        const CheckResult& r = c.result;
        ASSERT_TRUE(r.loaded) << ::testing::PrintToString(r.loadProblems);
        EXPECT_TRUE(r.passed()) << c.text();  // a warning, not a failure
        if (k.list != &CheckResult::shownNowhere) {
            EXPECT_EQ(r.*k.list, std::vector<std::string>{k.entry});
            continue;
        }
        EXPECT_TRUE(has(r.shownNowhere, "Cupboard_isUnlocked")) << c.text();
        EXPECT_FALSE(has(r.shownNowhere, "Chest_isUnlocked")) << c.text();
        EXPECT_FALSE(has(r.shownNowhere, "isvKeySmall")) << c.text();
    }
}

// The clock's row is left open: the clock is not in this room, so the hint
// names it in every state.
TEST(RoomChecker, AHintRowWhoseFlagNeverChangesFailsTheHintCheckEverywhere) {
    std::string room = baseRoom();
    hk::test::replaceOnce(room, "      - SetVariable: {_variable: Clock_isCleared, _value: 1}\n", "");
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

// The key's hint says the coin lies beside it: true until the coin is taken.
TEST(RoomChecker, AHintPageThatStatesAFactFalseInOneOfItsStatesFailsWithAWayThere) {
    std::string room = withCoin(baseRoom());
    hk::test::replaceOnce(room, "{name: hint34, children: [{name: frame1}]}",
                          "{name: hint34, components: {HintFacts: {facts: [{page: 1, says: \"a coin lies beside the "
                          "key\", key: isvCoin, v: 1}]}}, children: [{name: frame1}]}");
    CheckedRoom c(room);
    const CheckResult& r = c.result;
    ASSERT_TRUE(r.loaded) << ::testing::PrintToString(r.loadProblems);
    EXPECT_FALSE(r.passed());
    EXPECT_EQ(r.hintFacts, 1u);
    ASSERT_EQ(r.hintFailures.size(), 1u) << r.hintFailures[0].what;
    EXPECT_NE(r.hintFailures[0].what.find("hint34 page 1 says \"a coin lies beside the key\""), std::string::npos)
        << r.hintFailures[0].what;
    EXPECT_EQ(r.hintFailures[0].detail, std::vector<std::string>{"isvCoin is 0 there"});
    const Json& way = c.report.at("hintFailures").at(0).at("path");
    EXPECT_TRUE(has(way.at("script").get<std::vector<std::string>>(), "expect flag isvCoin 0")) << way.dump(1);
    c.replay(way);
}

TEST(RoomChecker, ARoomThatDoesNotLoadIsReportedWithItsProblems) {
    std::string room = baseRoom();
    hk::test::replaceOnce(room, "FrameMover: {nextFrame: ../../Door}", "FrameMover: {nextFrame: ../../Nowhere}");
    CheckedRoom c(room);
    EXPECT_FALSE(c.result.loaded);
    EXPECT_FALSE(c.result.passed());
    ASSERT_FALSE(c.result.loadProblems.empty());
    EXPECT_NE(c.result.loadProblems[0].find("room.yaml:"), std::string::npos) << c.result.loadProblems[0];
}

// Names from scene files and the log go into the JSON as they are: control
// bytes escaped, other text in UTF-8, and it reads back the same.
TEST(CheckReport, TheJsonKeepsControlBytesAndNonAsciiNamesIntact) {
    CheckResult r;
    r.room = "部屋";
    r.loaded = true;
    r.unusedHotspots = {"/Frames/北/hs\x1b[31m", std::string("tab\there\nnew\x01line\x7f") + '\0' + "end"};
    hk::check::Finding f;
    f.what = "Error \"quoted\" \\ back \x1b";
    f.path.steps = {"tap /Frames/東/鍵"};
    r.errors.push_back(f);
    std::ostringstream out;
    hk::check::CheckReport::json(r, out);
    std::string text = out.str();
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_NE(text.find("\\u001b"), std::string::npos) << text;
    EXPECT_NE(text.find("部屋"), std::string::npos);
    Json back = Json::parse(text);
    EXPECT_EQ(back.at("room"), r.room);
    EXPECT_EQ(back.at("unusedHotspots").get<std::vector<std::string>>(), r.unusedHotspots);
    EXPECT_EQ(back.at("errors").at(0).at("what"), f.what);
    EXPECT_EQ(back.at("errors").at(0).at("path").at("steps").at(0), f.path.steps[0]);
}

}  // namespace
