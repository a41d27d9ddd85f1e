// The image panel and its dials: stepping both ways with wrap-around, the
// automatic test and the test on OK, prerequisites, the clear messages and
// the jump on, opening once solved, what a restart brings back, and the scene
// data it refuses.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Messages.h"
#include "engine/Sprite.h"
#include "panels/InputPanelImage.h"
#include "state/Settings.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/Harness.h"

namespace {

using hk::Settings;

// Receives a clear message and notes whether the cleared key had already
// reached the store.
class ClearWitness : public engine::Component {
public:
    static std::vector<std::string> seen;
    static void describe(engine::ClassInfo<ClearWitness>& c) { c.operation("Seen", &ClearWitness::Seen); }
    void Seen() {
        seen.push_back(object().name() + ":" + std::to_string(engine::Engine::current().store().getInt("Board_isCleared")));
    }
};
std::vector<std::string> ClearWitness::seen;
HK_COMPONENT(ClearWitness);

const std::string kRoom = hk::test::fixtureText("image_panel.yaml");
const std::vector<std::string> kFaces = {"fixture/lamp_ng.svg", "fixture/lamp_ok.svg", "fixture/key.svg"};

struct ImagePanel : ::testing::Test {
    std::unique_ptr<hk::test::Harness> h;
    void SetUp() override {
        ClearWitness::seen.clear();
        h.reset();  // one engine at a time
        h = std::make_unique<hk::test::Harness>(hk::test::persistent());
        h->load(kRoom);
    }
    static std::string at(const std::string& frame) { return "/Frames/room/" + frame; }
    hk::InputPanelImage& panel(const std::string& frame) {
        return *h->obj(at(frame) + "/Panel").get<hk::InputPanelImage>();
    }
    void enter(const std::string& frame) { h->tap(at("N/To") + frame); }
    // Shows `frame` alone, as walking back to it would.
    void show(const std::string& frame) {
        for (auto& f : h->obj("/Frames/room").children()) f->setActive(false);
        h->obj(at(frame)).setActive(true);
    }
    // Taps, in the frame's panel, "dial0", "dial1/up", "ok" and the like.
    std::vector<std::string> tap(const std::string& frame, const std::vector<std::string>& parts) {
        size_t mark = h->engine().soundsPlayed().size();
        for (auto& p : parts) h->tap(at(frame) + "/Panel/" + p);
        return h->soundsSince(mark);
    }
    // The faces the dials draw, one digit a dial; also checks that the
    // panel's record agrees with the picture.
    std::string faces(const std::string& frame) {
        std::string out;
        for (int i = 0; i < 2; ++i) {
            auto& dial = h->obj(at(frame) + "/Panel/dial" + std::to_string(i));
            auto it = std::find(kFaces.begin(), kFaces.end(), dial.get<engine::Sprite>()->picture.path);
            int shown = it == kFaces.end() ? -1 : int(it - kFaces.begin());
            EXPECT_EQ(panel(frame).button_idx[size_t(i)], shown) << frame << " dial" << i;
            out += it == kFaces.end() ? "?" : std::to_string(shown);
        }
        return out;
    }
};

TEST_F(ImagePanel, DialsStepBothWaysAndWrapAround) {
    struct Case {
        std::vector<std::string> taps;
        const char* faces;
    } cases[] = {
        {{"dial0"}, "10"},
        {{"dial0/up", "dial0/up", "dial0"}, "00"},  // from face 2 the next is face 0
        {{"dial0/down"}, "20"},                     // from face 0 the previous is face 2
        {{"dial0/down", "dial0/up", "dial1/down", "dial1/down"}, "01"},
        {{"dial0/sideways"}, "00"},                 // neither up nor down: the face stays
    };
    for (const Case& c : cases) {
        SetUp();
        enter("Lock");
        auto sounds = tap("Lock", c.taps);
        EXPECT_EQ(faces("Lock"), c.faces);
        EXPECT_EQ(sounds, std::vector<std::string>(c.taps.size(), "Switch"));  // every step is taken
        EXPECT_EQ(panel("Lock").isCleared, 0);
    }
}

TEST_F(ImagePanel, TheStepThatMatchesSolvesSendsTheMessagesAndJumpsOn) {
    enter("Lock");
    tap("Lock", {"dial0", "dial0"});
    EXPECT_TRUE(ClearWitness::seen.empty());
    EXPECT_EQ(tap("Lock", {"dial1"}), (std::vector<std::string>{"Switch", "OK"}));
    EXPECT_EQ(h->store().getInt("Board_isCleared"), 1);
    EXPECT_EQ(h->store().getInt("Board_Num0"), 2);
    EXPECT_EQ(h->store().getInt("Board_Num1"), 1);
    // Both rows, in order, after the save.
    EXPECT_EQ(ClearWitness::seen, (std::vector<std::string>{"Doors:1", "Lights:1"}));
    EXPECT_TRUE(h->active(at("Inside")));
    EXPECT_FALSE(h->active(at("Lock")));
    EXPECT_TRUE(h->obj(at("Lock/Panel/lamps/lampOK")).activeSelf());
    EXPECT_FALSE(h->obj(at("Lock/Panel/lamps/lampNG")).activeSelf());
    // A solved panel of this kind is never shown again.
    size_t mark = h->engine().soundsPlayed().size();
    show("Lock");
    EXPECT_TRUE(h->active(at("Inside")));
    EXPECT_FALSE(h->active(at("Lock")));
    EXPECT_TRUE(h->soundsSince(mark).empty());
}

TEST_F(ImagePanel, ASolvedPanelOnlyOpensAndKeepsItsFaces) {
    for (bool opens : {true, false}) {
        SetUp();
        panel("Lock").OpenWithClear = false;
        panel("Lock").OpenAfterClear = opens;
        enter("Lock");
        tap("Lock", {"dial0", "dial0", "dial1"});
        EXPECT_TRUE(h->active(at("Lock")));  // no jump without OpenWithClear
        auto sounds = tap("Lock", {"dial1/down"});
        EXPECT_EQ(sounds, opens ? std::vector<std::string>{"Open"} : std::vector<std::string>{}) << opens;
        EXPECT_EQ(h->active(at("Inside")), opens);
        EXPECT_EQ(faces("Lock"), "21");
    }
}

TEST_F(ImagePanel, OnOkOnlyWithItsPrerequisiteAndOpenedByOkOnlyOnce) {
    enter("Safe");
    EXPECT_EQ(tap("Safe", {"dial0", "dial1"}), (std::vector<std::string>{"Switch", "Switch"}));
    EXPECT_EQ(panel("Safe").isCleared, 0);  // matching faces wait for OK
    // The prerequisite fails: only the pressed look.
    EXPECT_TRUE(tap("Safe", {"ok"}).empty());
    EXPECT_EQ(h->obj(at("Safe/Panel/ok")).get<engine::Sprite>()->picture.path, "fixture/mag.svg");
    EXPECT_EQ(panel("Safe").isCleared, 0);
    h->run(0.2);
    Settings::data.set("issHeart", 1);
    tap("Safe", {"dial0"});
    EXPECT_EQ(tap("Safe", {"ok"}), std::vector<std::string>{"NG"});
    EXPECT_EQ(faces("Safe"), "21");  // a wrong OK changes no face
    h->run(0.2);
    tap("Safe", {"dial0/down"});
    EXPECT_EQ(tap("Safe", {"ok"}), std::vector<std::string>{"OK"});
    EXPECT_EQ(h->store().getInt("Diary_isCleared"), 1);
    EXPECT_TRUE(h->active(at("Safe")));  // opened only on request
    h->run(0.2);
    EXPECT_EQ(tap("Safe", {"ok"}), std::vector<std::string>{"Open"});
    EXPECT_TRUE(h->active(at("Inside")));
    // Back again: OK stays gated, the dials still open the panel.
    show("Safe");
    EXPECT_TRUE(tap("Safe", {"ok"}).empty());
    EXPECT_TRUE(h->active(at("Safe")));
    EXPECT_EQ(tap("Safe", {"dial0"}), std::vector<std::string>{"Open"});
    EXPECT_TRUE(h->active(at("Inside")));
}

// A stored face outside the set is logged and the dial keeps the face it
// shows; the panel's record follows the picture, so leaving stores that face.
TEST_F(ImagePanel, FacesComeBackAfterARestartAndAStoredFaceOutsideTheSetIsIgnored) {
    enter("Lock");
    tap("Lock", {"dial0", "dial1/down"});
    h->tap(at("Lock/Back"));
    h->restart(kRoom);
    enter("Lock");
    EXPECT_EQ(faces("Lock"), "12");
    h->tap(at("Lock/Back"));
    Settings::data.set("Board_Num1", 7);
    enter("Lock");
    EXPECT_TRUE(h->log.contains(engine::LogLevel::Warning, "/Frames/room/Lock/Panel/dial1: no face 7 of 3"));
    EXPECT_EQ(faces("Lock"), "12");  // as it was, in the picture and in the panel's record
    h->tap(at("Lock/Back"));
    EXPECT_EQ(h->store().getInt("Board_Num1"), 2);
    h->store().setInt("Board_Num0", 5);  // a new process: the first face
    h->restart(kRoom);
    enter("Lock");
    EXPECT_EQ(faces("Lock"), "02");
    h->tap(at("Lock/Back"));
    EXPECT_EQ(h->store().getInt("Board_Num0"), 0);
}

// "Ok" to a panel without an OK button fails at its send to the button
// and tests nothing: no sound, no solving.
TEST_F(ImagePanel, OkWithoutAnOkButtonEndsAtTheSend) {
    enter("Lock");
    tap("Lock", {"dial0"});
    size_t mark = h->engine().soundsPlayed().size();
    engine::send(h->obj(at("Lock/Panel")), "Ok");
    EXPECT_TRUE(h->log.contains(engine::LogLevel::Error, "\"ButtonPress\" sent to an object that does not exist"));
    EXPECT_TRUE(h->soundsSince(mark).empty());
    EXPECT_EQ(panel("Lock").isCleared, 0);
}

TEST_F(ImagePanel, ATapTextThatNamesNoButtonChangesNothing) {
    enter("Lock");
    size_t mark = h->engine().soundsPlayed().size();
    for (const char* info : {"2,up", "x,up", "1", "-1,up", ""})
        engine::send(h->obj(at("Lock/Panel")), "ButtonTapped", std::string(info));
    EXPECT_EQ(h->log.count("names no button of the panel"), 5u);
    EXPECT_TRUE(h->soundsSince(mark).empty());
    EXPECT_EQ(faces("Lock"), "00");
}

TEST(ImagePanelScene, DataThatCouldNotWorkIsRejected) {
    using hk::test::expectRejected;
    expectRejected(kRoom, "{button: dial0, ans: 2}", "{button: dial0, ans: 3}", "the answer 3 is not one of its 3 faces");
    expectRejected(kRoom, "{button: dial1, ans: 1}]", "{button: lamps, ans: 1}]", "has no InputPanelImageButton");
    expectRejected(kRoom, "{button: dial0, ans: 2}", "{button: ../../Safe/Panel/dial0, ans: 2}", "is not a child of the panel");
    expectRejected(kRoom, "buttonOk: ok\n", "\n", "a panel tested on OK needs buttonOk");
    expectRejected(kRoom, "OpenAfterClear: true\n                    OpenWithClear: true\n                    nextFrame: ../../Inside\n",
                   "OpenWithClear: true\n", "OpenWithClear needs nextFrame");
    expectRejected(kRoom, "{obj: /Doors, func: Seen}", "{obj: /Doors}", "clear message 0 needs obj and func");
    expectRejected(kRoom, "sprites: [fixture/lamp_ng.svg, fixture/lamp_ok.svg, fixture/key.svg]", "sprites: []",
                   "the face set 'faces' has no faces");
    expectRejected(kRoom, "Sprite: {}, InputPanelImageButton", "InputPanelImageButton",
                   "a face button shows its face with a Sprite of its own");
}

}  // namespace
