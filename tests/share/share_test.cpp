// Sharing: the share sheet's texts by language and clear number, the
// per-network links with their escaping, and the one kept link object.

#include <gtest/gtest.h>

#include <functional>

#include "engine/Messages.h"
#include "share/SNSManager_.h"
#include "tests/support/Harness.h"

namespace {

using hk::SNSManager_;
using hk::test::Harness;

// The hosts are made-up test names, so the links expected below can be written out in full. Call
// it before loading a scene, so that the components find the links when they start.
void configure(Harness& h) {
    auto& c = h.engine().config();
    c.set("links.home_ja", "https://maker.test/ja/");
    c.set("links.home_en", "https://maker.test/en/");
    c.set("share.twitter_host", "twitter.test");
    c.set("share.facebook_host", "facebook.test");
    c.set("share.line_host", "line.test");
}

TEST(ShareSheet, TextsFollowTheLanguageAndTheClearNumber) {
    // With 57 the text names the number, and with -1 that phrase is left out while the rest of the
    // sentence stays. German gets the English text and the English address, as any language other
    // than Japanese is expected to.
    struct Case {
        const char* language;
        int32_t no;  // -2: the introduction from the title
        const char* text;
        const char* url;
    } cases[] = {
        {"ja", -2, "アプリ【脱出ゲーム HOLLOWKEY4】で遊びませんか？ #HOLLOWKEY @quietmoth ", "https://maker.test/ja/"},
        {"ja", 57, "アプリ【脱出ゲーム HOLLOWKEY4】\u3000謎の部屋から57番目に無事脱出しました！ #HOLLOWKEY @quietmoth ",
         "https://maker.test/ja/"},
        {"ja", -1, "アプリ【脱出ゲーム HOLLOWKEY4】\u3000謎の部屋から無事脱出しました！ #HOLLOWKEY @quietmoth ",
         "https://maker.test/ja/"},
        {"en", -2, " APP [Room Escape HOLLOWKEY4]  Enjoy play together!! #HOLLOWKEY @quietmoth ",
         "https://maker.test/en/"},
        {"en", 57, " APP [Room Escape HOLLOWKEY4]  I escaped from the locked room. No.57 #HOLLOWKEY @quietmoth ",
         "https://maker.test/en/"},
        {"de", -1, " APP [Room Escape HOLLOWKEY4]  I escaped from the locked room. #HOLLOWKEY @quietmoth ",
         "https://maker.test/en/"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.no));
        hk::test::HarnessOptions o;
        // The language is an option of the harness, so it must be set before the harness is built;
        // each case therefore gets a harness of its own.
        o.language = c.language;
        Harness h(o);
        configure(h);
        h.load("objects: [{name: SNSManager, components: {SNSManager: {}}}]");
        engine::Object& sns = h.obj("/SNSManager");
        // -2 exists only in this table. It selects the introduction message, which takes no
        // number, and is never sent to OnShareClick.
        if (c.no == -2)
            engine::send(sns, "OnIntroduceClick");
        else
            engine::send(sns, "OnShareClick", c.no);
        auto& shared = h.engine().platform().shared;
        // ASSERT stops here if the sheet didn't open exactly once, since the lines below index the
        // first entry.
        ASSERT_EQ(shared.size(), 1u);
        EXPECT_EQ(shared[0].text, c.text);
        EXPECT_EQ(shared[0].url, c.url);
    }
}

TEST(ShareLinks, EachNetworkGetsItsLinkAroundTheEscapedText) {
    // Each call is wrapped in a lambda so that it runs only once its case has a harness and a
    // loaded scene. The links differ in shape: Twitter's has separate fields for text, address and
    // account, Facebook's carries the address alone, so 57 leaves no trace in it, and Line's puts
    // text and address in one string joined by %20, although spaces inside the text become plus
    // signs.
    struct Case {
        const char* language;
        std::function<void()> call;
        const char* url;
    } cases[] = {
        {"en", [] { SNSManager_::CallTwitter(57); },
         "http://twitter.test/intent/tweet?text=+APP+%5bRoom+Escape+HOLLOWKEY3%5d++I+escaped+from+the+locked+room.+"
         "No.57+%23HOLLOWKEY&url=https%3a%2f%2fmaker.test%2fen%2f&via=quietmoth"},
        {"en", [] { SNSManager_::CallTwitterTitle(); },
         "http://twitter.test/intent/tweet?text=+APP+%5bRoom+Escape+HOLLOWKEY3%5d++Enjoy+play+together%21%21+"
         "%23HOLLOWKEY&url=https%3a%2f%2fmaker.test%2fen%2f&via=quietmoth"},
        {"en", [] { SNSManager_::CallFacebook(57); }, "http://facebook.test/sharer/sharer.php?u=https%3a%2f%2fmaker.test%2fen%2f"},
        {"ja", [] { SNSManager_::CallFacebookTitle(); },
         "http://facebook.test/sharer/sharer.php?u=https%3a%2f%2fmaker.test%2fja%2f"},
        {"ja", [] { SNSManager_::CallLineTitle(); },
         "http://line.test/R/msg/text/?%e3%82%a2%e3%83%97%e3%83%aa%e3%80%90%e8%84%b1%e5%87%ba%e3%82%b2%e3%83%bc%e3%83%a0+"
         "HOLLOWKEY3%e3%80%91%e3%81%a7%e9%81%8a%e3%81%b3%e3%81%be%e3%81%9b%e3%82%93%e3%81%8b%ef%bc%9f+%23HOLLOWKEY"
         "%20https%3a%2f%2fmaker.test%2fja%2f"},
        {"ja", [] { SNSManager_::CallLine(57); },
         "http://line.test/R/msg/text/?%e3%82%a2%e3%83%97%e3%83%aa%e3%80%90%e8%84%b1%e5%87%ba%e3%82%b2%e3%83%bc%e3%83%a0+"
         "HOLLOWKEY3%e3%80%91%e3%80%80%e8%ac%8e%e3%81%ae%e9%83%a8%e5%b1%8b%e3%81%8b%e3%82%8957%e7%95%aa%e7%9b%ae%e3%81%ab"
         "%e7%84%a1%e4%ba%8b%e8%84%b1%e5%87%ba%e3%81%97%e3%81%be%e3%81%97%e3%81%9f%ef%bc%81+%23HOLLOWKEY"
         "%20https%3a%2f%2fmaker.test%2fja%2f"},
        {"ja", [] { SNSManager_::CallTwitter(-1); },
         "http://twitter.test/intent/tweet?text=%e3%82%a2%e3%83%97%e3%83%aa%e3%80%90%e8%84%b1%e5%87%ba%e3%82%b2%e3%83%bc"
         "%e3%83%a0+HOLLOWKEY3%e3%80%91%e3%80%80%e8%ac%8e%e3%81%ae%e9%83%a8%e5%b1%8b%e3%81%8b%e3%82%89%e7%84%a1%e4%ba%8b"
         "%e8%84%b1%e5%87%ba%e3%81%97%e3%81%be%e3%81%97%e3%81%9f%ef%bc%81+%23HOLLOWKEY"
         "&url=https%3a%2f%2fmaker.test%2fja%2f&via=quietmoth"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        hk::test::HarnessOptions o;
        o.language = c.language;
        Harness h(o);
        configure(h);
        // The calls are static, but they depend on what the component sets up when it loads, such
        // as the home address in `appURL`, so the scene has to come first.
        h.load("objects: [{name: Links, components: {SNSManager_: {}}}]");
        c.call();
        // Comparing with a list of one also checks that a call opens no second address.
        EXPECT_EQ(h.engine().platform().openedURLs, std::vector<std::string>{c.url});
    }
}

TEST(ShareLinks, EscapingWorksOnBytes) {
    // A space becomes a plus sign, while letters, digits and -._~*() pass unchanged. Other bytes
    // become a percent sign and two lower-case hex digits, padded with a zero, so a tab gives %09.
    // A character outside ASCII is escaped byte by byte: é is two bytes in UTF-8 and gives %c3%a9.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a b", "a+b"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"AZaz09-._~*()", "AZaz09-._~*()"},
        {"\t\x1f\x7f", "%09%1f%7f"},
        {"é", "%c3%a9"},
    };
    // EscapeURL needs neither a harness nor a loaded scene; the result depends on the input alone.
    for (auto& c : cases) EXPECT_EQ(SNSManager_::EscapeURL(c.in), c.out) << c.in;
}

TEST(ShareLinks, TheFirstLinkObjectIsKeptAndLaterCopiesGo) {
    Harness h;
    configure(h);
    const char* scene = "objects: [{name: Links, components: {SNSManager_: {}}}, {name: Other}]";
    h.load(scene);
    // The address is kept across the second load and compared, not followed. Equality shows that
    // the first object survived, where a check by name would also accept a new copy.
    engine::Object* first = &h.obj("/Links");
    h.load(scene);
    EXPECT_EQ(SNSManager_::instance.get(), first);
    size_t links = 0;
    // Each comparison adds 0 or 1. The kept object and the copy from the second load share the
    // name Links, so a copy that failed to go would make this 2.
    for (auto& root : h.engine().scene().roots()) links += root->name() == "Links";
    EXPECT_EQ(links, 1u);
    // No language was chosen for this harness, and its default yields the English address.
    EXPECT_EQ(SNSManager_::appURL, "https://maker.test/en/");
}

}  // namespace
