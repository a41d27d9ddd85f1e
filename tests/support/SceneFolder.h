/*
 * Writes each given text to a yaml file under scenes in a fresh temporary folder, and hands out
 * harness options whose assets point there. The folder goes with the object, so keep the object
 * alive longer than a Harness made from its options.
 */
#pragma once
// A temporary assets folder holding the named scenes, for tests of scene
// changes by name (HarnessOptions.assets = folder.dir).

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "tests/support/Harness.h"

namespace hk::test {

struct SceneFolder {
    std::filesystem::path dir = tempDir("scenes");
    explicit SceneFolder(std::initializer_list<std::pair<const char*, std::string>> scenes) {
        std::filesystem::create_directories(dir / "scenes");
        for (auto& [name, text] : scenes) std::ofstream(dir / "scenes" / (std::string(name) + ".yaml")) << text;
    }
    ~SceneFolder() { std::filesystem::remove_all(dir); }
    // A copy would share the folder and remove it while the other still needs it.
    SceneFolder(const SceneFolder&) = delete;
    SceneFolder& operator=(const SceneFolder&) = delete;

    HarnessOptions options(const std::string& language = "en",
                           engine::PlatformId platform = engine::PlatformId::Linux) const {
        HarnessOptions o;
        o.assets = dir;
        o.language = language;
        o.platform = platform;
        return o;
    }
};

}  // namespace hk::test
