// HOLLOWKEY: starts the game in its window, or headless for play scripts.

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>
#include <unistd.h>

#include "app/GameSetup.h"
#include "app/WindowSetup.h"
#include "app/HeadlessHost.h"
#include "app/Options.h"
#include "app/Usage.h"
#include "app/PlayScript.h"
#include "app/RoomStart.h"
#include "app/WindowHost.h"
#include "engine/Log.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlContext.h"

namespace {

// A script whose first line loads the start scene loads it itself.
bool scriptLoadsStart(const std::optional<hk::PlayScript>& script) {
    // The tests run left to right, so lines()[0] is read only once a script exists and has a line;
    // no script, or an empty one, gives false and the host loads the scene.
    return script && !script->lines().empty() && script->lines()[0].command == "scene";
}

// The count is folded to 0 or 1 because an exit status keeps only its low eight bits: 256 failures
// returned as they are would read as success.
int runScript(hk::PlayScript& script, hk::ScriptHost& host) {
    int failures = script.run(host, std::cerr);
    if (failures) std::cerr << "hollowkey: " << failures << " expectation(s) failed\n";
    return failures ? 1 : 0;
}

// The first scene, with --set and --frame around it.
template <class Host>
bool startGame(const hk::Options& o, engine::Engine& e, Host& host, bool loadScene) {
    // The options go in before the host starts, so they are already set when the first scene
    // loads. The check after it needs a loaded scene, so it is skipped when the script is to load
    // one itself.
    hk::RoomStart::apply(o, e);
    if (!host.start(loadScene)) return false;
    std::string error;
    if (loadScene && !hk::RoomStart::shown(o, e, error)) {
        std::cerr << "hollowkey: " << error << "\n";
        return false;
    }
    return true;
}

int headless(const hk::Options& o, const hk::GamePaths& paths, engine::Config config,
             std::optional<hk::PlayScript>& script) {
    // Read here because the next line moves the configuration away.
    engine::Vec2 size = hk::configuredPictureSize(config);
    auto engine = hk::makeEngine(o, paths, std::move(config), nullptr);
    hk::HeadlessHost host(*engine, o.scene, size);
    if (!startGame(o, *engine, host, !scriptLoadsStart(script))) return 1;
    if (script) return runScript(*script, host);
    // Without a script, play on headless until the game quits, at the
    // frame rate, sleeping between frames.
    auto next = std::chrono::steady_clock::now();
    while (!engine->platform().quitRequested) {
        engine->frame();
        // The deadline advances by a fixed step, not from the present time, so lateness does not
        // add up. If the first frame takes 20 ms, its deadline of 16.7 ms has passed and the sleep
        // returns at once; the second still aims at 33.3 ms.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return 0;
}

int windowed(const hk::Options& o, const hk::GamePaths& paths, engine::Config config,
             std::optional<hk::PlayScript>& script) {
    std::ofstream record;
    if (!o.record.empty()) {
        // Opened ahead of SDL, so a path that cannot be written ends the program before a window
        // appears. The stream is declared outside the try block and so outlives the host that
        // writes to it.
        record.open(o.record);
        if (!record) {
            std::cerr << "hollowkey: record file " << o.record.string() << ": " << std::strerror(errno) << "\n";
            return 2;
        }
    }
    // The desktop matches the window to the game's desktop entry (and its
    // icon) by the window's class, which is the entry's name; a class the
    // user set stays.
    setenv("SDL_VIDEO_X11_WMCLASS", HK_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", HK_APP_ID, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "HOLLOWKEY");
    try {
        // Declared first in the block, so it is destroyed last, after the engine and the audio, on
        // early returns and exceptions too.
        engine::sdl::SdlContext sdl(true);
        auto audio = engine::sdl::MixerAudio::open(paths.assets / "sounds", config.number("sound.volume", 1),
                                                   config.flag("sound.muted", false));
        if (!audio) engine::Log::info("Playing without sound.");
        engine::Vec2 size = hk::configuredPictureSize(config);
        size_t budget = hk::textureBudget(config);
        // Takes over both the configuration and the audio, so every setting needed here is read
        // above. The audio may be null, and the game then runs silent.
        auto engine = hk::makeEngine(o, paths, std::move(config), std::move(audio));
        int status = 0;
        {
            // The host refers to the engine, so the inner block ends it before the engine is reset
            // below.
            hk::WindowHost host(*engine, o.scene, size, budget);
            if (o.debug) host.enableDebug();
            if (!startGame(o, *engine, host, !scriptLoadsStart(script))) return 1;
            if (script) {
                // Kept rather than returned, so that a script's run also passes through the
                // ordered shutdown below.
                status = runScript(*script, host);
            } else {
                if (record.is_open()) host.record(record);
                host.run();
            }
        }
        engine.reset();  // the store closes, every save done, before SDL goes
        return status;
    } catch (const std::exception& e) {
        std::cerr << "hollowkey: " << e.what() << " (--headless runs without a window)\n";
        return 1;
    }
}

// The room checker is a program of its own beside this one (checker/main.cpp).
int checkRoom(char** argv) {
    std::error_code ec;
    // The link names the running executable itself, so the checker is found beside it even when
    // the game was started through PATH or a symbolic link.
    std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "hollowkey-check";
    // On success execv replaces this process and does not return, so the lines below run only on
    // failure. The checker gets the whole command line unchanged.
    if (!ec) ::execv(tool.c_str(), argv);
    std::cerr << "hollowkey: cannot run the room checker " << tool.string() << ": " << std::strerror(errno) << "\n";
    return 2;
}

}  // namespace

// Exit status 2 means a bad command line, an unusable script or record file, or a checker that did
// not run; 1 means a failed start or failed script expectations.
int main(int argc, char** argv) {
    hk::millisecondsSinceStart();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = hk::parseOptions(args, error);
    if (!options) {
        std::cerr << "hollowkey: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << hk::usageText();
        return 0;
    }
    if (options->checkRoom) return checkRoom(argv);
    if (options->version) {
        std::cout << "hollowkey " << HK_VERSION << "\n";
        return 0;
    }
    std::optional<hk::PlayScript> script;
    if (!options->script.empty()) {
        script = hk::PlayScript::load(options->script, error);
        if (!script) {
            std::cerr << "hollowkey: " << error << "\n";
            return 2;
        }
        if (!script->options().empty()) {
            // Copied first, because the next statement replaces the options, leaving them empty on
            // failure, and the message still needs the name.
            std::string file = options->script.string();
            options = hk::parseWithScriptOptions(script->options(), args, error);
            if (!options) {
                std::cerr << "hollowkey: " << file << ": " << error << "\n";
                return 2;
            }
        }
    }
    // A script that begins in a scene starts (and restarts) there.
    if (script && !options->sceneGiven && !script->lines().empty() && script->lines()[0].command == "scene")
        options->scene = script->lines()[0].words[0];
    auto paths = hk::resolvePaths(*options, hk::executableDir(argv[0]), error);
    if (!paths) {
        std::cerr << "hollowkey: " << error << "\n";
        return 1;
    }
    hk::startLog(*paths, options->verbose);
    engine::Config config = hk::loadConfig(*paths);
    return options->headless ? headless(*options, *paths, std::move(config), script)
                             : windowed(*options, *paths, std::move(config), script);
}
