/*
 * Gathers the paths a run needs and builds the engine from them. The executable's folder leads to
 * the data folder, resolvePaths joins that with environment variables and command-line options
 * into a GamePaths, and startLog, loadConfig and makeEngine work from it. makeEngine takes the
 * configuration by value and lays the command line's choices over it before the engine gets it.
 * startScene comes last, since it loads into the finished engine.
 */
#include "app/GameSetup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ads/HouseAds.h"
#include "engine/Log.h"
#include "engine/SceneCache.h"
#include "engine/Store.h"

#ifndef HK_DATA_FROM_BIN
#define HK_DATA_FROM_BIN "../share/hollowkey"
#endif

namespace hk {

namespace {

bool holdsAssets(const std::filesystem::path& dir) {
    // With the error_code form a missing or unreadable folder gives false instead of an exception,
    // so the search goes on to the next candidate.
    std::error_code ec;
    return std::filesystem::is_directory(dir / "assets" / "scenes", ec);
}

}  // namespace

std::filesystem::path findDataDir(const std::filesystem::path& exeDir, std::vector<std::filesystem::path>& tried) {
    // Installed: the data folder at its place relative to bin/ (the build's
    // install directories); a build tree: its link to the source tree.
    for (const std::filesystem::path& candidate : {exeDir / HK_DATA_FROM_BIN, exeDir / "hollowkey-source"}) {
        // Removes the ".." by text alone: with the default, /opt/game/bin/../share/hollowkey
        // becomes /opt/game/share/hollowkey, which also reads better in the error.
        std::filesystem::path dir = candidate.lexically_normal();
        tried.push_back(dir);
        if (holdsAssets(dir)) return dir;
    }
    return {};
}

std::filesystem::path executableDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe;
#ifndef __EMSCRIPTEN__
    // (Under Node that would be Node itself; there argv[0] is the program's script.)
    exe = std::filesystem::read_symlink("/proc/self/exe", ec);
#endif
    // An empty path means the link could not be read, or was not tried; argv[0] then takes over,
    // made absolute against the working directory.
    if (exe.empty()) exe = std::filesystem::absolute(argv0 ? argv0 : "", ec);
    return exe.parent_path();
}

std::filesystem::path defaultStateDir() {
    // Set but empty counts as not set, here and for HOME.
    if (const char* x = std::getenv("XDG_STATE_HOME"); x && *x) return std::filesystem::path(x) / "hollowkey";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local" / "state" / "hollowkey";
    return std::filesystem::current_path() / "hollowkey-state";
}

std::optional<GamePaths> resolvePaths(const Options& o, const std::filesystem::path& exeDir, std::string& error) {
    GamePaths p;
    std::vector<std::filesystem::path> tried;
    // Searched even when HOLLOWKEY_ASSETS is set, because the shipped configuration still comes
    // from the data folder. If only the variable is there, the run goes on with shippedConfig left
    // empty.
    std::filesystem::path data = findDataDir(exeDir, tried);
    const char* assets = std::getenv("HOLLOWKEY_ASSETS");
    if (assets && *assets) {
        p.assets = std::filesystem::absolute(assets);
    } else if (!data.empty()) {
        p.assets = data / "assets";
    } else {
        error = "the game's data folder was not found; looked in";
        for (auto& t : tried) error += " " + t.string();
        error += " (HOLLOWKEY_ASSETS names an assets folder instead)";
        return std::nullopt;
    }
    if (!data.empty()) p.shippedConfig = data / "config" / "hollowkey.yaml";
    p.store = o.store.empty() ? engine::defaultDataDir() / "save.db" : o.store;
    p.log = defaultStateDir() / "hollowkey.log";
    p.userConfig = o.config.empty() ? engine::defaultUserConfig() : o.config;
    p.sceneCache = engine::defaultSceneCacheDir();
    return p;
}

void startLog(const GamePaths& paths, bool verbose) {
    engine::Log::setStderr(true, verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    engine::Log::setFile(paths.log);
}

engine::Config loadConfig(const GamePaths& paths) {
    engine::Config c;
    c.load(paths.shippedConfig, paths.userConfig);
    return c;
}

std::string chooseLanguage(const Options& o, const engine::Config& config) {
    if (!o.language.empty()) return o.language;
    std::string chosen = config.text("language");
    if (chosen == "ja" || chosen == "en") return chosen;
    if (!chosen.empty())
        engine::Log::error("Configuration: language '" + chosen + "' is neither ja nor en; using the system's.");
    return engine::systemLanguage();
}

namespace {

// "host:port" or "[v6 address]:port"; anything else is logged and no probe.
void splitHostPort(const std::string& text, std::string& host, std::string& port) {
    if (text.empty()) return;
    // Splits at the last colon, since a v6 address has its own: "[::1]:80" gives "[::1]" and "80",
    // and the brackets go below. Without a colon both parts stay empty and the text is refused.
    size_t colon = text.rfind(':');
    std::string h = colon == std::string::npos ? "" : text.substr(0, colon);
    std::string p = colon == std::string::npos ? "" : text.substr(colon + 1);
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    if (h.empty() || p.empty() || p.find_first_not_of("0123456789") != std::string::npos) {
        engine::Log::error("Configuration: network.probe '" + text + "' is not host:port; no probe is made.");
        return;
    }
    // Written only once both parts have passed, so on bad or empty text the caller's values stay
    // as they were.
    host = h;
    port = p;
}

}  // namespace

std::unique_ptr<engine::Engine> makeEngine(const Options& o, const GamePaths& paths, engine::Config config,
                                           std::unique_ptr<engine::Audio> audio) {
    engine::EngineOptions eo;
    eo.assets = paths.assets;
    eo.storeFile = paths.store;
    eo.sceneCache = paths.sceneCache;
    eo.language = chooseLanguage(o, config);
    eo.platform = o.platform;
    if (!o.platformGiven && config.has("platform") &&
        !engine::parsePlatform(config.text("platform"), eo.platform))
        engine::Log::error("Configuration: platform '" + config.text("platform") +
                           "' is none of android, ios, linux, windows-editor; using " +
                           engine::platformName(eo.platform) + ".");
    eo.audio = std::move(audio);
    // Put into the configuration so that the parse below and the engine see the same value,
    // whichever place it came from.
    if (!o.ads.empty()) config.set("ads.force", o.ads);
    AdForce force = AdForce::None;
    parseAdForce(config.text("ads.force"), force);  // a bad value is the ad service's to report
    engine::Reachability::Options net;
    splitHostPort(config.text("network.probe"), net.host, net.port);
    // Out-of-range settings are pulled to the nearest bound: a timeout of 30 becomes 10 seconds,
    // and 0 becomes 0.1.
    net.timeoutSeconds = std::clamp(config.number("network.probe_timeout", 1.5f), 0.1f, 10.0f);
    net.recheckSeconds = std::max(config.number("network.recheck_seconds", 30), 1.0f);
    // Moves the configuration out, so reads of it in this function have to come before this line.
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
