// Scene loads as the player meets them: the room "main" loaded and its
// first frame run, again and again in one process (as the game goes from
// the title to the room and back), beside the anchor of parsing the same
// scene files from their text alone.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Data.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace {

const std::filesystem::path kAssets = HK_SOURCE_DIR "/assets";

std::unique_ptr<engine::Engine> benchEngine() {
    engine::Log::setStderr(false);
    engine::EngineOptions o;
    o.assets = kAssets;
    return std::make_unique<engine::Engine>(std::move(o));
}

// A scene loaded and its first frame run.
[[gnu::noinline]] bool loadAndRun(engine::Engine& e, const std::string& name) {
    bool ok = e.loadSceneNow(name);
    e.frame();
    return ok;
}

// The room loaded and its first frame run, in a process that has loaded it before.
void BM_LoadMain(benchmark::State& state) {
    auto e = benchEngine();
    e->loadSceneNow("loading");
    e->frame();
    e->loadSceneNow("main");  // parsed once, as the title has done before
    e->frame();
    for (auto _ : state)
        if (!loadAndRun(*e, "main")) state.SkipWithError("main did not load");
    size_t objects = 0;
    std::vector<const engine::Object*> stack;
    for (auto& r : e->scene().roots()) stack.push_back(r.get());
    while (!stack.empty()) {
        const engine::Object* o = stack.back();
        stack.pop_back();
        ++objects;
        for (auto& c : o->children()) stack.push_back(c.get());
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_LoadMain)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The anchor: the room's scene files parsed from their text, nothing built.
void BM_ParseMainFiles(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> files;
    for (auto& entry : std::filesystem::recursive_directory_iterator(kAssets / "scenes")) {
        auto p = entry.path();
        if (p.extension() != ".yaml" || (p.filename() != "main.yaml" && p.parent_path().filename() != "main"))
            continue;
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        files.emplace_back(p.string(), ss.str());
    }
    for (auto _ : state)
        for (auto& [name, text] : files) benchmark::DoNotOptimize(engine::parseYaml(text, name));
    state.counters["files"] = double(files.size());
}
BENCHMARK(BM_ParseMainFiles)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
