// Texts and pictures follow the device language.

#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/Text.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/Harness.h"

namespace {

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
    for (auto [lang, ja] : {std::pair{"ja", true}, {"ja_JP", true}, {"en", false}, {"es", false}}) {
        hk::test::HarnessOptions o;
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

// A localizer without its label or sprite would only fail on a Japanese device.
TEST(Localizers, ALocalizerWithoutWhatItSwitchesIsRefusedAtLoad) {
    hk::test::expectRejected(kScene, "Text: {text: Unchanged, fontSize: 30}", "Sprite: {}",
                             "Plain: UILocalizerText needs a Text on the same object");
    hk::test::expectRejected(kScene, "Sprite: {}", "Text: {}",
                             "Sign: SpriteLocalizerImage needs a Sprite on the same object");
    hk::test::expectRejected(kScene, "Sprite: {picture: fixture/memo.svg}\n      UILocalizerImage",
                             "Text: {}\n      UILocalizerImage",
                             "Poster: UILocalizerImage needs a Sprite on the same object");
}

}  // namespace
