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
    };
    for (const Case& c : cases) EXPECT_EQ(engine::wrapText(c.text, c.width, tenPerCharacter), c.lines) << c.text;
}

}  // namespace
