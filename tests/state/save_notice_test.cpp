// The notice that progress is not being saved: once each time saving begins
// to fail, for its few seconds or until saving works again, in the device's
// language.

#include <gtest/gtest.h>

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

}  // namespace
