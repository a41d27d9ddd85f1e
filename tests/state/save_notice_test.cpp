// What the player is told about the save store: that progress is not being
// saved, once each time saving begins to fail, for its few seconds or until
// saving works again; and that the earlier save was kept aside, and where.
// Both in the device's language.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "engine/Text.h"
#include "state/Settings.h"
#include "tests/support/Faults.h"
#include "tests/support/Harness.h"

namespace {

const char* kScene =
    "objects: [{name: Settings, components: {Settings: {}}, children: [{include: screens/save_notice.yaml}]}]";
constexpr const char* kBanner = "/Settings/SaveNotice/banner";

// A change of progress and its save, as every handler of the room makes them.
void saveAChange() {
    hk::Settings::data.set("Diary_Num0", hk::Settings::data.at("Diary_Num0") + 1);
    hk::Settings::Save();
}

hk::test::HarnessOptions persistent(const char* language = "en") {
    hk::test::HarnessOptions o;
    o.persistentStore = true;
    o.language = language;
    return o;
}

TEST(SaveNotice, ShowsOnceEachTimeSavingBeginsToFailAndGoesWhenItWorks) {
    hk::test::Harness h(persistent());
    h.load(kScene);
    saveAChange();
    h.frame();
    EXPECT_FALSE(h.active(kBanner));

    auto lock = std::make_unique<hk::test::StoreLock>(h.storeFile());
    saveAChange();
    h.frame();
    EXPECT_TRUE(h.active(kBanner));
    for (int i = 0; i < 7; ++i) {  // every later failing save says nothing more
        saveAChange();
        h.run(1);
    }
    EXPECT_FALSE(h.active(kBanner));  // gone after its six seconds
    EXPECT_EQ(h.log.count("Save notice shown"), 1u);
    saveAChange();
    h.frame();
    EXPECT_FALSE(h.active(kBanner));

    // Saving works again, then fails anew: a new notice, gone with the next good save.
    lock.reset();
    saveAChange();
    lock = std::make_unique<hk::test::StoreLock>(h.storeFile());
    saveAChange();
    h.frame();
    EXPECT_TRUE(h.active(kBanner));
    lock.reset();
    saveAChange();
    h.frame();
    EXPECT_FALSE(h.active(kBanner));
    EXPECT_EQ(h.log.count("Save notice shown"), 2u);
}

TEST(SaveNotice, SpeaksTheDevicesLanguage) {
    struct Case {
        const char* language;
        const char* text;
    } cases[] = {
        {"en", "Progress can't be saved right now.\nThe game keeps trying."},
        {"ja", "いま進行状況を保存できません。\n保存は自動でやり直します。"},
    };
    for (auto& c : cases) {
        hk::test::Harness h(persistent(c.language));
        h.load(kScene);
        saveAChange();
        hk::test::StoreLock lock(h.storeFile());
        saveAChange();
        h.frame();
        h.frame();
        EXPECT_EQ(h.obj(std::string(kBanner) + "/text").get<engine::Text>()->text, c.text) << c.language;
    }
}

// Another version's store (our id, other columns) in place of the player's
// at the start of a process: kept aside, and the player told where.
TEST(SaveNotice, TellsWhereAStoreOfAnotherVersionWasKept) {
    struct Case {
        const char* language;
        const char* text;
    } cases[] = {
        {"en", "Your earlier save could not be opened,\nso a new game was started.\nThe old save was kept as:"},
        {"ja", "以前のセーブデータを開けなかったため、\n新しく始めました。\n以前のデータはここに残してあります:"},
    };
    const std::string kept = "/Settings/SaveNotice/Kept";
    for (auto& c : cases) {
        hk::test::Harness h(persistent(c.language));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(h.storeFile().c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA application_id=1212897585; CREATE TABLE kv (k, v); INSERT INTO kv VALUES ('isSaved', 1)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        h.restart(kScene);  // a new process over that file
        h.frame();
        ASSERT_TRUE(h.store().movedAside()) << c.language;
        ASSERT_TRUE(h.active(kept)) << c.language;
        EXPECT_EQ(h.obj(kept + "/text").get<engine::Text>()->text, c.text) << c.language;
        EXPECT_EQ(h.obj(kept + "/file").get<engine::Text>()->text, h.store().movedAside()->string()) << c.language;
        EXPECT_TRUE(std::filesystem::exists(*h.store().movedAside()));
        saveAChange();  // the new store saves
        EXPECT_TRUE(h.store().saving());
        EXPECT_FALSE(h.active(std::string(kBanner)));
        h.tap(kept);  // put away by a tap
        h.frame();
        EXPECT_FALSE(h.active(kept)) << c.language;
    }
    // Left alone, it goes after its time, and is not shown again in the process.
    hk::test::Harness h(persistent());
    std::ofstream(h.storeFile()) << "not a store";
    h.restart(kScene);
    h.frame();
    EXPECT_TRUE(h.active(kept));
    h.run(16);
    EXPECT_FALSE(h.active(kept));
    EXPECT_EQ(h.log.count("the earlier save was kept as"), 1u);
}

}  // namespace
