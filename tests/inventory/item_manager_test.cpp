// The inventory: slots restored from "Items", selection by taps, the
// enlarged view, and the layout checks made before play.

#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "engine/Sprite.h"
#include "inventory/ItemManager.h"
#include "state/Settings.h"
#include "tests/inventory/InventoryScene.h"
#include "tests/support/Harness.h"
#include "tests/support/Spy.h"

namespace {

using hk::ItemManager;
using hk::test::slotNames;

// A prefix: the slot's index, 0 to 5, is appended, then a child such as "/frame" or "/item_img".
const std::string kSlots = "/GUI/ItemManager/slots/slot";

// Path of the picture the object's sprite now holds; an emptied slot gives the empty string.
std::string picture(hk::test::Harness& h, const std::string& path) {
    return h.obj(path).get<engine::Sprite>()->picture.path;
}

TEST(ItemManager, RestoresEveryNamedPieceIntoItsOwnSlotWhateverTheCommas) {
    // The text is read as a list of names, and each name goes to the slot its item belongs to.
    // Mirror belongs in slot 0, Memo in 1, and Hammer and KeyDoor share 2. An unknown name is
    // logged and skipped without disturbing the others.
    struct Case {
        const char* stored;  // nullptr: nothing stored yet
        const char* slots;
        const char* log;
    } cases[] = {
        {nullptr, ",,,,,", nullptr},
        {",,,,,Hammer", ",,Hammer,,,", nullptr},  // its place in the text does not matter
        {"Hammer", ",,Hammer,,,", nullptr},       // too few commas
        {"Mirror,,,,,,,,Memo,", "Mirror,Memo,,,,", nullptr},  // too many
        {"Ghost,Memo", ",Memo,,,,", "ItemManager : ShowItem:Ghost is not exists."},
        {"Hammer,KeyDoor", ",,KeyDoor,,,", "Hammer->KeyDoor"},  // one slot, the later wins
    };
    for (const Case& c : cases) {
        hk::test::Harness h;
        // Stored before the load, because the inventory fills its slots from this value while
        // loading.
        if (c.stored) h.store().setText("Items", c.stored);
        h.load(hk::test::inventoryScene());
        EXPECT_EQ(slotNames(), c.slots) << (c.stored ? c.stored : "(none)");
        if (c.log) {
            EXPECT_TRUE(h.log.contains(c.log)) << c.log;
        }
        // Saving writes the slots as they now stand, not the text that was read: "Hammer" comes
        // back as ",,Hammer,,,".
        ItemManager::SaveData();
        EXPECT_EQ(h.store().getText("Items"), c.slots);  // always five commas
        EXPECT_FALSE(ItemManager::GetSelectSlotItem());  // the selection is not stored
    }
}

TEST(ItemManager, ShowAndHideWarnOnReplacingAndOnMissingItems) {
    hk::test::Harness h;
    h.load(hk::test::inventoryScene());
    ItemManager::ShowItem("Hammer");
    ItemManager::ShowItem("Memo");
    // Memo was shown last but has a slot of its own, so slot 2 must still have the hammer's
    // picture.
    EXPECT_EQ(picture(h, kSlots + "2/item_img"), "fixture/key.svg");
    ItemManager::ShowItem("Hammer");  // already there: its own name on both sides
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Warning, "Hammer->Hammer"));
    ItemManager::ShowItem("KeyDoor");
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Warning, "Hammer->KeyDoor"));
    // KeyDoor now sits in the slot that Hammer had. Hiding goes by name and not by slot, so this
    // must leave KeyDoor where it is.
    ItemManager::HideItem("Hammer");  // replaced, so no longer held
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Info, "ItemManager : HideItem:Hammer is not exists."));
    EXPECT_EQ(slotNames(), ",Memo,KeyDoor,,,");
    ItemManager::HideItem("KeyDoor");
    EXPECT_EQ(slotNames(), ",Memo,,,,");
    EXPECT_EQ(picture(h, kSlots + "2/item_img"), "");
}

TEST(ItemManager, SlotTapsSelectMoveAndDeselect) {
    hk::test::Harness h;
    h.store().setText("Items", "Mirror,Memo,,,,");
    h.load(hk::test::inventoryScene());
    size_t mark = h.engine().soundsPlayed().size();
    h.tap(kSlots + "3");  // empty: nothing, not even a sound
    EXPECT_TRUE(h.soundsSince(mark).empty());
    h.tap(kSlots + "0");
    EXPECT_TRUE(ItemManager::IsSelect("Mirror"));
    // Tapping another filled slot moves the selection in one step and turns off the frame of the
    // first.
    h.tap(kSlots + "1");
    EXPECT_FALSE(ItemManager::IsSelect("Mirror"));
    EXPECT_EQ(ItemManager::GetSelectItemName(), "Memo");
    EXPECT_FALSE(h.active(kSlots + "0/frame"));
    // A second tap on the selected slot clears the selection.
    h.tap(kSlots + "1");
    EXPECT_EQ(ItemManager::GetSelectItemName(), "");
    // Three sounds for the three taps on filled slots; select, move and deselect sound alike.
    EXPECT_EQ(h.soundsSince(mark), (std::vector<std::string>{"ItemSelect", "ItemSelect", "ItemSelect"}));
    h.tap(kSlots + "1");
    ItemManager::HideItem("Memo");  // taking the selected item leaves nothing selected
    EXPECT_EQ(ItemManager::GetSelectItemName(), "");
    EXPECT_FALSE(ItemManager::IsSelect("Memo"));
    EXPECT_FALSE(h.active(kSlots + "1/frame"));
}

TEST(ItemManager, AHiddenBarHasNoSelectionUntilItIsShownAgain) {
    hk::test::Harness h;
    h.store().setText("Items", "Mirror,,,,,");
    h.load(hk::test::inventoryScene());
    h.tap(kSlots + "0");
    engine::send(h.obj("/GUI/ItemManager"), "HideItemManager");
    // Hiding the bar only makes the queries answer as if nothing were selected. The selection
    // itself is kept, as the last line shows once the bar is back.
    EXPECT_FALSE(ItemManager::IsSelect("Mirror"));
    EXPECT_EQ(ItemManager::GetSelectItemName(), "");
    ItemManager::ShowDetail();
    // Reads the view's own switch, since a hidden parent would make it look closed in any case.
    EXPECT_FALSE(h.obj("/GUI/ItemManager/ItemDetail").activeSelf());
    engine::send(h.obj("/GUI/ItemManager"), "ShowItemManager");
    EXPECT_TRUE(ItemManager::IsSelect("Mirror"));
}

TEST(ItemManager, TheEnlargedView) {
    hk::test::Harness h;
    h.store().setText("Items", ",Memo,,,,");
    h.load(hk::test::inventoryScene());
    const std::string detail = "/GUI/ItemManager/ItemDetail";
    hk::test::Spy::calls.clear();
    size_t mark = h.engine().soundsPlayed().size();
    h.tap("/GUI/Mag");  // nothing selected: nothing at all
    EXPECT_FALSE(h.active(detail));
    EXPECT_TRUE(h.soundsSince(mark).empty());

    h.tap(kSlots + "1");
    h.tap("/GUI/Mag");
    // Opening the view for the selected item first asks the hint overlay to close. The form that
    // takes a name, used further down, sends nothing.
    EXPECT_EQ(hk::test::Spy::calls, std::vector<std::string>{"HintManager:CloseHint"});
    EXPECT_TRUE(h.active(detail));
    EXPECT_EQ(picture(h, detail + "/picture"), "fixture/item_memo.svg");
    EXPECT_FLOAT_EQ(h.obj(detail + "/picture").localScale().x, 1.5f);

    // Spans both ways of closing below: the message closes the view with one sound, and the second
    // call finds it closed and adds none.
    mark = h.engine().soundsPlayed().size();
    engine::send(h.obj(detail), "OnCloseTapped");
    EXPECT_FALSE(h.active(detail));
    ItemManager::CloseDetail();  // already closed: no sound
    EXPECT_EQ(h.soundsSince(mark), std::vector<std::string>{"ItemSelect"});

    hk::test::Spy::calls.clear();
    ItemManager::ShowDetail("Memo");  // the pickup's form: no message to the hints
    EXPECT_TRUE(h.active(detail));
    EXPECT_TRUE(hk::test::Spy::calls.empty());
    ItemManager::CloseDetail();
    // The named form shows only what is in the bar; for an item not held the view stays closed.
    ItemManager::ShowDetail("Hammer");  // not held
    EXPECT_FALSE(h.active(detail));
}

TEST(ItemManager, RestoredItemsShowThePictureOfTheDeviceLanguage) {
    for (auto [lang, pic] : {std::pair{"en", "fixture/item_key.svg"}, {"ja", "fixture/memo.svg"}}) {
        hk::test::HarnessOptions o;
        o.language = lang;
        hk::test::Harness h(o);
        // The same stored item is used for both languages, so only the language given to the
        // harness can change the picture.
        h.store().setText("Items", ",,KeyDoor,,,");
        h.load(hk::test::inventoryScene());
        EXPECT_EQ(picture(h, kSlots + "2/item_img"), pic) << lang;
    }
}

TEST(ItemManager, ANewGameInTheSameProcessStartsWithAnEmptyBar) {
    // The room writes a flag, and so saves, before its inventory exists.
    std::string room = hk::test::inventoryScene();
    // Puts RoomInit at the head of the object list, before the inventory. The 9 is the length of
    // "objects:\n", the text being replaced.
    room.replace(room.find("objects:\n"), 9,
                 "objects:\n  - {name: RoomInit, components: {SetVariable: {_variable: isFire, onlyWhenAbsent: true}}}\n");
    hk::test::Harness h;
    h.load(room);
    ItemManager::ShowItem("Mirror");
    hk::Settings::Save();
    // The slots are static and survive the change of scene. Mirror would still be in them when the
    // room loads again, unless the new inventory starts from the store.
    ASSERT_TRUE(h.engine().loadSceneText("objects: []", "title"));
    hk::Settings::Delete();
    ASSERT_TRUE(h.engine().loadSceneText(room, "main"));
    h.frame();
    EXPECT_EQ(slotNames(), ",,,,,");
    // The flag's save ran before the new inventory had filled its slots. Had it written them, the
    // old Mirror would have come back under the key just erased.
    EXPECT_FALSE(h.store().hasKey("Items"));  // the early save left the erased value alone
}

TEST(ItemManager, ABadLayoutIsRejectedWithFileAndLine) {
    const std::string scene = hk::test::inventoryScene();
    // Items are looked up by name, so two with the same name could not be told apart.
    hk::test::expectRejected(scene, "- {name: Heart, components: {ItemData: {idx: 4,",
                             "- {name: Memo, components: {ItemData: {idx: 4,", "two items are named Memo");
    hk::test::expectRejected(scene, "components: {ItemDetail: {sr: picture}}", "components: {}",
                             "ItemDetail needs an ItemDetail component");
    // Slots run from 0 to 5, so 6 is the first index out of range.
    hk::test::expectRejected(scene, "{name: Opera, components: {ItemData: {idx: 3,",
                             "{name: Opera, components: {ItemData: {idx: 6,", "has slot index 6");
    // The comma separates names in the stored "Items" text; a name holding one would be read back
    // as two.
    hk::test::expectRejected(scene, "{name: Opera,", "{name: \"Op,era\",", "item names hold no comma");
}

}  // namespace
