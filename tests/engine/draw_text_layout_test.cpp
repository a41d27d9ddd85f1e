// Line breaking of text labels, with every character 10 pixels wide.

#include <gtest/gtest.h>

#include "engine/TextLayout.h"

namespace {

float tenPerCharacter(std::string_view s) {
    float n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;  // count code points
    return 10 * n;
}

TEST(TextLayout, BreaksAtSpacesBetweenWideCharactersAndInsideOverlongWords) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the door is locked", 0, {"the door is locked"}},
        {"the door is locked", 100, {"the door", "is locked"}},
        {"the door is locked", 80, {"the door", "is", "locked"}},
        {"first\nsecond line", 200, {"first", "second line"}},
        {"unbreakable", 40, {"unbr", "eaka", "ble"}},
        // Japanese breaks between characters...
        {"扉には鍵がかかっている", 50, {"扉には鍵が", "かかってい", "る"}},
        // ...but never before a closing mark or a small kana, nor after an
        // opening bracket.
        {"鍵がかかった。扉", 60, {"鍵がかかっ", "た。扉"}},
        {"ひらいたっと", 40, {"ひらい", "たっと"}},
        {"扉「鍵」です", 30, {"扉", "「鍵」", "です"}},
        {"Tap 矢印 to turn", 70, {"Tap 矢印", "to turn"}},
        // Nor before an iteration mark or the long-vowel mark.
        {"あ人々", 20, {"あ", "人々"}},
        {"あいスー", 30, {"あい", "スー"}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::wrapText(c.text, c.width, tenPerCharacter), c.lines) << c.text;
}

TEST(TextLayout, JapaneseMarkedAtItsPhrasesBreaksBetweenThemAndWithinOnlyWhenAPhraseIsTooLong) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Unmarked, the same text splits its words.
        {"秘密を見つければ扉が開く", 60, {"秘密を見つけ", "れば扉が開く"}},
        {"秘密を\u200B見つければ\u200B扉が\u200B開く", 60, {"秘密を", "見つければ", "扉が開く"}},
        // After a comma or a stop a marked text breaks as well.
        {"鍵を\u200B選び、扉を\u200B開ける", 60, {"鍵を選び、", "扉を開ける"}},
        // A phrase wider than the line breaks inside, by the rules.
        {"スクリーンを\u200Bタップ", 40, {"スクリー", "ンを", "タップ"}},
        // The marks never show, also where nothing wraps.
        {"秘密\u200Bの", 0, {"秘密の"}},
        {"\u200B", 50, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::wrapText(c.text, c.width, tenPerCharacter), c.lines) << c.text;
}

}  // namespace
