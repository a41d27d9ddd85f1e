#pragma once
// The command line of the game.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Platform.h"

namespace hk {

struct Options {
    std::string language;            // empty: the system's
    engine::PlatformId platform = engine::PlatformId::Linux;
    bool platformGiven = false;      // else the configuration's "platform", else the real one
    std::filesystem::path store;     // empty: the user's data folder
    std::filesystem::path config;    // empty: the user's config folder
    std::string scene = "loading";
    bool sceneGiven = false;
    bool headless = false;           // else the window
    std::filesystem::path script;    // run in the window, or headless
    std::filesystem::path record;    // window only
    bool version = false;
    bool help = false;
};

// Parses argv; on a bad option or a missing file returns nothing and puts a
// one-line reason into `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

const char* usageText();

}  // namespace hk
