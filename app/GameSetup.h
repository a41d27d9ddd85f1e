#pragma once
// Everything a run of the game needs before its first frame: where the
// assets, store, log and configuration are, and the engine made from them.
// (The window's own settings: app/WindowSetup.h.)

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    std::filesystem::path sceneCache;  // parsed scene files between runs; empty: none
};

// The folder that holds the game's data ("assets/" and "config/"), found
// from the executable's own folder, so that an installed or relocated tree
// works: "../share/hollowkey" beside "bin/" when installed, or the link
// "hollowkey-source" that a build tree keeps to its source tree. Empty when
// neither is there; `tried` then lists where it looked.
std::filesystem::path findDataDir(const std::filesystem::path& exeDir, std::vector<std::filesystem::path>& tried);

// The executable's folder (/proc/self/exe, else argv[0]; the program's
// script under Node).
std::filesystem::path executableDir(const char* argv0);

// HOLLOWKEY_ASSETS, when set, names the assets folder instead. On data that
// cannot be found, returns nothing and says where it looked in `error`.
std::optional<GamePaths> resolvePaths(const Options& o, const std::filesystem::path& exeDir, std::string& error);

// The log's folder: $XDG_STATE_HOME/hollowkey, else ~/.local/state/hollowkey.
std::filesystem::path defaultStateDir();

// Starts the log: every line into the file in the state folder; on stderr,
// the player's terminal, only warnings and errors unless `verbose`.
void startLog(const GamePaths& paths, bool verbose = false);

// Reads the configuration (the shipped file, then the user's).
engine::Config loadConfig(const GamePaths& paths);

// The language of texts and pictures: the command line's, else the user's
// configured "language", else the system's.
std::string chooseLanguage(const Options& o, const engine::Config& config);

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
