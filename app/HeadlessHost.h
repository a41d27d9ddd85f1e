#pragma once
// Runs the game without a window: frames on the fixed clock, for play
// scripts and for the demo. Screenshots are drawn off screen at the
// configured picture size (900 x 1600 when none is set).

#include <memory>
#include <string>

#include "app/Controls.h"
#include "app/HeadlessPicture.h"
#include "app/PlayScript.h"
#include "engine/Engine.h"

namespace hk {

class HeadlessHost : public ScriptHost {
public:
    HeadlessHost(engine::Engine& e, std::string startScene, engine::Vec2 pictureSize = {});
    ~HeadlessHost() override;
    engine::Engine& engine() override { return engine_; }
    Controls& controls() override { return controls_; }
    void frame() override { engine_.frame(); }
    // A new process: everything gone, the first scene loaded again.
    void restart() override;
    bool screenshot(const std::filesystem::path& file, std::string& error) override;
    // Loads the first scene, unless a script that begins with it will.
    bool start(bool loadScene = true);

private:
    engine::Engine& engine_;
    std::string start_;
    engine::Vec2 size_;
    Controls controls_;
    std::unique_ptr<HeadlessPicture> picture_;
};

}  // namespace hk
