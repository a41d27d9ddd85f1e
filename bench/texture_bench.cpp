// Texture eviction: the cost of each texture evicted, with few or many
// textures kept. A cost that does not grow with the number kept is an
// eviction that does not scan them all.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/Log.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/TextureCache.h"

namespace {

const std::filesystem::path kPictures = HK_SOURCE_DIR "/assets/pictures";
constexpr int kSide = 4;  // pixels: tiny textures, so the budget counts them

// Keeps `range(0)` textures, then evicts half of them (the older half) at
// each iteration's end of picture, after asking for as many new ones.
void BM_TextureEviction(benchmark::State& state) {
    engine::Log::setStderr(false);
    static engine::sdl::SdlContext sdl(false);
    static engine::sdl::Fonts fonts;
    const int kept = int(state.range(0));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    size_t each = size_t(kSide) * kSide * 4;
    engine::sdl::TextureCache cache(renderer, kPictures, fonts, each * size_t(kept));
    // Distinct textures: one picture at distinct sizes (kSide high, n wide
    // then cut to kSide: the width is only the key).
    int next = 1;
    auto ask = [&](int n) {
        for (int i = 0; i < n; ++i, ++next) cache.picture("demo/glow.png", kSide + next % 4096, kSide + next / 4096);
    };
    ask(kept);
    cache.endFrame();
    size_t evicted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        size_t before = cache.evictions();
        ask(kept / 2);
        state.ResumeTiming();
        cache.endFrame();
        evicted += cache.evictions() - before;
    }
    state.counters["per_eviction"] =
        benchmark::Counter(double(evicted), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_TextureEviction)->Arg(256)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace
