// The game killed (SIGKILL) at moments spread over the walkthrough: each
// time, the store it leaves is one that a commit of the uninterrupted
// walkthrough made, and the next start reads it without moving it aside.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <set>
#include <thread>

#include "app/GameSetup.h"
#include "app/HeadlessHost.h"
#include "app/PlayScript.h"
#include "engine/Log.h"
#include "tests/support/Faults.h"
#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

namespace {

const std::filesystem::path kScript = std::filesystem::path(HK_SOURCE_DIR) / "tests/scripts/walkthrough.play";

// The headless host, with a look at the store file after every commit,
// kept across the script's restarts (each opens the store anew).
class WatchedHost : public hk::ScriptHost {
public:
    WatchedHost(hk::HeadlessHost& inner, std::set<std::string>& states) : inner_(inner), states_(states) { watch(); }
    engine::Engine& engine() override { return inner_.engine(); }
    hk::Controls& controls() override { return inner_.controls(); }
    void frame() override { inner_.frame(); }
    void restart() override {
        inner_.restart();
        watch();
    }
    bool screenshot(const std::filesystem::path& file, std::string& error) override {
        return inner_.screenshot(file, error);
    }

private:
    void watch() {
        auto file = engine().store().file();
        engine().store().setAfterCommit([this, file](const engine::Store::Commit&) { states_.insert(hk::test::storeContents(file)); });
    }
    hk::HeadlessHost& inner_;
    std::set<std::string>& states_;
};

// The game's command line for the walkthrough, with the options its first
// line asks for ("#! --ads fail"), as CTest runs it.
std::vector<std::string> gameArgs(const std::filesystem::path& store) {
    std::vector<std::string> args = {"--headless", "--store", store.string(), "--script", kScript.string()};
    std::ifstream in(kScript);
    std::string first;
    std::getline(in, first);
    if (first.rfind("#! ", 0) == 0) {
        std::istringstream words(first.substr(3));
        for (std::string w; words >> w;) args.push_back(w);
    }
    return args;
}

// Every state the walkthrough's commits leave in the store, run in this process.
std::set<std::string> committedStates(const std::filesystem::path& dir) {
    std::string error;
    auto options = hk::parseOptions(gameArgs(dir / "save.db"), error);
    auto script = hk::PlayScript::load(kScript, error);
    if (!options || !script) throw std::runtime_error(error);
    // The data as the game binary finds them.
    auto paths = hk::resolvePaths(*options, std::filesystem::path(HK_GAME_BINARY).parent_path(), error);
    if (!paths) throw std::runtime_error(error);
    paths->userConfig = dir / "config" / "config.yaml";  // none, as for the killed game
    auto engine = hk::makeEngine(*options, *paths, hk::loadConfig(*paths), nullptr);
    // As the program starts it: in the script's first scene, when it names one.
    bool scriptLoadsStart = !script->lines().empty() && script->lines()[0].command == "scene";
    hk::HeadlessHost host(*engine, scriptLoadsStart ? script->lines()[0].words[0] : options->scene);
    std::set<std::string> states = {""};
    WatchedHost watched(host, states);
    std::ostringstream report;
    if (!host.start(!scriptLoadsStart) || script->run(watched, report) != 0)
        throw std::runtime_error("the walkthrough failed: " + report.str());
    return states;
}

// The game on the walkthrough over a store in `dir`, as a process of its own.
hk::test::GameRun walkthroughIn(const std::filesystem::path& dir) {
    hk::test::GameRun run;
    run.args = gameArgs(dir / "save.db");
    run.env = {{"XDG_CONFIG_HOME", (dir / "config").string()},
               {"XDG_STATE_HOME", (dir / "state").string()},
               {"XDG_CACHE_HOME", (dir / "cache").string()}};
    run.cwd = dir;
    run.keepErrors = false;
    return run;
}

TEST(KillDuringPlay, EveryKilledGameLeavesACommittedStateThatTheNextStartReads) {
#if defined(__SANITIZE_ADDRESS__)
    // What a kill leaves is the same in any build; under the sanitizers the
    // game only runs ten times slower (three minutes here).
    GTEST_SKIP() << "the kill loop runs in the normal build";
#endif
    engine::Log::setStderr(false);
    auto dir = hk::test::tempDir("kill");
    std::set<std::string> states = committedStates(dir / "reference");
    ASSERT_GT(states.size(), 100u);

    // One whole run: its length, and its end is the walkthrough's last state.
    auto began = std::chrono::steady_clock::now();
    std::filesystem::create_directories(dir / "whole");
    int status = hk::test::GameProcess(walkthroughIn(dir / "whole")).wait();
    auto length = std::chrono::steady_clock::now() - began;
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(states.count(hk::test::storeContents(dir / "whole" / "save.db")));

    constexpr int kKills = 24;
    std::set<std::string> seen;
    for (int k = 0; k < kKills; ++k) {
        auto run = dir / ("run" + std::to_string(k));
        std::filesystem::create_directories(run);
        {
            hk::test::GameProcess game(walkthroughIn(run));
            std::this_thread::sleep_for(length * (k + 0.5) / kKills);
            game.kill();
        }
        std::string left = hk::test::storeContents(run / "save.db");
        EXPECT_TRUE(states.count(left)) << "kill " << k << " left a state no commit made:\n" << left;
        {
            engine::Store next(run / "save.db");
            EXPECT_FALSE(next.movedAside()) << "kill " << k;
            EXPECT_TRUE(next.saving()) << "kill " << k;
        }
        seen.insert(left);
        std::filesystem::remove_all(run);
    }
    // Where the kills fell depends on the machine's load: said, not checked.
    RecordProperty("distinct_states_left", int(seen.size()));
    std::filesystem::remove_all(dir);
}

}  // namespace
