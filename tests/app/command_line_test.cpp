// The command line under file-system errors: every path it names that
// cannot serve is one line naming the path, with exit status 2, never an
// abort; a configuration folder the user cannot enter is logged and play
// goes on. Run as a normal user, for whom permissions hold. The terminal
// gets the log's warnings and errors, and all of it with --verbose.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <sys/stat.h>

#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

namespace {

TEST(CommandLine, APathThatCannotServeIsOneLineAndExitStatus2) {
    // Root passes over permission bits, so the locked folder would open and its cases could not
    // fail as expected.
    if (auto why = hk::test::GameProcess::normalUserUnavailable(); !why.empty()) GTEST_SKIP() << why;
    auto dir = hk::test::tempDir("cli");
    std::filesystem::create_directories(dir / "locked");
    std::filesystem::create_directories(dir / "folder");
    // Both files must be written before the folder loses its permissions below; afterwards a
    // normal user could not create them.
    std::ofstream(dir / "locked" / "script.play") << "scene title\n";
    std::ofstream(dir / "locked" / "config.yaml") << "platform: linux\n";
    ::chmod(dir.c_str(), 0777);
    ::chmod((dir / "locked").c_str(), 0);
    // One path component of 100,000 characters, far beyond what file systems allow for a name, so
    // the system itself refuses it.
    std::string longName = (dir / std::string(100'000, 'x')).string();
    // Path and reason are looked for as parts of the message. Ten x's are enough for the long
    // name, so the test holds whether the message prints it whole or shortened.
    struct Case {
        std::vector<std::string> args;
        std::string path, reason;
    } cases[] = {
        {{"--config", (dir / "folder").string()}, (dir / "folder").string(), "a folder, not a file"},
        {{"--config", (dir / "locked/config.yaml").string()}, "locked/config.yaml", "Permission denied"},
        {{"--script", (dir / "locked/script.play").string()}, "locked/script.play", "Permission denied"},
        {{"--script", (dir / "none.play").string()}, "none.play", "no such file"},
        {{"--script", longName}, "xxxxxxxxxx", "File name too long"},
        {{"--store", (dir / "folder").string()}, (dir / "folder").string(), "a folder, not a file"},
    };
    for (auto& c : cases) {
        hk::test::GameRun run;
        run.args = c.args;
        run.args.insert(run.args.begin(), "--headless");
        run.cwd = dir;
        run.asNormalUser = true;
        hk::test::GameProcess game(run);
        EXPECT_EQ(game.wait(), 2) << c.args[0] << " " << c.path;
        const std::string& e = game.errors();
        // Exactly one newline: a second line, such as a log warning or an abort message, fails the
        // case. The output is cut to 300 characters because it may carry the long name.
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e.substr(0, 300);
        EXPECT_NE(e.find(c.path), std::string::npos) << e.substr(0, 300);
        EXPECT_NE(e.find(c.reason), std::string::npos) << e.substr(0, 300);
    }
    ::chmod((dir / "locked").c_str(), 0755);
    // Works only once the folder is open again: remove_all throws when it cannot list a folder.
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, AConfigurationFolderThatCannotBeEnteredIsLoggedAndPlayGoesOn) {
    if (auto why = hk::test::GameProcess::normalUserUnavailable(); !why.empty()) GTEST_SKIP() << why;
    auto dir = hk::test::tempDir("cli");
    std::filesystem::create_directories(dir / "config" / "hollowkey");
    // The script is the proof that play goes on: it enters the title scene and expects to be
    // there. The folders above the locked one are opened to everyone, so that the refusal comes
    // from hollowkey alone.
    std::ofstream(dir / "walk.play") << "scene title\nexpect scene title\n";
    for (auto* d : {"", "config"}) ::chmod((dir / d).c_str(), 0777);
    ::chmod((dir / "config" / "hollowkey").c_str(), 0);
    hk::test::GameRun run;
    // The store lies in the temporary folder, which the normal user may write to, so the
    // configuration folder is the one obstacle of this run.
    run.args = {"--headless", "--store", (dir / "save.db").string(), "--script", (dir / "walk.play").string()};
    // Makes the game look for its user configuration at config/hollowkey/config.yaml, inside the
    // folder that cannot be entered.
    run.env = {{"XDG_CONFIG_HOME", (dir / "config").string()}};
    run.cwd = dir;
    run.asNormalUser = true;
    hk::test::GameProcess game(run);
    // Status 0 here, unlike the 2 for a path named on the command line: this folder was found by
    // default, not asked for.
    EXPECT_EQ(game.wait(), 0) << game.errors();
    EXPECT_NE(game.errors().find("Configuration " + (dir / "config/hollowkey/config.yaml").string()),
              std::string::npos)
        << game.errors();
    EXPECT_NE(game.errors().find("Permission denied"), std::string::npos) << game.errors();
    ::chmod((dir / "config" / "hollowkey").c_str(), 0755);
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, TheTerminalGetsWarningsAndErrorsTheLogFileEverything) {
    auto dir = hk::test::tempDir("cli");
    std::ofstream(dir / "walk.play") << "scene title\nexpect scene title\n";
    // An unknown platform is logged as an error but does not stop the run, which gives the
    // terminal one line to show in both modes.
    std::ofstream(dir / "config.yaml") << "platform: amiga\n";  // an error of the log
    for (bool verbose : {false, true}) {
        hk::test::GameRun run;
        run.args = {"--headless", "--store", (dir / "save.db").string(), "--config", (dir / "config.yaml").string(),
                    "--script", (dir / "walk.play").string()};
        if (verbose) run.args.push_back("--verbose");
        run.env = {{"XDG_STATE_HOME", (dir / "state").string()}};
        hk::test::GameProcess game(run);
        EXPECT_EQ(game.wait(), 0) << game.errors();
        EXPECT_NE(game.errors().find("ERROR Configuration: platform 'amiga'"), std::string::npos) << game.errors();
        // One check for both runs: the info line must be missing from the terminal without
        // --verbose and present with it.
        EXPECT_EQ(game.errors().find("INFO Settings Awake") != std::string::npos, verbose) << game.errors();
        // Read after wait(), when the game has ended and its log is written.
        std::ifstream logFile(dir / "state" / "hollowkey" / "hollowkey.log");
        std::string log((std::istreambuf_iterator<char>(logFile)), {});
        EXPECT_NE(log.find("INFO Settings Awake"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
