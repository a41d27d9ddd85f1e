// The hint manager: which hint the progress chooses, what an opening shows,
// unlocking by video, paging, closing from any state, and the scene checks.

#include <gtest/gtest.h>

#include "ads/AdServices.h"
#include "engine/Messages.h"
#include "hints/HintCheck.h"
#include "hints/HintFacts.h"
#include "hints/HintManager.h"
#include "hints/HintSelector.h"
#include "state/Settings.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/Faults.h"
#include "tests/support/Harness.h"
#include "tests/support/Spy.h"

namespace {

using hk::ShowResult;

// Keeps the result callback so that a test delivers the result when it likes.
struct FakeVideo : hk::VideoAds {
    std::string placement = "(none)";
    std::function<void(ShowResult)> result;
    // PushYES goes on to Show even with this answer, as the placement check in the video test
    // shows.
    bool IsReady(const std::string&) override { return false; }
    void Show(const std::string& p, std::function<void(ShowResult)> cb) override {
        placement = p;
        // Stored, not called, so a test can look at the overlay while the video is still
        // "playing".
        result = std::move(cb);
    }
};

// hint1 has three pages and the facts they state (which the game leaves to
// the room checker), every other hint one page.
std::string hintScene(bool withAdManager = true) {
    std::string hints;
    // The scene has 38 hints though the catalogue has 40 rows, because rows may share a hint: rows
    // 36 and 38 both give hint38.
    for (int i = 1; i <= 38; ++i) {
        std::string pages = "{name: frame1}", facts;
        if (i == 1) {
            pages += ", {name: frame2}, {name: frame3}";
            facts = ", components: {HintFacts: {facts: [{page: 2, says: \"the darts are thrown\", key: Darts_Num0, v: 1}]}}";
        }
        // The indentation makes each line an item under Hints in the YAML below. HintScene removes
        // the hint37 line by its exact text, so a change of spacing here must be made there too.
        hints += "                  - {name: hint" + std::to_string(i) + facts + ", children: [" + pages + "]}\n";
    }
    return std::string(R"(
objects:
  - {name: Settings, components: {Settings: {}}}
  - name: Sounds
    components: {SoundManager: {}}
    children:
      - {name: ItemSelect, components: {SoundSource: {}}}
      - {name: Arrow, components: {SoundSource: {}}}
)") + (withAdManager ? "  - {name: AdManager, components: {Spy: {}}}\n" : "") +
           R"(  - {name: WhiteOut, active: false}
  - {name: Extras, components: {HintCheck: {Hints: /HintManager/Overlay/Detail/Hints}, HintSelector: {frameNum: 3}}}
  - name: HintManager
    components:
      HintManager:
        pHint: Overlay
        AdMessageBox: Overlay/Offer
        NoNetwork: Overlay/Offline
        HintDetail: Overlay/Detail
        Hints: Overlay/Detail/Hints
        taptonext: Overlay/Detail/next
        taptoclose: Overlay/Detail/close
        objWhiteOut: /WhiteOut
    children:
      - name: Overlay
        children:
          - {name: Offer}
          - {name: Offline}
          - name: Detail
            children:
              - {name: next}
              - {name: close}
              - name: Hints
                children:
)" + hints;
}

// The scene above with a fake video service; the stand-in again at the end.
struct HintRoom {
    // Ownership passes to the ad services through the unique_ptr in the constructor; this pointer
    // is just the tests' way to reach the fake.
    FakeVideo* video = new FakeVideo;
    hk::test::Harness h;
    explicit HintRoom(hk::test::HarnessOptions o = {}) : h(std::move(o)) {
        hk::setAdServices(nullptr, nullptr, std::unique_ptr<hk::VideoAds>(video));
        h.engine().config().set("ads.video_placement", "rewardedVideo");
        // The list is static and shared by all rooms, so it is emptied here to keep one room's
        // messages out of the next one's comparison.
        hk::test::Spy::calls.clear();
    }
    ~HintRoom() { hk::resetAdServices(); }

    void load(bool withAdManager = true) { h.load(hintScene(withAdManager)); }
    hk::HintManager& manager() { return *h.obj("/HintManager").get<hk::HintManager>(); }
    void send(const char* op) { engine::send(h.obj("/HintManager"), op); }

    // What the player sees of the overlay, in a few words.
    std::string state() {
        // Builds the text from what is active: "closed" without the overlay, "waiting" when the
        // overlay is up with neither box nor pages, otherwise words such as "page hint1/frame1
        // next". "page next" therefore means that the detail view is up but no page is visible.
        if (!h.active("/HintManager/Overlay")) return "closed";
        std::string s;
        if (h.active("/HintManager/Overlay/Offer")) s += "offer ";
        if (h.active("/HintManager/Overlay/Offline")) s += "offline ";
        if (h.active("/HintManager/Overlay/Detail")) {
            s += "page";
            for (auto& hint : h.obj("/HintManager/Overlay/Detail/Hints").children())
                for (auto& page : hint->children())
                    if (page->activeInScene()) s += " " + hint->name() + "/" + page->name();
            if (h.active("/HintManager/Overlay/Detail/next")) s += " next";
            if (h.active("/HintManager/Overlay/Detail/close")) s += " close";
            s += " ";
        }
        // Each part ends in a space, and the last one is cut: "offer " becomes "offer".
        return s.empty() ? "waiting" : s.substr(0, s.size() - 1);
    }

    // Marks the first n catalogue rows as done, so that row n + 1 is next.
    void solveRows(int n) {
        // A row is passed over once its flag no longer holds row.v, so 1 - v turns it away: a row
        // testing 0 gets 1, and one testing 1 gets 0. The last two rows test the same flag, so
        // turning away row 39 is what makes row 40 match. Flags set by an earlier call are not put
        // back.
        for (int i = 0; i < n; ++i) {
            const hk::clsHintData& row = manager().HintDatas[i];
            hk::Settings::data.set(row.key, 1 - row.v);
        }
    }
};

// Each TEST_F gets a new room and calls load, send and state directly. The HintVideo tests build a
// HintRoom themselves, since they need one per case or special harness options.
struct Hints : ::testing::Test, HintRoom {};

TEST_F(Hints, TheFirstRowWhoseFlagHoldsItsValueIsChosenAndOnlyTheRowsReadAreLogged) {
    load();
    ASSERT_EQ(manager().HintDatas.size(), 40u);
    hk::HintManager& m = manager();
    // The emblem's pieces are the room's own flags (its SetVariable).
    for (const char* piece : {"issPiece1", "issPiece2", "issPiece3"}) hk::Settings::data.set(piece, 0);
    EXPECT_EQ(m.GetKeyData().id, "hint1");
    // The first row already matches, so the walk stops there and no later flag is read or logged.
    EXPECT_EQ(h.log.count("Darts_isCleared=0"), 1u);
    EXPECT_FALSE(h.log.contains("Egg_isCleared="));

    // The counts must rise, because solveRows does not undo rows. Up to row 18 the cases find hint
    // n at row n; near the end the numbers part, with row 39 giving hint36 and row 40 giving
    // hint37.
    struct Case {
        int solved;
        const char* id;
    } cases[] = {{1, "hint2"}, {17, "hint18"}, {35, "hint38"}, {37, "hint38"}, {38, "hint36"}, {39, "hint37"}};
    for (const Case& c : cases) {
        solveRows(c.solved);
        // Created after solveRows and anew for each case, so it holds the lines of this one walk.
        engine::LogCapture walk;
        EXPECT_EQ(m.GetKeyData().id, c.id) << c.solved;
        // One line for each row read, the matching one included: with 17 rows solved the walk logs
        // 18 lines.
        EXPECT_EQ(walk.texts().size(), size_t(c.solved + 1)) << c.solved;
    }
    // The last two rows test 0 and 1; any other value matches neither.
    hk::Settings::data.set("KeyDoor_isCleared", 2);
    EXPECT_EQ(m.GetKeyData().id, "hint999");
    size_t mark = h.engine().soundsPlayed().size();
    // With no row matching, the press still plays its sound and looks up the mark of hint999, but
    // the scene has no such hint and the overlay stays closed.
    send("ShowHint");
    EXPECT_EQ(h.soundsSince(mark), std::vector<std::string>{"ItemSelect"});
    EXPECT_TRUE(h.log.contains("hint999_isWatched"));
    EXPECT_EQ(state(), "closed");
}

TEST_F(Hints, AnOpeningShowsTheOfferTheNoNetworkBoxOrThePagesByConnectionAndUnlockMark) {
    // The connection matters just for a locked hint: with a nonzero mark the pages open online and
    // offline alike, and 2 counts as unlocked just as 1 does.
    struct Case {
        bool reachable;
        int32_t mark;
        const char* shown;
    } cases[] = {{true, 0, "offer"},
                 {true, 1, "page hint1/frame1 next"},
                 {false, 0, "offline"},
                 {false, 1, "page hint1/frame1 next"},
                 {true, 2, "page hint1/frame1 next"}};
    load();
    for (const Case& c : cases) {
        h.engine().platform().internetReachable = c.reachable;
        h.store().setInt("hint1_isWatched", c.mark);
        size_t mark = h.engine().soundsPlayed().size();
        send("ShowHint");
        EXPECT_EQ(state(), c.shown) << c.reachable << " " << c.mark;
        EXPECT_EQ(h.soundsSince(mark), std::vector<std::string>{"ItemSelect"});
        EXPECT_TRUE(h.log.contains("hint1_isWatched"));
        // ShowHint is ignored while the overlay is up, so without this the next case would still
        // see the previous one's state.
        send("CloseHint");
    }
}

TEST_F(Hints, TheButtonDoesNothingWhileTheOverlayOrTheWhiteOutIsShown) {
    load();
    send("ShowHint");
    ASSERT_EQ(state(), "offer");
    size_t sounds = h.engine().soundsPlayed().size();
    // A refused press must not even look for a hint, so the reads of the first row's flag are
    // counted along with the sounds.
    size_t reads = h.log.count("Darts_isCleared=0");
    send("ShowHint");
    EXPECT_EQ(state(), "offer");
    // Closes the overlay first, so that the white-out alone is what stops the next press. The
    // final sound count also covers this call, which must be silent.
    send("CloseHint");
    h.obj("/WhiteOut").setActive(true);
    send("ShowHint");
    EXPECT_EQ(state(), "closed");
    EXPECT_EQ(h.engine().soundsPlayed().size(), sounds);
    EXPECT_EQ(h.log.count("Darts_isCleared=0"), reads);
}

TEST(HintVideo, TheVideoUnlocksUnlessSkippedAndAFailedOneOffersAnInterstitialInstead) {
    // The ads column is in order of sending: SetSkipInterstatialTrue goes out with PushYES, before
    // any result, and ShowInterstitial follows on a failure. A failed video unlocks the hint all
    // the same; a skipped one closes the overlay and leaves the mark at 0.
    struct Case {
        ShowResult result;
        const char* line;
        const char* shown;
        int32_t mark;
        std::vector<std::string> ads;
    } cases[] = {
        {ShowResult::Failed, "Video failed to show.", "page hint1/frame1 next", 1,
         {"AdManager:SetSkipInterstatialTrue", "AdManager:ShowInterstitial"}},
        {ShowResult::Skipped, "Video was skipped.", "closed", 0, {"AdManager:SetSkipInterstatialTrue"}},
        {ShowResult::Finished, "Video completed. Offer a reward to the player.", "page hint1/frame1 next", 1,
         {"AdManager:SetSkipInterstatialTrue"}},
    };
    for (const Case& c : cases) {
        // A new room for each case, so that neither the unlock mark nor a log line of one result
        // can satisfy the checks of the next.
        HintRoom room;
        hk::test::Harness& run = room.h;
        FakeVideo* fake = room.video;
        room.load();
        engine::send(run.obj("/HintManager"), "ShowHint");
        engine::send(run.obj("/HintManager"), "PushYES");
        EXPECT_EQ(fake->placement, "rewardedVideo");
        // The box goes at once; the overlay stays while the video plays.
        EXPECT_FALSE(run.active("/HintManager/Overlay/Offer"));
        EXPECT_TRUE(run.active("/HintManager/Overlay"));
        // Calling an empty std::function throws, so the test stops here if no video was asked for.
        ASSERT_TRUE(fake->result);
        fake->result(c.result);
        EXPECT_TRUE(run.log.contains(c.line)) << c.line;
        EXPECT_EQ(run.store().getInt("hint1_isWatched", 0), c.mark) << c.line;
        // An unlock saves the progress with it.
        EXPECT_EQ(run.store().getInt("isSaved", 0), c.mark) << c.line;
        EXPECT_EQ(hk::test::Spy::calls, c.ads) << c.line;
        bool pages = run.active("/HintManager/Overlay/Detail/Hints/hint1/frame1");
        EXPECT_EQ(pages, c.mark == 1) << c.line;
        EXPECT_EQ(run.active("/HintManager/Overlay"), c.mark == 1) << c.line;
    }
}

// A send to an object that does not exist ends the handler there, the
// state as it was then: without the ad object no video is asked for, and a
// failed video whose interstitial cannot be asked for unlocks nothing.
TEST_F(Hints, WithoutTheAdObjectTheOperationEndsAtItsSendAndNothingIsUnlocked) {
    load(/*withAdManager=*/false);
    send("ShowHint");
    send("PushYES");
    EXPECT_FALSE(video->result);  // no video shown
    EXPECT_EQ(state(), "offer");  // the box stays: PushYES ended inside ShowAd
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error,
                               "message \"SetSkipInterstatialTrue\" sent to an object that does not exist"));
    EXPECT_EQ(h.store().getInt("hint1_isWatched", 0), 0);
}

TEST_F(Hints, AFailedVideoWhoseInterstitialCannotBeAskedForUnlocksNothing) {
    load();
    send("ShowHint");
    send("PushYES");
    ASSERT_TRUE(video->result);
    // Removed after PushYES, so SetSkipInterstatialTrue still had its receiver and
    // ShowInterstitial is the first message to find none.
    h.obj("/AdManager").destroy();
    h.frame();
    h.engine().post([this] { video->result(ShowResult::Failed); });  // as the service answers
    // The posted callback runs during this frame, so the checks have to come after it.
    h.frame();
    EXPECT_TRUE(h.log.contains("Video failed to show."));
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "message \"ShowInterstitial\" sent to an object"));
    EXPECT_EQ(h.store().getInt("hint1_isWatched", 0), 0);
    // The handler ended at the failed send, before it could unlock or close anything, which leaves
    // the overlay up and empty.
    EXPECT_EQ(state(), "waiting");
}

// The unlock mark lives in memory as well as in the file: a store that
// cannot be written forgets nothing the player was given.
TEST(HintVideo, AWatchedHintStaysOpenWhileTheStoreCannotBeWritten) {
    hk::test::HarnessOptions o;
    // This test needs a store with a real file, both to block its writing and to read it back at
    // the end.
    o.persistentStore = true;
    HintRoom r(o);
    r.load();
    hk::Settings::Save();
    hk::test::StoreLock lock(r.h.storeFile());
    r.send("ShowHint");
    r.send("PushYES");
    ASSERT_TRUE(r.video->result);
    r.video->result(ShowResult::Finished);
    // Confirms that the lock really stops the writing; otherwise the reopening below would prove
    // nothing about memory.
    EXPECT_FALSE(r.h.store().saving());
    r.send("CloseHint");
    // A second opening has to look up the mark again: pages mean that it was found in memory, the
    // offer would mean that it was lost.
    r.send("ShowHint");
    EXPECT_EQ(r.state(), "page hint1/frame1 next");
    lock.release();
    // With the file writable again, an ordinary save must bring out the mark that had been held in
    // memory.
    hk::Settings::Save();
    EXPECT_NE(hk::test::storeContents(r.h.storeFile()).find("hint1_isWatched=1\n"), std::string::npos);
}

TEST_F(Hints, AResultAfterTheRoomIsGoneIsDropped) {
    load();
    send("ShowHint");
    send("PushYES");
    ASSERT_TRUE(video->result);
    ASSERT_TRUE(h.engine().loadSceneText("objects: [{name: Title}]", "title"));
    h.frame();
    // The fake belongs to the ad services and not to the scene, so its callback outlives the hint
    // manager. Calling it now must do no harm and unlock nothing.
    video->result(ShowResult::Finished);
    EXPECT_EQ(h.store().getInt("hint1_isWatched", 0), 0);
}

TEST_F(Hints, PagesFollowOneAnotherToTheCloseControl) {
    load();
    // Setting the mark directly skips the offer and the video, so ShowHint goes straight to the
    // pages.
    h.store().setInt("hint1_isWatched", 1);
    send("ShowHint");
    EXPECT_EQ(state(), "page hint1/frame1 next");
    size_t mark = h.engine().soundsPlayed().size();
    send("ShowNextFrame");
    EXPECT_EQ(state(), "page hint1/frame2 next");
    send("ShowNextFrame");
    // On the last page the close control takes the place of the next control.
    EXPECT_EQ(state(), "page hint1/frame3 close");
    EXPECT_EQ(h.soundsSince(mark), (std::vector<std::string>{"Arrow", "Arrow"}));
    // Checked before the deliberate step too far, so that the error counted below can come from
    // that step alone.
    EXPECT_FALSE(h.log.contains(engine::LogLevel::Error, "Hint frame index error"));
    // Past the last page: reported, and no page shows.
    send("ShowNextFrame");
    EXPECT_EQ(h.log.count("Hint frame index error.001"), 1u);
    EXPECT_EQ(state(), "page next");
    mark = h.engine().soundsPlayed().size();
    send("PushClose");
    EXPECT_EQ(state(), "closed");
    EXPECT_EQ(h.soundsSince(mark), std::vector<std::string>{"Arrow"});

    // A one-page hint shows its close control at once.
    hk::Settings::data.set("Darts_isCleared", 1);
    h.store().setInt("hint2_isWatched", 1);
    send("ShowHint");
    EXPECT_EQ(state(), "page hint2/frame1 close");
}

TEST_F(Hints, APageNameOutsideThePatternIsReportedAtEveryShowing) {
    load();
    h.store().setInt("hint1_isWatched", 1);
    // Renamed after loading, because a scene with such a page name is refused at load.
    h.obj("/HintManager/Overlay/Detail/Hints/hint1/frame2").setName("fr");
    send("ShowHint");
    // Reported while frame1 is being shown, so a showing looks at the names of the other pages
    // too, not just at the one it wants.
    EXPECT_EQ(h.log.count("Hint frame index error.000"), 1u);
    send("ShowNextFrame");
    // The second step finds no page to show but still counts, which is why the next one reaches
    // frame3.
    EXPECT_EQ(state(), "page next");
    EXPECT_EQ(h.log.count("Hint frame index error.000"), 2u);
    send("ShowNextFrame");
    EXPECT_EQ(state(), "page hint1/frame3 close");
}

TEST_F(Hints, CloseHintClosesEveryState) {
    load();
    auto offer = [&] { send("ShowHint"); };
    auto offline = [&] {
        h.engine().platform().internetReachable = false;
        send("ShowHint");
        // Restored at once, as the cases after this one need the connection to get the offer.
        h.engine().platform().internetReachable = true;
    };
    auto waiting = [&] {
        send("ShowHint");
        send("PushYES");
    };
    auto pages = [&] {
        // This mark stays set for the rest of the test, so the pages case must come last: after
        // it, ShowHint would no longer give the offer.
        h.store().setInt("hint1_isWatched", 1);
        send("ShowHint");
        send("ShowNextFrame");
    };
    struct Case {
        const char* state;
        std::function<void()> reach;
    } cases[] = {{"offer", offer}, {"offline", offline}, {"waiting", waiting}, {"page hint1/frame2 next", pages}};
    for (const Case& c : cases) {
        c.reach();
        ASSERT_EQ(state(), c.state);
        send("CloseHint");
        EXPECT_EQ(state(), "closed") << c.state;
        // Looks at the objects' own flags, since a closed overlay hides its children whatever
        // their flags say. One left active would appear again at the next opening.
        EXPECT_FALSE(h.obj("/HintManager/Overlay/Detail/Hints/hint1").activeSelf()) << c.state;
        EXPECT_FALSE(h.obj("/HintManager/Overlay/Detail").activeSelf()) << c.state;
    }
    // NO in the offer closes too, with the selection sound.
    h.store().setInt("hint1_isWatched", 0);
    send("ShowHint");
    size_t mark = h.engine().soundsPlayed().size();
    send("PushNO");
    EXPECT_EQ(state(), "closed");
    EXPECT_EQ(h.soundsSince(mark), std::vector<std::string>{"ItemSelect"});
}

TEST_F(Hints, ANewGameLocksEveryHintAgain) {
    load();
    h.store().setInt("hint1_isWatched", 1);
    send("ShowHint");
    ASSERT_EQ(state(), "page hint1/frame1 next");
    send("CloseHint");
    hk::Settings::Delete();
    // Delete must reach the marks of the running game: hint1 is still the hint chosen, but its
    // mark is gone and the offer is back.
    send("ShowHint");
    EXPECT_EQ(state(), "offer");
}

TEST(HintScene, HintsWithoutTheirPagesAreRefusedAtLoad) {
    std::string scene = hintScene();
    // Each call swaps one piece of the scene text for another and expects the load to fail with
    // the given message. The piece has to match what hintScene writes, character for character.
    hk::test::expectRejected(scene, "                  - {name: hint37, children: [{name: frame1}]}\n", "",
                             "Hints has no child hint37");
    hk::test::expectRejected(scene, "{name: hint12, children: [{name: frame1}]}", "{name: hint12}",
                             "hint12 has no pages");
    // Pages must be named frame1 up to their number: with three pages frame4 is out of range, and
    // below a second frame2 is refused because it leaves frame3 missing.
    hk::test::expectRejected(scene, "{name: frame2}, {name: frame3}", "{name: frame3}, {name: frame4}",
                             "hint1: page 'frame4' is not one of frame1 to frame3");
    hk::test::expectRejected(scene, "{name: frame2}, {name: frame3}", "{name: frame2}, {name: frame2}",
                             "hint1: page 'frame2' is not one of frame1 to frame3");
    // What a hint's pages state: each fact names a flag and one of its pages,
    // where the entry stands.
    const std::string fact = "{page: 2, says: \"the darts are thrown\", key: Darts_Num0, v: 1}";
    hk::test::expectRejected(scene, fact, "{page: 4, says: \"the darts are thrown\", key: Darts_Num0, v: 1}",
                             "hint1: a fact's page 4 is not one of its 3 pages");
    hk::test::expectRejected(scene, fact, "{page: 2, says: \"the darts are thrown\", v: 1}",
                             "hint1: a fact needs the flag it is about (key)");
    hk::test::expectRejected(scene, fact, "{page: 2, says: \"the darts are thrown\", key: Darts_Num0, v: one}",
                             "expected a 32-bit integer, found 'one'");
    hk::test::expectRejected(scene, fact, "{page: 2, said: \"the darts are thrown\", key: Darts_Num0, v: 1}",
                             "unknown field 'said' of clsHintFact");
    // The data-only components keep what the scene gives them.
    hk::test::Harness h;
    // The unchanged scene loads, so the refusals above come from the edits and not from the scene
    // itself.
    h.load(scene);
    EXPECT_EQ(h.obj("/Extras").get<hk::HintSelector>()->frameNum, 3);
    // The path written in the scene has become a reference to the very object the hint manager
    // uses, not to a copy.
    EXPECT_EQ(h.obj("/Extras").get<hk::HintCheck>()->Hints.get(), &h.obj("/HintManager/Overlay/Detail/Hints"));
    const auto& facts = h.obj("/HintManager/Overlay/Detail/Hints/hint1").get<hk::HintFacts>()->facts;
    ASSERT_EQ(facts.size(), 1u);
    EXPECT_EQ(facts[0].key, "Darts_Num0");
    EXPECT_EQ(facts[0].v, 1);
    EXPECT_EQ(facts[0].page, 2);
}

}  // namespace
