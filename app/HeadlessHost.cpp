/*
 * Drives an engine frame by frame with no window: start() loads the named scene and runs one
 * frame, and restart() resets the engine and goes through start() again. The painter is made at
 * the first screenshot and kept across restarts.
 */
#include "app/HeadlessHost.h"

#include <stdexcept>

#include "app/GameSetup.h"
#include "app/WindowSetup.h"
#include "engine/Log.h"

namespace hk {

HeadlessHost::HeadlessHost(engine::Engine& e, std::string startScene, engine::Vec2 pictureSize)
    : engine_(e), start_(std::move(startScene)), size_(pictureSize), controls_(e) {
    // The default size lands here too; the engine and the painter must share one size.
    if (size_.x < 1 || size_.y < 1) size_ = {engine::kDesignWidth, engine::kDesignHeight};
    engine_.platform().screenSize = size_;
}

HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::start(bool loadScene) {
    if (!loadScene) return true;
    if (!startScene(engine_, start_)) return false;
    engine_.frame();
    return true;
}

void HeadlessHost::restart() {
    engine::Log::info("-- restart --");
    engine_.restart();
    start();
}

bool HeadlessHost::screenshot(const std::filesystem::path& file, std::string& error) {
    try {
        if (!picture_) picture_ = std::make_unique<HeadlessPicture>(engine_, size_, textureBudget(engine_.config()));
    } catch (const std::exception& e) {
        // picture_ stays empty after a throw, so the next screenshot tries again.
        error = e.what();
        return false;
    }
    return picture_->screenshot(file, error);
}

}  // namespace hk
