// The play-script runner: what each command does through the real hosts,
// how failures name the line, what was expected and what was found, and
// the recorder's scripts replaying a session to the same state.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "app/HeadlessHost.h"
#include "app/PlayScript.h"
#include "app/Recorder.h"
#include "engine/Http.h"
#include "engine/ImageDiff.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/TapArea.h"
#include "engine/sdl/Png.h"
#include "state/Settings.h"
#include "tests/engine/render_fixture.h"
#include "tests/support/Harness.h"

namespace {

// The outcome of one script. A count of -1 marks a script that did not parse, with the parse error
// as its report, so it can't be mistaken for 0, a run with no failure.
struct ScriptRun {
    int failures = -1;
    std::string report;
};

// A headless game over the "taps" fixture scene, with a store that outlives
// restarts.
struct Game {
    // Members are built in the order they are declared: the engine opens its store inside dir, and
    // the host holds a reference to the engine. Moving one of them up would use another before it
    // exists.
    std::filesystem::path dir = hk::test::tempDir("script");
    std::unique_ptr<engine::Engine> engine = hk::test::screenEngine(dir / "save.db");
    hk::HeadlessHost host{*engine, "taps", {360, 480}};
    // An EXPECT rather than an ASSERT, since ASSERT macros contain a return that a constructor
    // does not allow. A failed start is therefore recorded and the test carries on.
    Game() { EXPECT_TRUE(host.start()); }
    ~Game() { std::filesystem::remove_all(dir); }

    // Each call parses a new script, so line numbers start again at 1, but the host stays the
    // same: flags, store and game time carry over from one call to the next.
    ScriptRun run(const std::string& text) {
        std::string error;
        auto script = hk::PlayScript::parse(text, "t.play", error);
        if (!script) return {-1, error};
        std::ostringstream report;
        int failures = script->run(host, report);
        return {failures, report.str()};
    }
};

TEST(PlayScript, ParseErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Comment lines and blank ones count towards the line number, hence 3 for the jump. The number
    // of words given is what the command takes in all, not what is lacking: "expect flag key" has
    // one word after the command and is still told 2.
    const Case cases[] = {
        {"# a comment\n\njump Door", "t.play:3: unknown command 'jump Door'"},
        {"tap", "t.play:1: 'tap' needs 1 more word(s)"},
        {"click 10", "t.play:1: 'click' needs 2 more word(s)"},
        {"expect flag key", "t.play:1: 'expect flag' needs 2 more word(s)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(hk::PlayScript::parse(c.text, "t.play", error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(PlayScript, FailuresNameTheLineWhatWasExpectedAndWhatWasFound) {
    struct Case {
        const char* text;
        int failures;
        const char* report;  // a part of it
    };
    const Case cases[] = {
        {"tap Hidden\nexpect active Door", 1, "t.play:1: tap Hidden: the object is hidden\nt.play: stopped after line 1"},
        {"tap /Room/Off", 1, "tap /Room/Off: its tap area is switched off"},
        {"tap /Room/Under", 1, "tap /Room/Under: it is covered by /Room/Over"},
        {"press Nobody", 1, "press Nobody: no such object"},
        {"tap Label", 1, "tap Label: the object has no tap area"},
        {"scene nowhere", 1, "scene nowhere: the scene did not load"},
        // Expectations fail and the run goes on.
        {"expect active Hidden\nexpect inactive Door", 2, "t.play:2: expect inactive Door: found it active"},
        {"expect text Label Hello", 1, "expect text Label Hello: found 'Hello there'"},
        {"expect text Plain x", 1, "the object has no text"},
        {"expect scene title", 1, "found scene 'taps'"},
        {"expect flag tapped_Door 1", 1, "the flag map lacks it"},
        {"tap Door\nexpect flag tapped_Door 2", 1, "t.play:2: expect flag tapped_Door 2: found 1"},
        {"expect store tapped_Door 1", 1, "the store lacks it"},
        {"tap Door\nexpect store tapped_Door 7", 1, "found '1'"},
        {"tap Door\nexpect log tapped Door\nexpect log tapped Door", 1,
         "t.play:3: expect log tapped Door: no such line since the previous expect log"},
        {"expect sound Music", 1, "not played since the previous expect sound"},
        // A name that no sound has is a mistake of the script, said as such.
        {"expect sound Musik", 1, "expect sound Musik: no sound is named 'Musik'; the nearest: Music, Chime, DoorOpen"},
        {"expect sound dooropen", 1, "no sound is named 'dooropen'; the nearest: DoorOpen,"},
        {"set tapped_Door one", 1, "expected a whole number"},
        {"give Door", 1, "no such item in the inventory"},
        {"wait soon", 1, "expected seconds"},
        {"key front", 1, "key front: no key does anything by that name"},
        {"key F6", 1, "no key does anything by that name"},
        {"pad x", 1, "pad x: no button does anything by that name"},
        {"expect focus Door", 1, "expect focus Door: found none"},
        {"key Tab\nexpect focus none", 1, "expect focus none: found /Room/"},
        {"focus away", 1, "focus lost or focus gained"},
        {"release 1 2 3", 1, "expected no words, or two numbers"},
        {"expect config sound.muted true", 1, "expect config sound.muted true: the game has no user configuration file"},
    };
    for (const Case& c : cases) {
        // A new game for each case, because the expected counts and log lines start from an
        // untouched scene: "found 1" after a single tap would be wrong if an earlier case had
        // already tapped the door.
        Game g;
        ScriptRun r = g.run(c.text);
        EXPECT_EQ(r.failures, c.failures) << c.text << "\n" << r.report;
        // Only a part of the report is compared, so a case can leave out the line prefix or the
        // rest of a long message.
        EXPECT_NE(r.report.find(c.report), std::string::npos) << c.text << "\n" << r.report;
    }
}

TEST(PlayScript, EveryCommandActsThroughTheHost) {
    Game g;
    // The tapped_Door count ties the steps together: the tap makes it 1, the press dragged off
    // leaves it at 1, the held press makes it 2 and the click at 200 200 makes it 3. It is still 3
    // after the restart, and set then replaces it with 9. Adding or removing a tap shifts each
    // later number.
    ScriptRun r = g.run(R"(
scene taps
expect scene taps
expect text Label Hello there
tap Door
expect log tapped Door
expect flag tapped_Door 1
expect store tapped_Door 1
# a press dragged off its area is no tap
press /Room/Door
release 700 700
expect log released Door
expect flag tapped_Door 1
# a press held, then released where it began, is one
press Door
wait 0.5
release
expect flag tapped_Door 2
click 200 200
expect flag tapped_Door 3
focus lost
expect log paused 1
focus gained
expect log paused 0
key back
expect log back
restart
expect log -- restart --
expect flag tapped_Door 3
set tapped_Door 9
expect store tapped_Door 9
screenshot shot.png
)");
    EXPECT_EQ(r.failures, 0) << r.report;
    // The restart's first frame and the scene line's, then 30 frames of wait.
    EXPECT_GE(g.engine->frameCount(), 30);
    engine::Image shot;
    std::string error;
    // The script's bare file name is taken from the working directory, not the game's own folder,
    // so the picture is removed by hand below. Its size is the one the host was given in Game.
    ASSERT_TRUE(engine::sdl::loadPng("shot.png", shot, error)) << error;
    EXPECT_EQ(shot.width, 360);
    EXPECT_EQ(shot.height, 480);
    std::filesystem::remove("shot.png");
}

TEST(PlayScript, AWaitIsGameTimeInFramesAtSixtyASecond) {
    Game g;
    int before = g.engine->frameCount();
    double t = g.engine->time();
    EXPECT_EQ(g.run("wait 0.5\nwait 0.25\nwait 0").failures, 0);
    // 0.5 s is 30 frames, 0.25 s is 15 and a wait of 0 adds none, 45 together. The time is
    // compared with a tolerance because it is a floating-point value.
    EXPECT_EQ(g.engine->frameCount() - before, 45);
    EXPECT_NEAR(g.engine->time() - t, 0.75, 1e-6);
}

// A line that work on another thread brings (an HTTP reply, here one that
// fails; a slow worker) is waited for with game time standing still, however
// long the thread takes; a line that never comes fails after 10 s of game
// time, saying so.
TEST(PlayScript, AwaitLogWaitsForOtherThreadsWithoutGameTimeAndFailsAfterItsBound) {
    Game g;
    auto request = engine::HttpRequest::post(*g.engine, "", {}, [](engine::HttpRequest& r) {
        engine::Log::info("replied: " + std::string(r.error().empty() ? "ok" : "failed"));
    });
    // Announced before the thread starts, so that the work is already known when the script begins
    // to wait.
    g.engine->beginBackgroundWork();
    std::thread slow([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Posted before the work is declared over. The other way round, there could be a moment
        // with no work pending and no line on its way, and game time could move on.
        g.engine->post([] { engine::Log::info("slow work done"); });
        g.engine->endBackgroundWork();
    });
    double t = g.engine->time();
    ScriptRun r = g.run("await log replied: failed\nawait log slow work done");
    // The thread uses g by reference and must end before g does; a std::thread destroyed while
    // still joinable also terminates the program.
    slow.join();
    EXPECT_EQ(r.failures, 0) << r.report;
    EXPECT_EQ(g.engine->time(), t);
    r = g.run("await log never said");
    EXPECT_EQ(r.failures, 1);
    EXPECT_NE(r.report.find("t.play:1: await log never said: not logged within 10 s of game time"), std::string::npos)
        << r.report;
    // t was taken before both runs. As the first took no game time, the whole 10 s belongs to the
    // line that never came.
    EXPECT_NEAR(g.engine->time() - t, 10, 1e-6);
}

// The path must name an object that has a tap area, as neither lookup is checked.
engine::Vec2 centre(engine::Engine& e, const char* path) {
    engine::Rect r = e.scene().findPath(path)->get<engine::TapArea>()->worldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

TEST(Recorder, WritesTheSessionAsAScriptThatReplaysItToTheSameState) {
    Game played;
    engine::Engine& e = *played.engine;
    std::ostringstream out;
    hk::Recorder rec(out, e, "taps");
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) e.frame();
    };
    engine::Vec2 door = centre(e, "/Room/Door");
    frames(10);
    // Held for 3 frames, this is written as a single tap line, and those frames join the 20 that
    // follow in the next wait: 23 / 60 = 0.383. The press held for 60 frames below keeps separate
    // press and release lines.
    rec.press(door);  // a quick tap
    frames(3);
    rec.release(door);
    frames(20);
    rec.press(door);  // held a second
    frames(60);
    rec.release(door);
    // No frame passes between the release above and this press, so the script has no wait between
    // them.
    rec.press(door);  // dragged off
    frames(6);
    rec.release({700, 1500});
    rec.press({480, 1000});  // on the wide area; its centre is covered
    rec.release({480, 1000});
    frames(12);
    rec.backKey(true);
    rec.backKey(false);
    frames(30);
    rec.focus(false);
    frames(6);
    rec.focus(true);
    frames(1);
    rec.finish();
    // The waits add up to 146 frames, while the session ran 148. The scene line and "key back"
    // take one frame each in a replay, so the waits beside them are a frame short: 9 of 10 frames
    // give 0.150 and 29 of 30 give 0.483. Times have three decimals, so a replay has to round to
    // whole frames: 0.383 s is 22.98 frames and must count as 23.
    EXPECT_EQ(out.str(),
              "# Recorded in the window; replay with: hollowkey --headless --script FILE\n"
              "scene taps\n"
              "wait 0.150\n"
              "tap /Room/Door\n"
              "wait 0.383\n"
              "press /Room/Door\n"
              "wait 1.000\n"
              "release\n"
              "press /Room/Door\n"
              "wait 0.100\n"
              "release 700.0 1500.0\n"
              "click 480.0 1000.0\n"
              "wait 0.200\n"
              "key back\n"
              "wait 0.483\n"
              "focus lost\n"
              "wait 0.100\n"
              "focus gained\n"
              "wait 0.017\n");
    // Copied before the second game is built, because Settings::data is static and the replay
    // changes the same map.
    int playedFrames = e.frameCount();
    int doorTaps = hk::Settings::data.at("tapped_Door");
    int wideTaps = hk::Settings::data.at("tapped_Wide");

    Game replay;
    ScriptRun r = replay.run(out.str());
    EXPECT_EQ(r.failures, 0) << r.report;
    EXPECT_EQ(replay.engine->frameCount(), playedFrames);
    EXPECT_EQ(hk::Settings::data.at("tapped_Door"), doorTaps);
    EXPECT_EQ(hk::Settings::data.at("tapped_Wide"), wideTaps);
    // Guards against two sessions that agree on a wrong count: the quick tap and the held press
    // count, the press dragged off does not.
    EXPECT_EQ(doorTaps, 2);
}

}  // namespace
