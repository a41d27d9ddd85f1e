// The small panel buttons: the tap gate, the pressed look and its release,
// and the messages they send to their panel.

#include <gtest/gtest.h>

#include "engine/Describe.h"
#include "engine/Messages.h"
#include "engine/Sprite.h"
#include "tests/support/Harness.h"

namespace {

// A panel that records what its buttons send and, while `answer` is set,
// presses the button back the way the real panels do.
class FakePanel : public engine::Component {
public:
    // Static, so tests can read it without finding the panel. It therefore outlives each scene and
    // has to be emptied for every test.
    static std::vector<std::string> heard;
    bool answer = true;
    static void describe(engine::ClassInfo<FakePanel>& c) {
        c.field("answer", &FakePanel::answer);
        c.operation("Ok", &FakePanel::Ok);
        c.operation("ButtonStopTapped", &FakePanel::ButtonStopTapped);
        c.operation("UpDownTapped", &FakePanel::UpDownTapped);
        c.operation("Open", &FakePanel::Open);
    }
    void Ok() { hear("Ok", "OkButton"); }
    void ButtonStopTapped() { hear("ButtonStopTapped", "Stop"); }
    void UpDownTapped(const std::string& d) { heard.push_back("UpDownTapped(" + d + ")"); }
    void Open() { heard.push_back("Open"); }

private:
    // Records the message, then sends ButtonPress to the named child. That reply makes the button
    // show its pressed look and later release; without it the button stays gated by its own tap.
    void hear(const std::string& what, const char* button) {
        heard.push_back(what);
        if (answer) engine::send(object().child(button), "ButtonPress");
    }
};
std::vector<std::string> FakePanel::heard;
HK_COMPONENT(FakePanel);

// spriteON takes two forms here: a picture path for OkButton, which has a Sprite, and the name of
// a child to switch on for Stop. The arrow called sideways shows that the object's name is sent as
// it is, whatever it says.
const char* kPanel = R"(
objects:
  - name: Frame
    children:
      - name: Panel
        components: {FakePanel: {}}
        children:
          - name: OkButton
            position: [100, 100]
            components: {TapArea: {}, Sprite: {}, ButtonOk: {spriteON: fixture/lamp_ok.svg}}
          - name: Stop
            position: [300, 100]
            components: {TapArea: {}, ButtonStop: {spriteON: on}}
            children: [{name: on}]
          - {name: up, position: [500, 100], components: {TapArea: {}, ButtonUpDown: {}}}
          - {name: sideways, position: [700, 100], components: {TapArea: {}, ButtonUpDown: {}}}
          - {name: Opener, position: [100, 300], components: {TapArea: {}, ButtonOpen: {}}}
)";

struct PressButtons : ::testing::Test {
    hk::test::Harness h;
    void SetUp() override {
        h.load(kPanel);
        // Cleared after loading, so neither an earlier test nor the loading itself leaves entries
        // behind.
        FakePanel::heard.clear();
    }
    // A solved panel hears the tap but does not press the button back, and this imitates it.
    void solved() { h.obj("/Frame/Panel").get<FakePanel>()->answer = false; }
    std::string okPicture() { return h.obj("/Frame/Panel/OkButton").get<engine::Sprite>()->picture.path; }
    void revisit() {
        h.obj("/Frame").setActive(false);
        h.obj("/Frame").setActive(true);
    }
    size_t count(const std::string& what) { return std::count(FakePanel::heard.begin(), FakePanel::heard.end(), what); }
};

TEST_F(PressButtons, OkShowsItsPressedPictureAndIgnoresATapUntilTheRelease) {
    EXPECT_EQ(okPicture(), "");  // at rest the art beneath shows
    h.tap("/Frame/Panel/OkButton");
    EXPECT_EQ(okPicture(), "fixture/lamp_ok.svg");
    // Three frames are 0.05 s, about half the press, so the next tap falls inside it. Three more
    // bring the release, after which a tap counts again.
    h.run(3.0 / 60);
    h.tap("/Frame/Panel/OkButton");
    EXPECT_EQ(count("Ok"), 1u);
    h.run(3.0 / 60);
    EXPECT_EQ(okPicture(), "");
    h.tap("/Frame/Panel/OkButton");
    EXPECT_EQ(count("Ok"), 2u);
}

TEST_F(PressButtons, OkStaysGatedWhenThePanelDoesNotPressItEvenAcrossVisits) {
    solved();
    h.tap("/Frame/Panel/OkButton");
    h.run(0.5);
    // Becoming active does not open the gate of this button, unlike Stop below, so the second tap
    // is lost and the count stays at 1.
    revisit();
    h.tap("/Frame/Panel/OkButton");
    EXPECT_EQ(count("Ok"), 1u);
    EXPECT_EQ(okPicture(), "");
}

TEST_F(PressButtons, StopIsResetByEachActivation) {
    h.tap("/Frame/Panel/Stop");
    EXPECT_TRUE(h.active("/Frame/Panel/Stop/on"));
    h.run(0.1);
    EXPECT_FALSE(h.active("/Frame/Panel/Stop/on"));
    solved();
    h.tap("/Frame/Panel/Stop");
    // The panel no longer answers, so the first of these taps leaves the gate closed for the
    // second. With the tap at the start of the test, two are heard in all.
    h.tap("/Frame/Panel/Stop");
    EXPECT_EQ(count("ButtonStopTapped"), 2u);  // the gated second tap was not sent
    revisit();
    h.tap("/Frame/Panel/Stop");
    EXPECT_EQ(count("ButtonStopTapped"), 3u);
}

TEST_F(PressButtons, HidingDuringThePressLeavesItPressedUntilTheNextActivation) {
    h.tap("/Frame/Panel/Stop");
    h.obj("/Frame").setActive(false);
    // Longer than the press, but time does not release a button in a hidden frame.
    h.run(0.2);
    // activeSelf() is needed because the frame is off: h.active() would give false for the child
    // whatever its own state.
    EXPECT_TRUE(h.obj("/Frame/Panel/Stop/on").activeSelf());
    h.obj("/Frame").setActive(true);
    EXPECT_FALSE(h.obj("/Frame/Panel/Stop/on").activeSelf());
}

TEST_F(PressButtons, ArrowsSendTheirOwnNameAndTheOpenerSendsOpen) {
    h.tap("/Frame/Panel/up");
    h.tap("/Frame/Panel/up");  // no gate
    h.tap("/Frame/Panel/sideways");
    h.tap("/Frame/Panel/Opener");
    // Compares the whole list, so the order and the absence of further messages are checked too.
    EXPECT_EQ(FakePanel::heard,
              (std::vector<std::string>{"UpDownTapped(up)", "UpDownTapped(up)", "UpDownTapped(sideways)", "Open"}));
}

}  // namespace
