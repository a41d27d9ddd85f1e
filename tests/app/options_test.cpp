// The command line as the game reads it: a later value wins and --set adds,
// every mistake is one line naming it, and a play script's "#!" options
// count under the command line's.

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(Options, ALaterValueWinsSetAddsAndEachMistakeIsNamed) {
    std::string error;
    auto o = hk::parseOptions({"--lang", "ja", "--set", "a=1", "--lang=en", "--set", "b=-2", "-h", "--verbose"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->language, "en");
    EXPECT_EQ(o->sets, (std::vector<std::pair<std::string, int32_t>>{{"a", 1}, {"b", -2}}));
    EXPECT_TRUE(o->help);
    EXPECT_TRUE(o->verbose);
    EXPECT_EQ(o->scene, "main");  // flags to set start the room

    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus' (see --help)"},
        {{"title"}, "unexpected argument 'title' (see --help)"},
        {{"--lang"}, "option --lang needs a value (ja|en) (see --help)"},
        {{"--lang", "fr"}, "--lang takes ja or en, not 'fr'"},
        {{"--headless", "--record", "x.play"}, "--record writes what a player does in the window"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(hk::parseOptions(c.args, error)) << c.args[0];
        EXPECT_EQ(error.substr(0, std::string(c.says).size()), c.says) << c.args[0];
    }
}

TEST(Options, AScriptsOptionsLineCountsUnderTheCommandLine) {
    std::string error;
    auto o = hk::parseWithScriptOptions({"--ads", "fail", "--lang", "ja", "--set", "isFire=1"},
                                        {"--headless", "--lang", "en", "--set", "isFire=0"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->ads, "fail");      // the script's, where the command line is silent
    EXPECT_EQ(o->language, "en");   // the command line's, where both give one
    EXPECT_EQ(o->sets.back(), (std::pair<std::string, int32_t>{"isFire", 0}));  // applied last
    EXPECT_TRUE(o->headless);

    for (const char* word : {"--script", "--record=x.play", "--check-room"}) {
        EXPECT_FALSE(hk::parseWithScriptOptions({word}, {}, error)) << word;
        EXPECT_NE(error.find("options line (#!) cannot give"), std::string::npos) << error;
    }
    EXPECT_FALSE(hk::parseWithScriptOptions({"--ads", "never"}, {}, error));
    EXPECT_NE(error.find("with the script's options line (#! ...): --ads takes"), std::string::npos) << error;
}

}  // namespace
