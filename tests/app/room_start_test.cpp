// --frame and --set, as a room maker starts the game: the room at that
// frame with those flags, saved as play would; a frame that is not there
// and a value that is not a number each stop the start with one line.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

namespace {

// Runs the game as a process of its own and waits for its end before taking the error text. The
// caller gets the exit status back and the text through errors, to show when the status is wrong.
int run(const std::vector<std::string>& args, std::string& errors) {
    hk::test::GameRun r;
    r.args = args;
    hk::test::GameProcess game(r);
    int status = game.wait();
    errors = game.errors();
    return status;
}

TEST(RoomStart, TheRoomStartsAtTheFrameWithTheFlagsSetAndSaved) {
    auto dir = hk::test::tempDir("room-start");
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the game opens it. The checks repeated after restart are the ones that show the frame
    // and flag were saved.
    std::ofstream(dir / "at.play") << "expect scene main\n"
                                      "expect active /Frames/east/Desk\n"
                                      "expect flag KeyD1_isUnlocked 1\n"
                                      "expect flag isFire 1\n"
                                      "expect store CurrentFrame Desk\n"
                                      "restart\n"
                                      "expect active /Frames/east/Desk\n"
                                      "expect flag KeyD1_isUnlocked 1\n";
    std::string errors;
    EXPECT_EQ(run({"--headless", "--store", (dir / "save.db").string(), "--frame", "Desk", "--set",
                   "KeyD1_isUnlocked=1", "--set", "isFire=1", "--script", (dir / "at.play").string()},
                  errors),
              0)
        << errors;
    std::filesystem::remove_all(dir);
}

TEST(RoomStart, AFrameNotInTheRoomOrAValueNotANumberStopsTheStart) {
    auto dir = hk::test::tempDir("room-start");
    std::string store = (dir / "save.db").string();
    // The unknown frame ends with status 1, and its message lists the frames of the room;
    // arguments that are wrong in themselves end with 2. 99999999999 is all digits but beyond
    // 2147483647, the most a 32-bit int holds, so it is refused like a word.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"--frame", "Nowhere"}, 1, "--frame Nowhere: no frame of that name shows in main (its frames: N, E,"},
        {{"--set", "isFire=hot"}, 2, "--set isFire takes a whole number, not 'hot'"},
        {{"--set", "isFire"}, 2, "--set takes KEY=VALUE, not 'isFire'"},
        {{"--set", "=1"}, 2, "--set takes KEY=VALUE, not '=1'"},
        {{"--set", "isFire=99999999999"}, 2, "--set isFire takes a whole number"},
        {{"--debug"}, 2, "--debug is for the window"},
    };
    for (auto& c : cases) {
        // The --headless given here to every case is what makes --debug an error in the last row.
        std::vector<std::string> args{"--headless", "--store", store};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string errors;
        EXPECT_EQ(run(args, errors), c.status) << c.args[0];
        // Each text is only a part of the message, so a search is enough.
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors.substr(0, 400);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
