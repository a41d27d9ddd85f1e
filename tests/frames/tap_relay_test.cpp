// Tap relays, on-screen buttons, animation relays and named sounds.

#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "engine/SoundSource.h"
#include "presentation/SoundManager.h"
#include "tests/support/Harness.h"
#include "tests/support/Spy.h"

namespace {

using hk::test::Spy;

// The Spy components stand where messages are expected to arrive and note each one as object,
// function and argument in Spy::calls. The tests press or send to a relay and then compare that
// list, so a message to the wrong object shows as plainly as a lost one.
const char* kScene = R"(
objects:
  - name: Sounds
    components: {SoundManager: {}}
    children:
      - {name: Button, components: {SoundSource: {}}}
      - {name: BGM, components: {SoundSource: {loop: true}}}
  - name: Screen
    components: {Spy: {}}
    children:
      - {name: Continue, components: {TapArea: {}, TapRelay: {}}}
      - name: Panel
        components: {Spy: {}}
        children:
          - {name: Up, position: [300, 0], components: {TapArea: {}, TapRelay: {kind: ParentParent, callFunction: Go}}}
          - name: Empty
            position: [600, 0]
            components: {TapArea: {}, TapRelay: {kind: Parent, callFunction: Say, useVariable: true}}
      - {name: Lost, components: {TapRelay: {kind: Option, callFunction: Go}}}
      - name: Anim
        components:
          Spy: {}
          AnimationSub:
            sound: [/Sounds/Button, ~]
            sms: [{obj: /Screen, func: Say}, {obj: /Screen, func: Say, variable: hi}]
  - name: Overlay
    components: {Canvas: {}, Spy: {}}
    children:
      - name: Start
        position: [450, 1400]
        components:
          TapArea: {size: [300, 120]}
          TapRelayGUI: {kind: Parent, callFunction: Go, txEn: en, txJa: ja}
        children: [{name: en}, {name: ja}]
)";

TEST(TapRelay, TheDefaultMessageGoesToTheParentOnThePress) {
    hk::test::Harness h;
    h.load(kScene);
    // The list of calls is static, so entries from an earlier test have to be cleared before this
    // one acts.
    Spy::calls.clear();
    h.press("/Screen/Continue");
    EXPECT_EQ(Spy::calls, std::vector<std::string>{"Screen:OnContinueClick"});
    h.release();
    // The count is taken again after the release, because a relay that sent on both would pass the
    // first check.
    EXPECT_EQ(Spy::calls.size(), 1u);
}

TEST(TapRelay, ConfiguredMessagesFindTheirTargetByKind) {
    hk::test::Harness h;
    h.load(kScene);
    Spy::calls.clear();
    h.tap("/Screen/Panel/Up");
    h.tap("/Screen/Panel/Empty");
    // ParentParent goes up two levels, from Up past Panel to Screen, and Parent only one, from
    // Empty to Panel. Empty asks for a variable but has none, and its message is sent all the
    // same.
    EXPECT_EQ(Spy::calls, (std::vector<std::string>{"Screen:Go()", "Panel:Say()"}));
    // Lost is of kind Option but names no target. It has no TapArea and is not tapped here, so the
    // report does not depend on a tap.
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "Error!! Button CallObject not set."));
}

TEST(AnimationSub, SendsNoArgumentForAnEmptyVariableAndPlaysByIndex) {
    hk::test::Harness h;
    h.load(kScene);
    Spy::calls.clear();
    size_t mark = h.engine().soundsPlayed().size();
    // Entry 0 has a function but no variable, so it is reported and not delivered; entry 1 carries
    // "hi" and arrives. This differs from TapRelay, which sends its message even with an empty
    // variable.
    engine::send(h.obj("/Screen/Anim"), "_RelayMessage", int32_t(0));
    engine::send(h.obj("/Screen/Anim"), "_RelayMessage", int32_t(1));
    engine::send(h.obj("/Screen/Anim"), "PlaySound", int32_t(0));
    engine::send(h.obj("/Screen/Anim"), "PlaySound", int32_t(1));  // an empty slot plays nothing
    EXPECT_TRUE(h.log.contains("\"Say\" to /Screen carries no argument"));
    EXPECT_EQ(Spy::calls, std::vector<std::string>{"Screen:Say(hi)"});
    EXPECT_EQ(h.soundsSince(mark), std::vector<std::string>{"Button"});
}

TEST(TapRelayGUI, GrowsWhilePressedAndSendsOnTheReleaseWhereverItEnds) {
    hk::test::Harness h;
    h.load(kScene);
    Spy::calls.clear();
    auto& b = h.obj("/Overlay/Start");
    h.press("/Overlay/Start");
    EXPECT_FLOAT_EQ(b.localScale().x, 1.05f);
    EXPECT_TRUE(Spy::calls.empty());
    // The button is 300 by 120 around (450, 1400), so this point is well outside it. The release
    // still counts, because the press began on the button.
    h.engine().release({0, 0});  // off the button
    EXPECT_FLOAT_EQ(b.localScale().x, 1.0f);
    EXPECT_EQ(Spy::calls, std::vector<std::string>{"Overlay:Go()"});
}

// A button hidden while pressed (the hint's YES as the bomb's explosion
// closes the box) does nothing at that release; it stays pressed, so its
// next press is ignored and the release after that sends.
TEST(TapRelayGUI, HiddenWhilePressedItSendsOnlyAtTheReleaseAfterTheNextPress) {
    hk::test::Harness h;
    h.load(kScene);
    Spy::calls.clear();
    auto& b = h.obj("/Overlay/Start");
    h.press("/Overlay/Start");
    b.setActive(false);
    h.release();
    EXPECT_TRUE(Spy::calls.empty());
    b.setActive(true);
    EXPECT_FLOAT_EQ(b.localScale().x, 1.0f);  // reactivation resets the scale only
    h.press("/Overlay/Start");
    EXPECT_FLOAT_EQ(b.localScale().x, 1.0f);  // ignored: still pressed
    EXPECT_TRUE(Spy::calls.empty());
    // This release both sends the message and clears the pressed state, which the tap below relies
    // on.
    h.release();
    EXPECT_EQ(Spy::calls, std::vector<std::string>{"Overlay:Go()"});
    h.tap("/Overlay/Start");
    EXPECT_EQ(Spy::calls.size(), 2u);  // and from then on, every tap
}

TEST(TapRelayGUI, ShowsTheCaptionOfTheDeviceLanguage) {
    // "fr" has no caption of its own and gets the English one. The language is an option of the
    // harness, so each case needs a new one.
    for (auto [lang, en, ja] : {std::tuple{"en", true, false}, {"fr", true, false}, {"ja", false, true}}) {
        hk::test::HarnessOptions o;
        o.language = lang;
        hk::test::Harness h(o);
        h.load(kScene);
        EXPECT_EQ(h.active("/Overlay/Start/en"), en) << lang;
        EXPECT_EQ(h.active("/Overlay/Start/ja"), ja) << lang;
    }
}

TEST(SoundManager, NamedPlaysUseTheNewestManager) {
    hk::test::Harness h;
    h.load(kScene);
    hk::SoundManager::PlaySound(engine::Ref<engine::SoundSource>());  // nothing, no report
    // Checked before the failing play further down, since the log keeps its entries and would
    // contain a sound error from then on.
    EXPECT_FALSE(h.log.contains(engine::LogLevel::Error, "Sound"));
    ASSERT_TRUE(h.engine().loadSceneText(R"(
objects:
  - name: RoomSounds
    components: {SoundManager: {}}
    children: [{name: Get, components: {SoundSource: {}}}, {name: BGM, components: {SoundSource: {}}}]
)",
                                         "room"));
    // From here on, names are looked up under RoomSounds, the manager loaded last: it has Get but
    // no Button. The missing name is logged as an error and adds nothing to the sounds played.
    size_t mark = h.engine().soundsPlayed().size();
    hk::SoundManager::PlaySound("Get");
    hk::SoundManager::PlaySound("Button");  // the old scene's effect is gone
    EXPECT_EQ(h.soundsSince(mark), std::vector<std::string>{"Get"});
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "Sound effect \"Button\" does not exist"));
}

}  // namespace
