/*
 * Turns presses, taps, pauses and back into log lines that a test can look for, and builds the
 * engine whose scenes use them.
 */
#include "tests/engine/render_fixture.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "state/Settings.h"

namespace hk::test {

namespace {
void log(const std::string& text) { engine::Log::info(text); }
}  // namespace

void TapLogger::onPress() { log("pressed " + object().name()); }
void TapLogger::onRelease() { log("released " + object().name()); }
void TapLogger::onTap() {
    log("tapped " + object().name());
    std::string key = "tapped_" + object().name();
    // The first tap on Door stores 1 under "tapped_Door", the second 2; the contains check covers
    // the key's absence before the first.
    Settings::data.set(key, Settings::data.contains(key) ? Settings::data.at(key) + 1 : 1);
    Settings::Save();
}
void TapLogger::applicationPaused(bool paused) { log(paused ? "paused 1" : "paused 0"); }
void TapLogger::update(float) {
    if (engine().backReleasedThisFrame() && object().name() == "Door") log("back");
}
HK_COMPONENT(TapLogger);

std::unique_ptr<engine::Engine> screenEngine(const std::filesystem::path& storeFile, const std::string& language) {
    engine::Log::setStderr(false);
    engine::EngineOptions eo;
    eo.assets = screenAssets();
    eo.storeFile = storeFile;
    eo.language = language;
    auto e = std::make_unique<engine::Engine>(std::move(eo));
    // Statics outlive an engine, so they are reset for each new one, before the caller loads a
    // scene.
    engine::ComponentClass::resetAllStatics();
    return e;
}

}  // namespace hk::test
