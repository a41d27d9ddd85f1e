#include "app/HeadlessHost.h"

#include "engine/Log.h"

namespace hk {

bool HeadlessHost::start() {
    if (!engine_.loadSceneNow(start_)) return false;
    engine_.frame();
    return true;
}

void HeadlessHost::restart() {
    engine::Log::info("-- restart --");
    engine_.restart();
    start();
}

bool HeadlessHost::screenshot(const std::filesystem::path&, std::string& error) {
    error = "this build draws no pictures headless yet";
    return false;
}

}  // namespace hk
