// Texts and pictures follow the device language.

#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/Text.h"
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
)";

TEST(Localizers, JapaneseDevicesGetTheJapaneseTextAndSize) {
    for (auto [lang, text, size] : {std::tuple{"ja", "おもちゃには秘密がある。", 38.0f},
                                    {"en", "Every toy keeps a secret.", 34.0f},
                                    {"es", "Every toy keeps a secret.", 34.0f}}) {
        hk::test::HarnessOptions o;
        o.language = lang;
        hk::test::Harness h(o);
        h.load(kScene);
        EXPECT_EQ(h.obj("/Card").get<engine::Text>()->text, text) << lang;
        EXPECT_FLOAT_EQ(h.obj("/Card").get<engine::Text>()->fontSize, size) << lang;
        // Nothing to switch to: the label stays as the scene made it.
        EXPECT_EQ(h.obj("/Plain").get<engine::Text>()->text, "Unchanged");
        EXPECT_FLOAT_EQ(h.obj("/Plain").get<engine::Text>()->fontSize, 30);
        EXPECT_TRUE(h.obj("/Sign").get<engine::Sprite>()->picture.empty());
    }
}

}  // namespace
