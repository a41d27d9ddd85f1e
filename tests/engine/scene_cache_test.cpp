// Parsed scene files kept on disk between runs: served only for the very
// text they were made from, whatever the file's time stamps say, and an
// entry that is damaged in any way is ignored, never trusted, never a crash.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneCache.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneFolder.h"

namespace {

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The names of the scene's objects, in tree order: what a start built.
std::string built(const std::string& scene, const std::filesystem::path& assets, const std::filesystem::path& cache) {
    engine::Log::setStderr(false);
    engine::EngineOptions o;
    o.assets = assets;
    o.sceneCache = cache;
    engine::Engine e(std::move(o));
    if (!e.loadSceneNow(scene)) return "(not loaded)";
    std::string out;
    std::vector<const engine::Object*> stack;
    for (auto it = e.scene().roots().rbegin(); it != e.scene().roots().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const engine::Object* obj = stack.back();
        stack.pop_back();
        out += obj->name() + ":" + std::to_string(obj->sourceLine) + " ";
        for (auto it = obj->children().rbegin(); it != obj->children().rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

TEST(SceneCache, ServesOnlyTheTextItWasMadeFromAndIgnoresEveryDamage) {
    hk::test::SceneFolder folder({{"room", "objects:\n  - {name: a, children: [{name: b}, {include: part.yaml}]}\n"},
                                  {"part", "objects:\n  - {name: c}\n  - {name: d, active: false}\n"}});
    auto cache = hk::test::tempDir("scene-cache");
    const std::string fresh = built("room", folder.dir, {});
    EXPECT_EQ(fresh, "a:2 b:2 c:2 d:3 ");
    EXPECT_EQ(built("room", folder.dir, cache), fresh);  // parsed, and kept
    auto part = folder.dir / "scenes" / "part.yaml";
    engine::SceneCache disk(cache);
    ASSERT_TRUE(std::filesystem::exists(disk.entryFor(part)));
    EXPECT_EQ(built("room", folder.dir, cache), fresh);  // read back

    // Served from the entry: one made for the same text with another tree
    // is what the next start builds.
    std::string text = readBytes(part);
    engine::Data other = engine::parseYaml("objects:\n  - {name: x}\n", "scenes/part.yaml");
    disk.keep(part, "scenes/part.yaml", text, other);
    EXPECT_EQ(built("room", folder.dir, cache), "a:2 b:2 x:2 ");

    // A change of one byte, same size, same time stamp: parsed again.
    auto stamp = std::filesystem::last_write_time(part);
    writeBytes(part, "objects:\n  - {name: e}\n  - {name: d, active: false}\n");
    std::filesystem::last_write_time(part, stamp);
    EXPECT_EQ(built("room", folder.dir, cache), "a:2 b:2 e:2 d:3 ");

    // Every entry cut short, and every byte of it changed, is ignored; the
    // next start parses and keeps a good one again.
    disk.keep(part, "scenes/part.yaml", readBytes(part), engine::parseYaml(readBytes(part), "scenes/part.yaml"));
    const std::string good = readBytes(disk.entryFor(part));
    const std::string parsed = "a:2 b:2 e:2 d:3 ";
    size_t rewritten = 0;
    for (size_t i = 0; i < good.size(); ++i) {
        for (const std::string& bad : {good.substr(0, i), good.substr(0, i) + char(good[i] ^ 0x5a) + good.substr(i + 1)}) {
            writeBytes(disk.entryFor(part), bad);
            ASSERT_FALSE(disk.find(part, "scenes/part.yaml", readBytes(part))) << "damaged at " << i;
        }
        if (i % 16 == 0) {  // through a whole start, now and then
            EXPECT_EQ(built("room", folder.dir, cache), parsed) << i;
            rewritten += readBytes(disk.entryFor(part)) == good;
        }
    }
    EXPECT_EQ(rewritten, (good.size() + 15) / 16);  // rewritten whole each time
    writeBytes(disk.entryFor(part), std::string(1 << 20, '\xff'));
    EXPECT_EQ(built("room", folder.dir, cache), parsed);

    // A cache that cannot be written (a file where its folder would be) only costs the parse.
    auto blocked = hk::test::tempDir("scene-cache-blocked");
    writeBytes(blocked / "scenes", "not a folder");
    EXPECT_EQ(built("room", folder.dir, blocked / "scenes"), parsed);
    std::filesystem::remove_all(blocked);
    std::filesystem::remove_all(cache);
}

}  // namespace
