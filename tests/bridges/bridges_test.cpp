// The platform bridges and tools: the native operations that do nothing
// here, the keyed-hash test component, and the editor-only field attribute.

#include <gtest/gtest.h>

#include "bridges/PlatformBridge.h"
#include "engine/ClassInfo.h"
#include "engine/Sha256.h"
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

// Known digests (FIPS 180-4's "abc", padding into one and two blocks, a
// whole block, and HMAC with a short and a long key), then the component's
// line with the key from the settings, and none without a key.
TEST(KeyedHashTest, LogsTheKeyedHashOfItsWordWithTheKeyFromTheSettings) {
    struct Case {
        std::string data;
        const char* digest;
    };
    const Case cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::hex(engine::sha256(c.data)), c.digest) << c.data.size();
    EXPECT_EQ(engine::hex(engine::hmacSha256(std::string(100, 'x'), "test")),
              "1249768e37c785cc5cc85e712379b9e58de194e82a82373f4dc2b83ad71fc84d");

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
