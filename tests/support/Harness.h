#pragma once
// Drives a scene headless in a test: load it from text or from assets, run
// frames on the fixed clock, and tap objects by path through real hit testing.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/TapArea.h"

namespace hk::test {

struct HarnessOptions {
    std::string language = "en";
    std::filesystem::path assets;  // empty: the game's own assets
    engine::PlatformId platform = engine::PlatformId::Linux;
    bool persistentStore = false;  // a real file in a temporary folder
};

class Harness {
public:
    explicit Harness(HarnessOptions o = {});
    ~Harness();

    engine::Engine& engine() { return *engine_; }
    engine::Store& store() { return engine_->store(); }

    // Loads scene text (fails the test on any scene problem) and runs one frame.
    void load(const std::string& yaml);
    void loadAsset(const std::string& sceneName);
    engine::Object& obj(const std::string& path);
    bool active(const std::string& path) { return obj(path).activeInScene(); }

    void frame() { engine_->frame(); }
    void run(double seconds) { engine_->runFor(seconds); }
    // Press and release at the centre of the object's tap area.
    void tap(const std::string& path);
    void press(const std::string& path);
    void release();

    // Ends the process state and starts again over the same store.
    void restart(const std::string& yaml);

    std::filesystem::path storeFile() const { return storeFile_; }
    std::vector<std::string> soundsSince(size_t mark) const;

    engine::LogCapture log;

private:
    std::filesystem::path dir_;
    std::filesystem::path storeFile_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Vec2 lastPress_{};
};

std::filesystem::path tempDir(const std::string& name);

}  // namespace hk::test
