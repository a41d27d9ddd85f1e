/*
 * Runs one engine for one test: the constructor turns the options into engine options, loading
 * brings in a scene and runs one frame, and presses go to a point worked out from an object's tap
 * area. Component statics are reset after the engine is made and again after it is destroyed, so
 * that no test sees another's. The store folder is removed only once the engine is gone.
 */
#include "tests/support/Harness.h"

#include <atomic>
#include <unistd.h>

namespace hk::test {

// The process id keeps parallel runs apart, the counter the calls within one run: the third call
// in process 812, for "store", gives hk-test-812-2-store. The caller removes the folder.
std::filesystem::path tempDir(const std::string& name) {
    static std::atomic<int> n{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("hk-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

Harness::Harness(HarnessOptions o) {
    engine::Log::setStderr(false);
    engine::EngineOptions eo;
    eo.assets = o.assets.empty() ? std::filesystem::path(HK_TEST_ASSETS) : o.assets;
    eo.language = o.language;
    eo.platform = o.platform;
    if (o.persistentStore) {
        dir_ = tempDir("store");
        storeFile_ = dir_ / "save.db";
        eo.storeFile = storeFile_;
    }
    engine_ = std::make_unique<engine::Engine>(std::move(eo));
    engine::ComponentClass::resetAllStatics();
}

Harness::~Harness() {
    engine_.reset();
    engine::ComponentClass::resetAllStatics();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

void Harness::load(const std::string& yaml) {
    engine::LogCapture problems;
    bool ok = engine_->loadSceneText(yaml, "test");
    // A failure returns from here before the frame runs, but the calling test goes on.
    ASSERT_TRUE(ok) << ::testing::PrintToString(problems.texts());
    engine_->frame();
}

void Harness::loadAsset(const std::string& sceneName) {
    engine::LogCapture problems;
    bool ok = engine_->loadSceneNow(sceneName);
    ASSERT_TRUE(ok) << ::testing::PrintToString(problems.texts());
    engine_->frame();
}

engine::Object& Harness::obj(const std::string& path) {
    engine::Object* o = engine_->scene().findPath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

void Harness::press(const std::string& path) {
    engine::Object& o = obj(path);
    auto* area = o.get<engine::TapArea>();
    if (!area) throw std::runtime_error(path + " has no TapArea");
    engine::Rect r = area->worldRect();
    lastPress_ = {r.x + r.w / 2, r.y + r.h / 2};
    engine_->press(lastPress_);
}

// Uses the point of the last press, even if the object has moved since.
void Harness::release() { engine_->release(lastPress_); }

void Harness::tap(const std::string& path) {
    press(path);
    release();
}

void Harness::restart(const std::string& yaml) {
    engine_->restart();
    load(yaml);
}

std::vector<std::string> Harness::soundsSince(size_t mark) const {
    auto& all = engine_->soundsPlayed();
    // With mark 3 and five sounds played, the last two come back; a mark past the end gives none.
    return std::vector<std::string>(all.begin() + std::min(mark, all.size()), all.end());
}

}  // namespace hk::test
