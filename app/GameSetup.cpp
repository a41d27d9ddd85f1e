#include "app/GameSetup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ads/HouseAds.h"
#include "engine/Log.h"
#include "engine/Store.h"

namespace hk {

GamePaths resolvePaths(const Options& o) {
    GamePaths p;
    const char* assets = std::getenv("HOLLOWKEY_ASSETS");
    std::filesystem::path root = HK_SOURCE_DIR;
    p.assets = assets && *assets ? std::filesystem::path(assets) : root / "assets";
    p.store = o.store.empty() ? engine::defaultDataDir() / "save.db" : o.store;
    p.log = p.store.parent_path() / "hollowkey.log";
    p.shippedConfig = root / "config" / "hollowkey.yaml";
    p.userConfig = o.config.empty() ? engine::defaultUserConfig() : o.config;
    return p;
}

void startLog(const GamePaths& paths) {
    engine::Log::setStderr(true);
    engine::Log::setFile(paths.log);
}

engine::Config loadConfig(const GamePaths& paths) {
    engine::Config c;
    c.load(paths.shippedConfig, paths.userConfig);
    return c;
}

namespace {

// "host:port" or "[v6 address]:port"; anything else is logged and no probe.
void splitHostPort(const std::string& text, std::string& host, std::string& port) {
    if (text.empty()) return;
    size_t colon = text.rfind(':');
    std::string h = colon == std::string::npos ? "" : text.substr(0, colon);
    std::string p = colon == std::string::npos ? "" : text.substr(colon + 1);
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    if (h.empty() || p.empty() || p.find_first_not_of("0123456789") != std::string::npos) {
        engine::Log::error("Configuration: network.probe '" + text + "' is not host:port; no probe is made.");
        return;
    }
    host = h;
    port = p;
}

}  // namespace

std::unique_ptr<engine::Engine> makeEngine(const Options& o, const GamePaths& paths, engine::Config config,
                                           std::unique_ptr<engine::Audio> audio) {
    engine::EngineOptions eo;
    eo.assets = paths.assets;
    eo.storeFile = paths.store;
    eo.language = o.language.empty() ? engine::systemLanguage() : o.language;
    eo.platform = o.platform;
    if (!o.platformGiven && config.has("platform") &&
        !engine::parsePlatform(config.text("platform"), eo.platform))
        engine::Log::error("Configuration: platform '" + config.text("platform") +
                           "' is none of android, ios, linux, windows-editor; using " +
                           engine::platformName(eo.platform) + ".");
    eo.audio = std::move(audio);
    if (!o.ads.empty()) config.set("ads.force", o.ads);
    AdForce force = AdForce::None;
    parseAdForce(config.text("ads.force"), force);  // a bad value is the ad service's to report
    engine::Reachability::Options net;
    splitHostPort(config.text("network.probe"), net.host, net.port);
    net.timeoutSeconds = std::clamp(config.number("network.probe_timeout", 1.5f), 0.1f, 10.0f);
    net.recheckSeconds = std::max(config.number("network.recheck_seconds", 30), 1.0f);
    eo.config = std::move(config);
    auto e = std::make_unique<engine::Engine>(std::move(eo));
    // A forced ad outcome fixes the internet too: none when offline, there
    // for the others; otherwise it is checked.
    if (force == AdForce::Offline)
        e->platform().internetReachable = false;
    else if (force == AdForce::None)
        e->checkReachability(net);
    return e;
}

bool startScene(engine::Engine& e, const std::string& name) {
    if (name != "loading") {
        if (!e.loadSceneNow("process")) return false;
        // Some keep themselves when they start, before the first frame.
        e.startPending();
    }
    return e.loadSceneNow(name);
}

}  // namespace hk
