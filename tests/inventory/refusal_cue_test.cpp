// The refusal cue: a tap that changed nothing is answered by a caption and,
// when it made no sound of its own, the soft refusal sound; a tap that did
// anything is never answered beside it. The caption fades away.

#include <gtest/gtest.h>

#include "engine/Text.h"
#include "inventory/ItemData.h"
#include "state/Settings.h"
#include "tests/inventory/InventoryScene.h"
#include "tests/support/Harness.h"

namespace {

using hk::ItemManager;
using Sounds = std::vector<std::string>;

// A hook that takes the mirror, a glass door that rattles until the mirror is
// hung, and a few coins that are only scenery.
const std::string kRoom = R"(
  - {name: Refuse, components: {SoundSource: {}}}
  - name: Caption
    components: {Canvas: {order: 5}}
    children:
      - name: caption
        active: false
        position: [450, 1050]
        components:
          Text: {size: [600, 80]}
          RefusalCaption:
            label: .
            lockedEn: "It won't budge."
            lockedJa: "びくともしない。"
            misfitEn: "That doesn't fit here."
            misfitJa: "ここには合わないようだ。"
  - name: Frames
    components: {FrameManager: {}}
    children:
      - name: room
        children:
          - name: N
            children:
              - name: Hook
                position: [100, 200]
                components:
                  TapArea: {}
                  SetItem: {_item: /GUI/ItemManager/Items/Mirror, soundSet: /Sounds/Set, spSet: ../hung}
                  RefusalCue: {caption: /Caption/caption, sound: /Refuse}
              - {name: hung}
              - name: Glass
                position: [300, 200]
                components:
                  TapArea: {}
                  RefusalCue: {caption: /Caption/caption, sound: /Refuse}
                  FrameMoverReq:
                    requirement: [{key: issMirror, v: 1}]
                    nextFrame: ../../E
                    soundMove: /Sounds/Move
                    soundMove_NC: /Sounds/NC
              - name: Coins
                position: [500, 200]
                components:
                  TapArea: {}
                  RefusalCue: {caption: /Caption/caption, sound: /Refuse, textEn: "Just a few old coins.", textJa: "古い硬貨が数枚あるだけだ。"}
          - {name: E}
)";

struct Refusals : ::testing::Test {
    std::unique_ptr<hk::test::Harness> h;
    // The language is an option given when the harness is built, so changing it takes a new
    // harness and a newly loaded scene.
    void start(const std::string& language = "en") {
        hk::test::HarnessOptions o;
        o.language = language;
        h = std::make_unique<hk::test::Harness>(o);
        h->load(hk::test::inventoryScene(kRoom));
    }
    void SetUp() override { start(); }

    // The item must be in the bar before its slot can be tapped, so ShowItem comes first. The
    // slot's name comes from the item's idx: an item with idx 2 is tapped at slot2.
    void select(const std::string& item) {
        ItemManager::ShowItem(item);
        h->tap("/GUI/ItemManager/slots/slot" + std::to_string(ItemManager::items.at(item)->idx));
    }
    // The sounds of a tap and of the frame after it, when the cue answers.
    Sounds tap(const std::string& spot) {
        // Marked after any selecting and before the tap, so the sounds of choosing an item are
        // left out. The frame must run before the list is read, or a Refuse played by the cue
        // would be missed.
        size_t mark = h->engine().soundsPlayed().size();
        h->tap("/Frames/room/N/" + spot);
        h->frame();
        return h->soundsSince(mark);
    }
    bool captionShown() { return h->active("/Caption/caption"); }
    // Reads the text whether or not the caption is on screen, so it tells nothing about an answer
    // unless captionShown is checked too.
    std::string caption() { return h->obj("/Caption/caption").get<engine::Text>()->text; }
};

TEST_F(Refusals, ATapThatChangedNothingIsAnsweredAndOneThatActedIsNot) {
    // The selection decides the words: with nothing selected the cue says that the thing won't
    // budge, or uses the text of its own that Coins has; with an item selected the misfit words
    // win even over that text.
    struct Case {
        const char* why;
        const char* select;  // nullptr: nothing selected
        const char* spot;
        const char* caption;  // nullptr: no caption
        // The whole list is compared, so NC alone for the glass door also says that Refuse was not
        // played on top of it.
        Sounds sounds;
    } cases[] = {
        {"scenery, nothing selected: its own words", nullptr, "Coins", "Just a few old coins.", {"Refuse"}},
        {"scenery, an item selected", "Memo", "Coins", "That doesn't fit here.", {"Refuse"}},
        {"a target, nothing selected", nullptr, "Hook", "It won't budge.", {"Refuse"}},
        {"a target, the wrong item", "Memo", "Hook", "That doesn't fit here.", {"Refuse"}},
        {"a shut door that rattles: no second sound", nullptr, "Glass", "It won't budge.", {"NC"}},
        {"a target, its own item: the item is used", "Mirror", "Hook", nullptr, {"Set"}},
    };
    for (const Case& c : cases) {
        // Starts over for each case: a selection or a caption left from the row before would
        // change the answer, above all in the last row, which expects no caption.
        start();
        if (c.select) select(c.select);
        EXPECT_EQ(tap(c.spot), c.sounds) << c.why;
        EXPECT_EQ(captionShown(), c.caption != nullptr) << c.why;
        // Without an expected caption there is nothing to compare, and a null pointer must not be
        // compared with a string.
        if (c.caption) {
            EXPECT_EQ(caption(), c.caption) << c.why;
        }
    }
}

TEST_F(Refusals, TheDoorThatOpensIsNotAnsweredAndTheCaptionFadesAway) {
    EXPECT_EQ(tap("Glass"), Sounds{"NC"});
    ASSERT_TRUE(captionShown());
    // The caption is still up after one second and gone after two, so the fade has to end between
    // these points. Changing its length beyond them breaks this test.
    h->run(1.0);
    EXPECT_TRUE(captionShown());
    h->run(1.0);
    EXPECT_FALSE(captionShown());

    // The frame is not shown again here: the door reads its requirement at the tap, unlike a
    // picture that follows a flag.
    hk::Settings::data.set("issMirror", 1);
    EXPECT_EQ(tap("Glass"), Sounds{"Move"});
    EXPECT_TRUE(h->active("/Frames/room/E"));
    // The first caption was seen to be gone before this tap, so one on screen now could only have
    // come from the door that opened.
    EXPECT_FALSE(captionShown());
}

TEST_F(Refusals, AJapaneseDeviceReadsJapanese) {
    // SetUp has already started in English; this puts a Japanese scene in its place.
    start("ja");
    tap("Hook");
    EXPECT_EQ(caption(), "びくともしない。");
    select("Memo");
    // Coins has Japanese words of its own, but with the memo selected the misfit caption is
    // expected instead.
    tap("Coins");
    EXPECT_EQ(caption(), "ここには合わないようだ。");
}

}  // namespace
