#pragma once
// Everything a run of the game needs before its first frame: where the
// assets, store, log and configuration are, and the engine made from them.
// (The window's own settings: app/WindowSetup.h.)

#include <filesystem>
#include <memory>
#include <string>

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

// Starts the log: stderr and the file beside the save.
void startLog(const GamePaths& paths);

// Reads the configuration (the shipped file, then the user's).
engine::Config loadConfig(const GamePaths& paths);

// Makes the engine. The platform is the command line's, else the configuration's "platform",
// else the real one.
std::unique_ptr<engine::Engine> makeEngine(const Options& o, const GamePaths& paths, engine::Config config,
                                           std::unique_ptr<engine::Audio> audio);

// Loads the scene `name` as the game's start. The loading scene brings the
// objects kept for the whole process itself (it includes process.yaml); any
// other scene gets them first, from that same file, so that a direct start
// runs with the same settings, scene loader, advertising and share objects.
// false: the scene did not load (every problem logged).
bool startScene(engine::Engine& e, const std::string& name);

}  // namespace hk
