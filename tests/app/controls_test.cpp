// The desktop's controls: which key or button does what (the names play
// scripts use are SDL's), taps through the focus held as long as the key,
// the turn arrows on Left and Right, and the sound kept in the user's
// configuration file.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Controls.h"
#include "engine/Describe.h"
#include "tests/support/Harness.h"

namespace {

using hk::Control;

// Shared by all probes and tests in the process, so a test clears it before the strokes it wants
// to record.
std::vector<std::string> g_calls;

// Writes down each event with the name of its object, which lets a test compare both the target
// and the order of the calls.
class ControlProbe : public engine::Component {
public:
    void onPress() override { g_calls.push_back(object().name() + ":press"); }
    void onRelease() override { g_calls.push_back(object().name() + ":release"); }
    void onTap() override { g_calls.push_back(object().name() + ":tap"); }
};
HK_COMPONENT(ControlProbe);

// TurnLeft claims the left key and nothing claims the right one; the test of the arrows relies on
// that difference.
const char* kScene = R"(
objects:
  - {name: Button, position: [450, 300], components: {TapArea: {size: [200, 100]}, ControlProbe: {}}}
  - {name: Other, position: [450, 600], components: {TapArea: {size: [200, 100]}, ControlProbe: {}}}
  - {name: TurnLeft, position: [55, 670], components: {TapArea: {size: [90, 140], key: left}, ControlProbe: {}}}
)";

TEST(ControlTable, KeysAndButtonsByTheirNames) {
    struct Case {
        const char* name;
        std::optional<Control> control;
    };
    const Case keys[] = {
        {"Tab", Control::Next},       {"tab", Control::Next},         {"shift+Tab", Control::Previous},
        {"Up", Control::Up},          {"Left", Control::Left},        {"Return", Control::Tap},
        {"Keypad Enter", Control::Tap}, {"Space", Control::Tap},      {"Escape", Control::Back},
        {"back", Control::Back},      {"+", Control::VolumeUp},       {"=", Control::VolumeUp},
        {"shift+=", Control::VolumeUp}, {"-", Control::VolumeDown},   {"M", Control::Mute},
        {"l", Control::Language},     {"F11", Control::Fullscreen},   {"F5", Control::Reload},      {"F6", std::nullopt},
        {"front", std::nullopt},
    };
    // Names match whatever their case, as Tab and tab show. Shift turns Tab into Previous but
    // leaves = as VolumeUp, and a name without a control gives nullopt.
    for (const Case& c : keys) EXPECT_EQ(hk::controlForKeyName(c.name), c.control) << c.name;
    const Case buttons[] = {
        {"a", Control::Tap},  {"b", Control::Back}, {"dpleft", Control::Left}, {"dpdown", Control::Down},
        {"leftshoulder", Control::Previous}, {"rightshoulder", Control::Next}, {"x", std::nullopt},
        {"nonsense", std::nullopt},
    };
    for (const Case& c : buttons) EXPECT_EQ(hk::controlForButtonName(c.name), c.control) << c.name;
}

TEST(Controls, ATapOnTheFocusLastsAsLongAsTheKeyAndAFirstPressOnlyShowsTheFocus) {
    hk::test::Harness h;
    h.load(kScene);
    hk::Controls controls(h.engine());
    g_calls.clear();
    controls.handle(Control::Tap, true);  // nothing has the focus yet: it shows on the first
    controls.handle(Control::Tap, false);
    // The first press was spent on showing the focus, and its release must not tap either.
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(h.engine().keyFocus().shown()->object().name(), "Button");
    controls.handle(Control::Tap, true);
    // The third argument marks a repeat of a held key. A repeat that pressed again would add a
    // second Button:press to the list.
    controls.handle(Control::Tap, true, true);  // held: the key repeats, nothing more
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Button:press"}));
    controls.handle(Control::Tap, false);
    // The release comes before the tap, and both wait for the key to go up.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Button:press", "Button:release", "Button:tap"}));
}

TEST(Controls, LeftTapsTheLeftTurnArrowAndRightWithoutOneMovesTheFocus) {
    hk::test::Harness h;
    h.load(kScene);
    hk::Controls controls(h.engine());
    g_calls.clear();
    controls.stroke(Control::Left);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"TurnLeft:press", "TurnLeft:release", "TurnLeft:tap"}));
    // The arrow was tapped directly through its key, so the focus was neither needed nor shown.
    EXPECT_EQ(h.engine().keyFocus().shown(), nullptr);
    g_calls.clear();
    controls.stroke(Control::Right);
    EXPECT_TRUE(g_calls.empty());
    // No area claims the right key, so the stroke falls back to moving the focus and taps nothing.
    EXPECT_NE(h.engine().keyFocus().shown(), nullptr);
}

TEST(Controls, TheVolumeStepsAndTheMuteAreKeptInTheUserConfiguration) {
    auto dir = hk::test::tempDir("controls");
    hk::test::Harness h;
    engine::Config& config = h.engine().config();
    config.load("", dir / "config.yaml");
    config.setUser("sound.volume", "0.8");
    hk::Controls controls(h.engine());
    // Reads the file with a fresh Config each time, so the checks see what was written to disk and
    // not what the running game remembers.
    auto kept = [&] {
        engine::Config again;
        again.load("", dir / "config.yaml");
        std::ostringstream s;
        s << again.text("sound.volume") << (again.flag("sound.muted", false) ? " muted" : "");
        return s.str();
    };
    controls.stroke(Control::VolumeUp);
    EXPECT_EQ(kept(), "0.9");
    controls.stroke(Control::VolumeUp);
    // One step is 0.1: from 0.9 the first of these two strokes reaches 1.0 and the second has
    // nowhere to go.
    controls.stroke(Control::VolumeUp);
    EXPECT_EQ(kept(), "1.0");  // no louder than full
    controls.stroke(Control::Mute);
    EXPECT_EQ(kept(), "1.0 muted");
    // Turning it down is meant to be heard: it ends the mute.
    controls.stroke(Control::VolumeDown);
    // Both effects show in one text: the volume fell from 1.0 to 0.9 and the muted mark is gone.
    EXPECT_EQ(kept(), "0.9");
    // One press and eleven repeats: unlike a tap, a held volume key keeps stepping. Nine steps
    // take 0.9 down to 0.0, and the other three must not go below it.
    for (int i = 0; i < 12; ++i) controls.handle(Control::VolumeDown, true, i > 0);
    EXPECT_EQ(kept(), "0.0");
    EXPECT_TRUE(h.log.contains("Sound volume 0 %."));
    std::filesystem::remove_all(dir);
}

}  // namespace
