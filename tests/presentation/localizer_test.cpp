// Texts and pictures follow the device language, and a switch of the
// language while playing.

#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/Text.h"
#include "frames/TapRelayGUI.h"
#include "presentation/LanguageChoice.h"
#include "presentation/UILocalizerText.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/Harness.h"

namespace {

// Card has a Japanese text and size, Poster and Badge a Japanese picture through the two image
// localizers, while Plain and Sign have nothing to switch to. The text ends with a line break so
// that a test can append further objects.
const char* kScene = R"(
objects:
  - name: Card
    components:
      Text: {text: Every toy keeps a secret., fontSize: 34}
      UILocalizerText: {textJapanese: おもちゃには秘密がある。, fontSize_Ja: 38}
  - name: Plain
    components:
      Text: {text: Unchanged, fontSize: 30}
      UILocalizerText: {}
  - name: Sign
    components:
      Sprite: {}
      SpriteLocalizerImage: {}
  - name: Poster
    components:
      Sprite: {picture: fixture/memo.svg}
      UILocalizerImage: {spJapanese: fixture/key.svg}
  - name: Badge
    components:
      Sprite: {picture: fixture/memo.svg}
      SpriteLocalizerImage: {spJapanese: fixture/mirror.svg}
)";

TEST(Localizers, JapaneseDevicesGetTheJapaneseTextSizeAndPictures) {
    // Both the bare code and the one with a region have to count as Japanese; other languages get
    // the scene's own content.
    for (auto [lang, ja] : {std::pair{"ja", true}, {"ja_JP", true}, {"en", false}, {"es", false}}) {
        hk::test::HarnessOptions o;
        // The language goes into the harness options, so it is in place before the scene loads and
        // the localizers make their first choice.
        o.language = lang;
        hk::test::Harness h(o);
        h.load(kScene);
        auto* card = h.obj("/Card").get<engine::Text>();
        EXPECT_EQ(card->text, ja ? "おもちゃには秘密がある。" : "Every toy keeps a secret.") << lang;
        EXPECT_FLOAT_EQ(card->fontSize, ja ? 38 : 34) << lang;
        EXPECT_EQ(h.obj("/Poster").get<engine::Sprite>()->picture.path, ja ? "fixture/key.svg" : "fixture/memo.svg");
        EXPECT_EQ(h.obj("/Badge").get<engine::Sprite>()->picture.path, ja ? "fixture/mirror.svg" : "fixture/memo.svg");
        // Nothing to switch to: the label and sprite stay as the scene made them.
        EXPECT_EQ(h.obj("/Plain").get<engine::Text>()->text, "Unchanged");
        EXPECT_FLOAT_EQ(h.obj("/Plain").get<engine::Text>()->fontSize, 30);
        EXPECT_TRUE(h.obj("/Sign").get<engine::Sprite>()->picture.empty());
    }
}

// The localizers overwrite the label or sprite itself, so each has to keep the scene's own content
// to be able to return to it. The checks follow Set without a frame between them, so running
// localizers must change within the call.
TEST(Localizers, ASwitchOfTheLanguageChoosesAgainAndBackToTheScenesOwn) {
    hk::test::Harness h;
    h.load(std::string(kScene) + R"(
  - name: Later
    active: false
    components:
      Text: {text: Not yet shown, fontSize: 30}
      UILocalizerText: {textJapanese: まだ見ていない}
)");
    auto text = [&](const char* path) { return h.obj(path).get<engine::Text>(); };
    auto picture = [&](const char* path) { return h.obj(path).get<engine::Sprite>()->picture.path; };
    hk::LanguageChoice::Set("ja");
    EXPECT_EQ(text("/Card")->text, "おもちゃには秘密がある。");
    EXPECT_FLOAT_EQ(text("/Card")->fontSize, 38);
    EXPECT_EQ(picture("/Poster"), "fixture/key.svg");
    EXPECT_EQ(picture("/Badge"), "fixture/mirror.svg");
    EXPECT_EQ(text("/Plain")->text, "Unchanged");
    // One that had not started chooses when it starts, in the language now.
    h.obj("/Later").setActive(true);
    // Gives the newly activated label a frame in which to start; it was inactive during Set and
    // had made no choice until now.
    h.frame();
    EXPECT_EQ(text("/Later")->text, "まだ見ていない");
    hk::LanguageChoice::Set("en");
    EXPECT_EQ(text("/Card")->text, "Every toy keeps a secret.");
    EXPECT_FLOAT_EQ(text("/Card")->fontSize, 34);
    EXPECT_EQ(picture("/Poster"), "fixture/memo.svg");
    EXPECT_EQ(picture("/Badge"), "fixture/memo.svg");
    EXPECT_TRUE(h.obj("/Sign").get<engine::Sprite>()->picture.empty());
    // This label's very first choice was Japanese, so it must have kept the scene's text before
    // writing over it.
    EXPECT_EQ(text("/Later")->text, "Not yet shown");
    EXPECT_TRUE(h.log.contains("Language: English."));
}

// Every localised text and caption of the shown screen follows the switch:
// the information screen over the title, the information screen's own
// language button included, there and back.
TEST(Localizers, TheSwitchChangesEveryLocalisedTextOfTheShownScreen) {
    // Uses the real title scene, so a localised label added to that screen is covered without a
    // change here.
    hk::test::Harness h;
    h.loadAsset("title");
    h.tap("/Screen/GUITitle/Infomation");
    h.frame();  // the screen as the player sees it: its labels started
    ASSERT_TRUE(h.active("/Screen/GUIinfomation"));
    // What the English screen shows, to come back to.
    std::vector<std::pair<engine::Text*, std::string>> english;
    std::vector<hk::UILocalizerText*> labels;
    std::vector<hk::TapRelayGUI*> captions;
    // Walks the tree under Screen with a stack of its own. Children of hidden objects are visited
    // too, but activeInScene also depends on the parents, so they are not collected.
    std::vector<engine::Object*> stack{&h.obj("/Screen")};
    while (!stack.empty()) {
        engine::Object* o = stack.back();
        stack.pop_back();
        if (o->activeInScene()) {
            if (auto* l = o->get<hk::UILocalizerText>()) labels.push_back(l);
            if (auto* c = o->get<hk::TapRelayGUI>()) captions.push_back(c);
            if (auto* t = o->get<engine::Text>()) english.emplace_back(t, t->text);
        }
        for (auto& child : o->children()) stack.push_back(child.get());
    }
    // Without these minimums the loops below would pass on empty lists, for instance if the
    // information screen had not opened.
    ASSERT_GE(labels.size(), 6u);
    ASSERT_GE(captions.size(), 4u);
    h.tap("/Screen/GUIinfomation/Language");
    EXPECT_TRUE(h.engine().platform().isJapanese());
    for (auto* l : labels) {
        // A label with no Japanese text keeps its own words, so there is nothing to compare.
        if (!l->textJapanese.empty()) {
            EXPECT_EQ(l->object().get<engine::Text>()->text, l->textJapanese) << l->object().path();
        }
    }
    // A caption holds one object per language and switches which is active, so both are checked:
    // showing the two together would be as wrong as showing neither.
    for (auto* c : captions) {
        EXPECT_TRUE(c->txJa->activeSelf()) << c->object().path();
        EXPECT_FALSE(c->txEn->activeSelf()) << c->object().path();
    }
    h.tap("/Screen/GUIinfomation/Language");
    EXPECT_FALSE(h.engine().platform().isJapanese());
    // Covers every Text that was shown, also those without a localizer, so a switch that disturbs
    // an unrelated label is caught as well.
    for (auto& [t, was] : english) EXPECT_EQ(t->text, was) << t->object().path();
    for (auto* c : captions) EXPECT_TRUE(c->txEn->activeSelf()) << c->object().path();
}

// A localizer without its label or sprite would only fail on a Japanese device.
TEST(Localizers, ALocalizerWithoutWhatItSwitchesIsRefusedAtLoad) {
    // Swaps the Text for a Sprite, so the object still has a component, but not the kind its
    // localizer writes to.
    hk::test::expectRejected(kScene, "Text: {text: Unchanged, fontSize: 30}", "Sprite: {}",
                             "Plain: UILocalizerText needs a Text on the same object");
    // Only Sign has an empty Sprite, so this pattern cannot hit Poster or Badge.
    hk::test::expectRejected(kScene, "Sprite: {}", "Text: {}",
                             "Sign: SpriteLocalizerImage needs a Sprite on the same object");
    // Poster and Badge have the same Sprite line, so the pattern runs on into the next line, where
    // the localizer's name tells them apart. The spaces after the line break must match the
    // scene's indentation.
    hk::test::expectRejected(kScene, "Sprite: {picture: fixture/memo.svg}\n      UILocalizerImage",
                             "Text: {}\n      UILocalizerImage",
                             "Poster: UILocalizerImage needs a Sprite on the same object");
}

}  // namespace
