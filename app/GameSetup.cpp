#include "app/GameSetup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Store.h"

namespace hk {

GamePaths resolvePaths(const Options& o) {
    GamePaths p;
    const char* assets = std::getenv("HOLLOWKEY_ASSETS");
    std::filesystem::path root = HK_SOURCE_DIR;
    p.assets = assets && *assets ? std::filesystem::path(assets) : root / "assets";
    p.store = o.store.empty() ? engine::defaultDataDir() / "save.db" : o.store;
    p.log = p.store.parent_path() / "hollowkey.log";
    p.shippedConfig = root / "config" / "hollowkey.yaml";
    p.userConfig = o.config.empty() ? engine::defaultUserConfig() : o.config;
    return p;
}

void startLog(const GamePaths& paths) {
    engine::Log::setStderr(true);
    engine::Log::setFile(paths.log);
}

engine::Config loadConfig(const GamePaths& paths) {
    engine::Config c;
    c.load(paths.shippedConfig, paths.userConfig);
    return c;
}

std::unique_ptr<engine::Engine> makeEngine(const Options& o, const GamePaths& paths, engine::Config config,
                                           std::unique_ptr<engine::Audio> audio) {
    engine::EngineOptions eo;
    eo.assets = paths.assets;
    eo.storeFile = paths.store;
    eo.language = o.language.empty() ? engine::systemLanguage() : o.language;
    eo.platform = o.platform;
    if (!o.platformGiven && config.has("platform") &&
        !engine::parsePlatform(config.text("platform"), eo.platform))
        engine::Log::error("Configuration: platform '" + config.text("platform") +
                           "' is none of android, ios, linux, windows-editor; using " +
                           engine::platformName(eo.platform) + ".");
    eo.audio = std::move(audio);
    eo.config = std::move(config);
    return std::make_unique<engine::Engine>(std::move(eo));
}

engine::Vec2 configuredPictureSize(const engine::Config& config) {
    float w = config.number("window.width", 0), h = config.number("window.height", 0);
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return {};
    return {std::floor(w), std::floor(h)};
}

size_t textureBudget(const engine::Config& config) {
    constexpr float kFloor = 16, kCeiling = 4096;
    float mb = config.number("graphics.texture_budget_mb", 160);
    float used = std::clamp(mb, kFloor, kCeiling);
    if (used != mb)
        engine::Log::warning("Configuration: graphics.texture_budget_mb " + config.text("graphics.texture_budget_mb") +
                             " is " + (mb < kFloor ? "below the floor" : "above the ceiling") + " of " +
                             std::to_string(int(used)) + " MiB; using " + std::to_string(int(used)) + ".");
    return size_t(used) << 20;
}

engine::sdl::RendererChoice rendererChoice(const engine::Config& config) {
    auto choice = engine::sdl::RendererChoice::Auto;
    std::string text = config.text("graphics.renderer", "auto");
    if (!engine::sdl::parseRendererChoice(text, choice))
        engine::Log::error("Configuration: graphics.renderer '" + text +
                           "' is none of auto, accelerated, software; using auto.");
    return choice;
}

}  // namespace hk
