// The platform bridges and tools: the native operations that do nothing
// here, the keyed-hash test component, and the editor-only field attribute.

#include <gtest/gtest.h>

#include "bridges/PlatformBridge.h"
#include "engine/ClassInfo.h"
#include "engine/Hmac.h"
#include "frames/FrameMover.h"
#include "tests/support/Harness.h"

namespace {

TEST(PlatformBridge, EveryNativeOperationDoesNothingHere) {
    hk::PlatformBridge::SignIn();
    hk::PlatformBridge::ShowLeaderboard();
    hk::PlatformBridge::ReportScore(1200, "clear");
    hk::PlatformBridge::CallAd();
    EXPECT_FALSE(hk::PlatformBridge::IsSignedIn());
    EXPECT_EQ(hk::PlatformBridge::SaveImageToAlbum("shot.png"), "");
}

// The digest of a long key (longer than SHA-256's block, which HMAC hashes
// first), then the component's line with the key from the settings, and
// none without a key.
TEST(KeyedHashTest, LogsTheKeyedHashOfItsWordWithTheKeyFromTheSettings) {
    std::optional<engine::Digest256> digest;
    engine::hmacSha256(std::string(100, 'x'), "test", [&](const std::optional<engine::Digest256>& d) { digest = d; });
    ASSERT_TRUE(digest);
    EXPECT_EQ(engine::hex(*digest), "1249768e37c785cc5cc85e712379b9e58de194e82a82373f4dc2b83ad71fc84d");

    const char* scene = "objects: [{name: Check, components: {KeyedHashTest: {}}}]";
    {
        hk::test::Harness h;
        h.engine().config().set("debug.hash_key", "k3y-from-config");
        h.load(scene);
        EXPECT_TRUE(h.log.contains("HMAC-SHA256(test) = 04cb1a540cd941468001817ad64e31675a84727d615a3614240bbc4236398035"));
        EXPECT_FALSE(h.log.contains("k3y-from-config"));
    }
    hk::test::Harness h;
    h.load(scene);
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Warning, "no key set (debug.hash_key)"));
    EXPECT_FALSE(h.log.contains("HMAC-SHA256"));
}

// A field the scene editor hides is still read from scene data.
TEST(EditorAttribute, AFieldHiddenInTheEditorLoadsAsAnyOther) {
    const engine::ComponentClass& mover = engine::ComponentClass::of<hk::FrameMover>();
    EXPECT_TRUE(mover.field("parent")->hiddenInEditor);
    EXPECT_FALSE(mover.field("nextFrame")->hiddenInEditor);
    hk::test::Harness h;
    h.load(R"(
objects:
  - name: Room
    children:
      - {name: A}
      - {name: B, active: false}
      - {name: go, components: {TapArea: {}, FrameMover: {parent: ../A, nextFrame: ../B}}}
)");
    EXPECT_EQ(h.obj("/Room/go").get<hk::FrameMover>()->parent.get(), &h.obj("/Room/A"));
}

}  // namespace
