// The save rows as the web build hands them to the page and takes them back:
// texts with control bytes, quotes and non-ASCII text come back byte for
// byte, integers at the edges of 32 bits too; what is not a row the store
// writes is left out, and text that is not an object of rows writes nothing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Store.h"
#include "web/SaveRecords.h"

namespace {

using hk::web::SaveRecords;

const std::string kAwkward = std::string("tab\t nul") + '\0' + "esc\x1b del\x7f \"quote\" back\\slash </script> 日本語 🗝";

TEST(SaveRecords, ACommitComesBackByteForByteThroughItsJson) {
    engine::Store::Commit c;
    c.erased = true;
    c.values = {{"Items", kAwkward}, {"isvGem", 0}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"鍵\n", std::string()}};
    std::string json = SaveRecords::encode(c);
    EXPECT_EQ(json.find('\x1b'), std::string::npos) << "control bytes are escaped: " << json;
    EXPECT_NE(json.find("\\u001b"), std::string::npos) << json;

    // The page keeps `values` as it is and hands it back as one object.
    auto parsed = nlohmann::json::parse(json);
    EXPECT_TRUE(parsed["erase"].get<bool>());
    engine::Store s({});
    int skipped = -1;
    std::string error;
    ASSERT_TRUE(SaveRecords::restore(parsed["values"].dump(), s, skipped, error)) << error;
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(s.getText("Items"), kAwkward);
    EXPECT_EQ(s.getInt("isvGem", -1), 0);
    EXPECT_EQ(s.getInt("min"), INT32_MIN);
    EXPECT_EQ(s.getInt("max"), INT32_MAX);
    EXPECT_TRUE(s.hasKey("鍵\n"));
}

TEST(SaveRecords, BytesThatAreNotUtf8AreReplacedNotThrown) {
    engine::Store::Commit c;
    c.values = {{"t", std::string("a\xff") + "b"}};
    std::string json;
    ASSERT_NO_THROW(json = SaveRecords::encode(c));
    EXPECT_EQ(nlohmann::json::parse(json)["values"]["t"], "a\xEF\xBF\xBD" "b");
}

TEST(SaveRecords, RestoreLeavesOutWhatTheStoreNeverWritesAndRefusesWhatIsNoObject) {
    struct Case {
        const char* json;
        bool ok;
        int skipped;
    };
    const Case cases[] = {
        {R"({"a": 1, "b": "x", "f": 1.5, "big": 2147483648, "neg": -2147483649, "huge": 18446744073709551615,
             "list": [1], "null": null, "yes": true})",
         true, 7},
        {R"({})", true, 0},
        {R"([["a", 1]])", false, 0},
        {R"("a")", false, 0},
        {R"({"a": 1)", false, 0},
        {"", false, 0},
    };
    for (auto& c : cases) {
        engine::Store s({});
        s.setInt("kept", 7);
        int skipped = -1;
        std::string error;
        EXPECT_EQ(SaveRecords::restore(c.json, s, skipped, error), c.ok) << c.json;
        EXPECT_EQ(s.getInt("kept"), 7) << "restoring writes over no other key";
        if (c.ok) {
            EXPECT_EQ(skipped, c.skipped) << c.json;
        } else {
            EXPECT_FALSE(error.empty()) << c.json;
            EXPECT_FALSE(s.hasKey("a")) << c.json;
        }
    }
    engine::Store s({});
    int skipped = 0;
    std::string error;
    ASSERT_TRUE(SaveRecords::restore(cases[0].json, s, skipped, error));
    EXPECT_EQ(s.getInt("a"), 1);
    EXPECT_EQ(s.getText("b"), "x");
    EXPECT_FALSE(s.hasKey("f"));
    EXPECT_FALSE(s.hasKey("big"));
}

}  // namespace
