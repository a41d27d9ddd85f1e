#pragma once
// Everything a run of the game needs before its first frame: where the
// assets, store, log and configuration are, and the engine made from them.

#include <filesystem>
#include <memory>

#include "app/Options.h"
#include "engine/Audio.h"
#include "engine/Engine.h"

namespace hk {

struct GamePaths {
    std::filesystem::path assets;
    std::filesystem::path store;
    std::filesystem::path log;
    std::filesystem::path shippedConfig;
    std::filesystem::path userConfig;
};

GamePaths resolvePaths(const Options& o);

// Starts the log (stderr and the file beside the save) and makes the engine.
std::unique_ptr<engine::Engine> makeEngine(const Options& o, const GamePaths& paths,
                                           std::unique_ptr<engine::Audio> audio);

}  // namespace hk
