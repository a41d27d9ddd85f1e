/*
 * Keeps the list of fuzz targets and one lazily made engine that they share, so state left by one
 * input is still there for the next until endWorld().
 */
#include "fuzz/FuzzTarget.h"

#include <memory>

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace hk::fuzz {

namespace {
std::unique_ptr<engine::Engine>& theWorld() {
    static std::unique_ptr<engine::Engine> w;
    return w;
}
}  // namespace

std::vector<Target>& targets() {
    // A local static exists at the first call, even when registrations in other source files run
    // during static initialisation.
    static std::vector<Target> all;
    return all;
}

Registration::Registration(std::string name, Run run, std::vector<std::filesystem::path> seeds) {
    targets().push_back({std::move(name), run, std::move(seeds)});
}

engine::Engine& world() {
    auto& w = theWorld();
    if (!w) {
        engine::Log::setStderr(false);
        engine::EngineOptions o;
        o.assets = std::filesystem::path(HK_SOURCE_DIR) / "assets";
        w = std::make_unique<engine::Engine>(std::move(o));
        engine::ComponentClass::resetAllStatics();
    }
    return *w;
}

void endWorld() {
    theWorld().reset();
    engine::ComponentClass::resetAllStatics();
}

}  // namespace hk::fuzz
