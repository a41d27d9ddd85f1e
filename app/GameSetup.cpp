#include "app/GameSetup.h"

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

std::unique_ptr<engine::Engine> makeEngine(const Options& o, const GamePaths& paths,
                                           std::unique_ptr<engine::Audio> audio) {
    engine::Log::setStderr(true);
    engine::Log::setFile(paths.log);
    engine::EngineOptions eo;
    eo.assets = paths.assets;
    eo.storeFile = paths.store;
    eo.language = o.language.empty() ? engine::systemLanguage() : o.language;
    eo.platform = o.platform;
    eo.audio = std::move(audio);
    eo.config.load(paths.shippedConfig, paths.userConfig);
    return std::make_unique<engine::Engine>(std::move(eo));
}

}  // namespace hk
