#pragma once
// Runs the game without a window: frames on the fixed clock, for play
// scripts and for the demo.

#include <string>

#include "app/PlayScript.h"
#include "engine/Engine.h"

namespace hk {

class HeadlessHost : public ScriptHost {
public:
    HeadlessHost(engine::Engine& e, std::string startScene) : engine_(e), start_(std::move(startScene)) {}
    engine::Engine& engine() override { return engine_; }
    void frame() override { engine_.frame(); }
    // A new process: everything gone, the first scene loaded again.
    void restart() override;
    bool screenshot(const std::filesystem::path& file, std::string& error) override;
    bool start();

private:
    engine::Engine& engine_;
    std::string start_;
};

}  // namespace hk
