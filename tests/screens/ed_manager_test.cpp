// The ending: the clear-number exchange with a small server, the number
// sentence by language, a late or failed reply, leaving while the request
// runs, and the way back to the title.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Messages.h"
#include "engine/Text.h"
#include "presentation/LanguageChoice.h"
#include "screens/edManager.h"
#include "tests/support/Harness.h"
#include "tests/support/HttpServer.h"
#include "tests/support/SceneFolder.h"
#include "tests/support/Spy.h"

namespace {

using hk::test::Harness;
using hk::test::HttpServer;
using hk::test::SceneFolder;
using namespace std::chrono_literals;

// The buttons sit on the ending screen and call the controller above it.
const char* kEd = R"(
templates:
  Button:
    params: {op: ""}
    object:
      components: {TapArea: {size: [80, 80]}, TapRelayGUI: {txEn: En, txJa: Ja, kind: ParentParent, callFunction: $op}}
      children: [{name: En}, {name: Ja}]
objects:
  - {name: Settings, components: {Settings: {}}}
  - {name: AdManager, components: {Spy: {}}}
  - name: Sounds
    components: {SoundManager: {}}
    children: [{name: Button, components: {SoundSource: {}}}]
  - {name: SNSManager, components: {SNSManager: {}}}
  - name: Ed
    components: {edManager: {guiEd: GuiEd, guiWhite: White, txtNo: GuiEd/No, nowloading: /NowLoading}}
    children:
      - {name: White}
      - name: GuiEd
        children:
          - {name: No, components: {Text: {text: "Thank you for playing"}}}
          - {use: Button, name: MoreApp, with: {op: OnMoreAppClick}, position: [100, 100]}
          - {use: Button, name: Review, with: {op: OnReviewClick}, position: [200, 100]}
          - {use: Button, name: Share, with: {op: OnShareClick}, position: [300, 100]}
          - {use: Button, name: Line, with: {op: OnLineClick}, position: [100, 200]}
          - {use: Button, name: Twitter, with: {op: OnTwitterClick}, position: [200, 200]}
          - {use: Button, name: Facebook, with: {op: OnFacebookClick}, position: [300, 200]}
          - {use: Button, name: BackToTitle, with: {op: OnBackToTitleClick}, position: [400, 200]}
  - {name: NowLoading}
)";

// The ending scene asking the given address (a server's, or a closed port's).
struct Ending {
    // Declared before the harness because members are built in this order: the harness takes its
    // options from the folder, and is destroyed before it. The small title scene gives the way
    // back somewhere to go.
    SceneFolder folder{{"ed", kEd}, {"title", "objects: [{name: Title}]"}};
    Harness h;
    explicit Ending(const std::string& url, std::string language = "en",
                    engine::PlatformId platform = engine::PlatformId::Linux)
        : h(folder.options(language, platform)) {
        // The addresses must be set before the ending loads, because loading it starts the
        // request; one set later would miss it.
        auto& c = h.engine().config();
        c.set("clearNumber.url", url);
        c.set("links.home_en", "https://maker.test/en/");
        c.set("links.home_ja", "https://maker.test/ja/");
        c.set("links.apps_en", "https://store.test/maker");
        c.set("links.apps_ja", "https://store.test/maker");
        c.set("links.review", "https://store.test/review");
        // The list of calls is shared by all harnesses, so each ending starts it empty and a loop
        // sees only its own round.
        hk::test::Spy::calls.clear();
        h.loadAsset("ed");
    }
    // Each test that builds an Ending gets this check at the end of its scope, so one line at
    // error level fails it. This holds for the failed requests too: they must be logged at a lower
    // level.
    ~Ending() {
        for (auto& line : h.log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    hk::edManager& ed() { return *h.obj("/Ed").get<hk::edManager>(); }
    std::string label() { return h.obj("/Ed/GuiEd/No").get<engine::Text>()->text; }
    // Frames until the exchange has ended one way or the other.
    bool settle() {
        // The limit is in real time because the server answers outside the game's clock. Each
        // round gives the engine one frame to pick up the reply and the request 2 ms to proceed;
        // false means that five seconds passed without an end.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        // "get no." is part of both "get no. success." and "get no. error.", so either outcome
        // stops the loop.
        while (!h.log.contains("get no.") && !h.log.contains("Clear number:")) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            h.frame();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    // Swaps the white picture for GuiEd. The buttons stand under GuiEd, so this must come before a
    // test taps one.
    void showGUI() { engine::send(h.obj("/Ed"), "ShowGUI"); }
    // Each call taps Share and adds an entry to the platform's list, so the newest is read; an
    // empty result means that nothing was shared.
    std::string sharedText() {
        h.tap("/Ed/GuiEd/Share");
        auto& shared = h.engine().platform().shared;
        return shared.empty() ? "" : shared.back().text;
    }
};

std::string closedAddress() {
    return "http://127.0.0.1:" + std::to_string(hk::test::closedPort()) + "/getclearno.php";
}

TEST(Ending, ShowsThePlaceThatTheServiceAnswers) {
    for (auto [language, sentence, phrase] :
         {std::tuple{"en", "You are No.57.", " No.57 "}, {"ja", "あなたは57番目の脱出成功者です", "57番目に"}}) {
        SCOPED_TRACE(language);
        HttpServer server("57");
        Ending e(server.url("/getclearno.php"), language);
        EXPECT_TRUE(e.h.active("/Ed/White"));
        EXPECT_FALSE(e.h.active("/Ed/GuiEd"));
        EXPECT_FALSE(e.h.active("/NowLoading"));
        ASSERT_TRUE(e.settle());
        EXPECT_EQ(e.h.log.count("get no. success."), 1u);
        EXPECT_EQ(e.ed().no, 57);
        // The number has to be in before the screen is shown for the label to use it; a later
        // reply leaves the label alone.
        e.showGUI();
        EXPECT_FALSE(e.h.active("/Ed/White"));
        EXPECT_TRUE(e.h.active("/Ed/GuiEd"));
        EXPECT_EQ(e.label(), sentence);
        EXPECT_NE(e.sharedText().find(phrase), std::string::npos);
        // Once a visit, with the form in its order.
        auto got = server.received();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].path, "/getclearno.php");
        EXPECT_EQ(got[0].body, "app=cellar07&process=out_num&update=1");
    }
}

TEST(Ending, ASwitchOfTheLanguageRewritesTheNumberSentenceAndWhatIsShared) {
    HttpServer server("57");
    Ending e(server.url("/getclearno.php"));
    ASSERT_TRUE(e.settle());
    e.showGUI();
    EXPECT_EQ(e.label(), "You are No.57.");
    // Neither a new request nor a second ShowGUI follows: the sentence is rebuilt from the number
    // already held, in both directions.
    hk::LanguageChoice::Set("ja");
    EXPECT_EQ(e.label(), "あなたは57番目の脱出成功者です");
    EXPECT_NE(e.sharedText().find("57番目に"), std::string::npos);
    hk::LanguageChoice::Set("en");
    EXPECT_EQ(e.label(), "You are No.57.");
    EXPECT_NE(e.sharedText().find(" No.57 "), std::string::npos);
}

TEST(Ending, WithoutAnAnswerTheScreenShowsNoNumberAndSharesNone) {
    HttpServer broken("", 500);
    // Two kinds of failure, no connection at all and an answer with status 500, must end alike.
    for (std::string url : {closedAddress(), broken.url("/getclearno.php")}) {
        SCOPED_TRACE(url);
        Ending e(url);
        ASSERT_TRUE(e.settle());
        // The extra time would let a second report of the error appear before the count is taken.
        e.h.run(0.1);
        EXPECT_EQ(e.h.log.count("get no. error."), 1u);
        EXPECT_EQ(e.ed().no, -1);
        e.showGUI();
        EXPECT_TRUE(e.h.active("/Ed/GuiEd"));
        EXPECT_EQ(e.label(), "Thank you for playing");
        // Compared as a whole and not by a search, so a leftover piece of the number phrase would
        // fail as well.
        EXPECT_EQ(e.sharedText(), " APP [Room Escape HOLLOWKEY4]  I escaped from the locked room. #HOLLOWKEY @quietmoth ");
    }
}

TEST(Ending, OnlyAPositiveWholeNumberCountsAsAPlace) {
    // Blanks at the ends and a plus sign are accepted, so " 57\r\n" gives 57. The largest int,
    // 2147483647, still counts, while one more gives -1 instead of wrapping round. "57th" is
    // refused, not cut to 57, and a well-formed 42 is refused for its status 302.
    for (auto [reply, no, status] :
         {std::tuple{" 57\r\n", 57, 200}, {"+8", 8, 200}, {"-1", -1, 200}, {"2147483647", 2147483647, 200},
          {"2147483648", -1, 200}, {"57th", -1, 200}, {"", -1, 200}, {"<html>", -1, 200}, {"0", -1, 200},
          {"-5", -1, 200}, {"42", -1, 302}}) {
        SCOPED_TRACE(reply);
        HttpServer server(reply, status);
        Ending e(server.url("/getclearno.php"));
        ASSERT_TRUE(e.settle());
        EXPECT_EQ(e.ed().no, no);
        e.showGUI();
        if (no == -1) {
            EXPECT_EQ(e.label(), "Thank you for playing");
        }
    }
}

TEST(Ending, AReplyAfterTheScreenIsShownChangesOnlyWhatIsShared) {
    HttpServer server("57");
    // The server takes the request but keeps its reply until release(). With the wait for the
    // request below, this fixes the order: asked, shown, answered.
    server.hold();
    Ending e(server.url("/getclearno.php"));
    ASSERT_TRUE(server.waitForRequests(1));
    e.showGUI();
    server.release();
    ASSERT_TRUE(e.settle());
    EXPECT_EQ(e.label(), "Thank you for playing");
    // The shared text is put together at the tap, so it has the late number that the label lacks.
    EXPECT_NE(e.sharedText().find(" No.57 "), std::string::npos);
}

TEST(Ending, BackToTitleByButtonOrBackKeyShowsTheInterstitialAndDropsTheRequest) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "button");
        HttpServer server("57");
        server.hold();
        Ending e(server.url("/getclearno.php"), "en", engine::PlatformId::Android);
        ASSERT_TRUE(server.waitForRequests(1));
        e.showGUI();
        size_t mark = e.h.engine().soundsPlayed().size();
        if (byKey) {
            // Press and release both arrive before the frame, so a single frame handles the whole
            // key stroke.
            e.h.engine().backKey(true);
            e.h.engine().backKey(false);
            e.h.frame();
        } else {
            e.h.tap("/Ed/GuiEd/BackToTitle");
        }
        EXPECT_TRUE(e.h.active("/NowLoading"));
        EXPECT_EQ(e.h.soundsSince(mark), std::vector<std::string>{"Button"});
        // The order counts: the disabling call comes before the one that shows the interstitial.
        EXPECT_EQ(hk::test::Spy::calls,
                  (std::vector<std::string>{"AdManager:SetDisableInterstital2", "AdManager:ShowInterstitial"}));
        // Together the two runs bracket the wait: still the ending after 0.15 s, the title by 0.25
        // s.
        e.h.run(0.15);
        EXPECT_EQ(e.h.engine().sceneName(), "ed");
        e.h.run(0.1);
        EXPECT_EQ(e.h.engine().sceneName(), "title");
        // The reply that comes now finds nobody waiting.
        server.release();
        // Real time lets the released reply travel; the game time after it gives a request still
        // alive the frames to log its end.
        std::this_thread::sleep_for(50ms);
        e.h.run(0.2);
        EXPECT_FALSE(e.h.log.contains("get no."));
    }
}

TEST(Ending, StoreButtonsOpenTheirPagesAndNetworkButtonsOnlyClick) {
    // No number is needed here, so the request may fail.
    Ending e(closedAddress());
    e.showGUI();
    size_t mark = e.h.engine().soundsPlayed().size();
    for (const char* button : {"MoreApp", "Review", "Line", "Twitter", "Facebook"}) e.h.tap(std::string("/Ed/GuiEd/") + button);
    // Five clicks but only two pages: Line, Twitter and Facebook make their sound and neither open
    // nor share anything.
    EXPECT_EQ(e.h.soundsSince(mark).size(), 5u);
    EXPECT_EQ(e.h.engine().platform().openedURLs,
              (std::vector<std::string>{"https://store.test/maker", "https://store.test/review"}));
    EXPECT_TRUE(e.h.engine().platform().shared.empty());
}

}  // namespace
