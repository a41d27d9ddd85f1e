// The door: on every tap it follows its puzzle's cleared flag.

#include <gtest/gtest.h>

#include "state/Settings.h"
#include "tests/room/LocksRoom.h"

namespace {

using hk::Settings;

TEST(Door, LeadsSilentlyToTheCloseUpUntilItsPuzzleIsClearedThenOnWithItsSound) {
    struct Case {
        int cleared;
        const char* to;
        std::vector<std::string> sounds;
    } cases[] = {
        {0, "E", {}},
        {1, "W", {"Move"}},
        {2, "W", {"Move"}},  // any value but 0 counts as cleared
    };
    hk::test::LocksRoom r;
    for (const Case& c : cases) {
        r.backToN();
        Settings::data.set("KeyDoor_isCleared", c.cleared);
        EXPECT_EQ(r.tap("Door"), c.sounds) << c.cleared;
        EXPECT_EQ(r.frame(), c.to) << c.cleared;
    }
}

}  // namespace
