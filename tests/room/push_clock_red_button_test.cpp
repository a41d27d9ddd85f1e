// The clock's red button: the flag saved at the tap, the pressed picture,
// the move 0.1 s later, taps in between, and a frame left during the wait.

#include <gtest/gtest.h>

#include "state/Settings.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/Harness.h"

namespace {

using hk::Settings;

// Both tests load this one scene, drive it by taps and game time, and read the outcome from
// Settings, the store, the active flags and the list of sounds. The clock starts active and the
// cuckoo inactive, so the move shows as two flags changing places.
const char* kClock = R"(
objects:
  - {name: Settings, components: {Settings: {}}}
  - name: Sounds
    components: {SoundManager: {}}
    children: [{name: Cuckoo, components: {SoundSource: {}}}]
  - name: Clock
    children:
      - name: red
        position: [450, 600]
        components: {TapArea: {}, PushClockRedButton: {nextFrame: /Cuckoo, spriteON: on, soundMove: /Sounds/Cuckoo}}
        children: [{name: on, active: false}]
  - {name: Cuckoo, active: false}
)";

TEST(PushClockRedButton, RecordsThePushAtOnceAndMovesOnceATenthLater) {
    hk::test::Harness h(hk::test::persistent());
    h.load(kClock);
    size_t mark = h.engine().soundsPlayed().size();
    h.tap("/Clock/red");
    EXPECT_EQ(Settings::data.at("isPushClockButton"), 1);
    EXPECT_EQ(h.store().getInt("isPushClockButton"), 1);
    EXPECT_TRUE(h.active("/Clock/red/on"));
    // Three frames are 0.05 s, half of the 0.1 s wait, so the second tap meets a button still
    // pressed; three more complete the wait.
    h.run(3.0 / 60);
    size_t saves = h.log.count("Settings Save.");
    h.tap("/Clock/red");  // still pressed: ignored
    EXPECT_EQ(h.log.count("Settings Save."), saves);
    EXPECT_TRUE(h.active("/Clock"));
    h.run(3.0 / 60);
    EXPECT_FALSE(h.active("/Clock"));
    EXPECT_TRUE(h.active("/Cuckoo"));
    EXPECT_FALSE(h.obj("/Clock/red/on").activeSelf());
    // One entry in all: the ignored tap added no second sound.
    EXPECT_EQ(h.soundsSince(mark), std::vector<std::string>{"Cuckoo"});
}

TEST(PushClockRedButton, LeavingDuringTheWaitMovesNothingAndTheNextVisitResetsIt) {
    hk::test::Harness h;
    h.load(kClock);
    h.tap("/Clock/red");
    h.obj("/Clock").setActive(false);
    h.run(0.3);
    EXPECT_FALSE(h.active("/Cuckoo"));
    // Leaving does not clear the pressed picture; becoming active again does.
    EXPECT_TRUE(h.obj("/Clock/red/on").activeSelf());
    h.obj("/Clock").setActive(true);
    EXPECT_FALSE(h.obj("/Clock/red/on").activeSelf());
    // The dropped wait must not leave the button locked, so a new tap completes the move.
    h.tap("/Clock/red");
    h.run(0.2);
    EXPECT_TRUE(h.active("/Cuckoo"));
}

}  // namespace
