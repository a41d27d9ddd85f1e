// HOLLOWKEY in a browser page. The page's script (web/page/) gives the
// command line (--lang and --platform from the device and the address),
// claims the game for this tab and reads the saves from the browser's
// storage before main runs. The store lives in memory, filled from those
// rows; every commit hands the rows it wrote back to the page, which writes
// them to the browser's storage at once, as the player's settings are. The
// window host is then stepped by the browser, once a display frame, while
// anything moves; when nothing does, the browser's loop is paused until
// input, the next frame with work by time alone, posted work or the page's
// return wakes it, and the frames rested over then run, each at its own
// game time.

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "app/WindowSetup.h"
#include "app/Options.h"
#include "app/WindowHost.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "engine/View.h"
#include "engine/sdl/SdlContext.h"
#include "web/Page.h"
#include "web/SaveRecords.h"
#include "web/WebAudio.h"

namespace {

struct Game {
    std::unique_ptr<engine::sdl::SdlContext> sdl;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<hk::WindowHost> host;
};
Game* game = nullptr;

// The browser's loop: running (each display frame), or resting until a
// timer or something else wakes it.
bool resting = false;
int restTimer = 0;
int restsTaken = 0;  // for tests and tools

// The packed site's files and the save folder, which the page fills before
// main runs. The store is in memory (no file): the page keeps its rows.
hk::GamePaths webPaths() {
    hk::GamePaths p;
    p.assets = "/assets";
    p.shippedConfig = "/config/hollowkey.yaml";
    p.userConfig = "/save/config.yaml";
    return p;
}

// Where an earlier version of the page kept the store's whole file.
const std::filesystem::path kFolderStore = "/save/save.db";

void restoreSaves(engine::Store& store) {
    int skipped = 0;
    std::string error;
    if (!hk::web::SaveRecords::restore(hk::web::Page::takeSaves(), store, skipped, error))
        engine::Log::error("The saves from the browser's storage could not be read (" + error + ").");
    else if (skipped > 0)
        engine::Log::warning(std::to_string(skipped) + " saved value(s) of a kind the game never writes were left out.");
}

// Once, after an update from the version that kept the store's file: its
// values become rows, in one commit.
void importFolderSaves(engine::Store& store) {
    if (!hk::web::Page::importing()) return;
    std::error_code ec;
    if (std::filesystem::exists(kFolderStore, ec)) {
        engine::Store old(kFolderStore);
        engine::Store::Batch batch(store);
        for (auto& [key, value] : old.intEntries()) store.setInt(key, value);
        for (auto& [key, value] : old.textEntries()) store.setText(key, value);
    }
    hk::web::Page::imported();
}

void wake();

void wakeByTimer(void*) {
    restTimer = 0;
    wake();
}

void step() {
    game->host->step();
    engine::Platform& platform = game->engine->platform();
    if (platform.quitRequested) {
        if (hk::web::Page::quit()) {
            emscripten_cancel_main_loop();
            return;
        }
        platform.quitRequested = false;  // a page in a browser tab stays on the title
    }
    auto until = game->host->restUntil();
    if (!until) return;
    emscripten_pause_main_loop();
    resting = true;
    ++restsTaken;
    if (*until != std::chrono::steady_clock::time_point::max()) {
        auto left = std::chrono::duration<double, std::milli>(*until - std::chrono::steady_clock::now()).count();
        restTimer = emscripten_set_timeout(wakeByTimer, std::max(left, 0.0), nullptr);
    }
}

// Ends a rest: the frames due run now, the rest at the next display frame.
void wake() {
    if (!resting) return;
    resting = false;
    if (restTimer) emscripten_clear_timeout(restTimer);
    restTimer = 0;
    game->host->wake();
    emscripten_resume_main_loop();
}

std::string answer;  // the last text handed to the page

}  // namespace

// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void hk_web_background(int hidden) {
    if (!game) return;
    wake();
    game->host->setBackground(hidden != 0);
}

// The browser's back button or gesture: the back key, pressed and released.
EMSCRIPTEN_KEEPALIVE void hk_web_back() {
    if (!game) return;
    game->host->inputComing();
    wake();
    game->engine->backKey(true);
    game->engine->backKey(false);
}

EMSCRIPTEN_KEEPALIVE void hk_web_toggle_mute() {
    if (!game) return;
    game->host->inputComing();
    wake();
    game->host->toggleMute();
}

EMSCRIPTEN_KEEPALIVE int hk_web_muted() { return game && game->engine->config().flag("sound.muted", false); }

// For tests and tools: the frames of game time (those a rest passed over
// included) and those run, the scene, the pictures drawn, whether the loop
// rests and how often it did, and the sound settings.
EMSCRIPTEN_KEEPALIVE const char* hk_web_status() {
    nlohmann::json out;
    if (game)
        out = {{"frames", game->engine->frameCount() + game->host->framesRested()},
               {"framesRun", game->engine->frameCount()},
               {"scene", game->engine->sceneName()},
               {"pictures", game->host->picturesDrawn()},
               {"resting", resting},
               {"rests", restsTaken},
               {"muted", game->engine->config().flag("sound.muted", false)},
               // a float as the short decimal it was written as (0.7, not 0.699999988)
               {"volume", std::round(double(game->engine->config().number("sound.volume", 1)) * 1e6) / 1e6}};
    answer = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}

// Where an object's tap area is on the canvas, in canvas pixels (its centre
// and size), whether it is shown, and its sprite's picture: for tests that touch what a player
// would touch.
EMSCRIPTEN_KEEPALIVE const char* hk_web_locate(const char* path) {
    nlohmann::json out;
    if (game) {
        engine::Engine& e = *game->engine;
        engine::Object* o = e.scene().findPath(path);
        if (!o) o = e.scene().findByName(path);
        if (o) {
            out["active"] = o->activeInScene();
            if (auto* sprite = o->get<engine::Sprite>()) out["picture"] = sprite->picture.path;
            if (auto* area = o->get<engine::TapArea>()) {
                engine::Rect r = area->worldRect();
                engine::View v = engine::mainView(e.scene(), e.platform().screenSize);
                engine::Vec2 c = v.toWindow({r.x + r.w / 2, r.y + r.h / 2});
                out["x"] = c.x;
                out["y"] = c.y;
                out["w"] = r.w * v.scale;
                out["h"] = r.h * v.scale;
                out["enabled"] = area->enabled;
            }
        }
    }
    answer = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}

// For tests: a text of the save store, read and written as the game does.
EMSCRIPTEN_KEEPALIVE const char* hk_web_store_text(const char* key) {
    answer = game ? game->engine->store().getText(key) : "";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void hk_web_set_store_text(const char* key, const char* value) {
    if (game) game->engine->store().setText(key, value);
}

}  // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = hk::parseOptions(args, error);
    if (!options) {
        std::cerr << "hollowkey: " << error << "\n";
        return 2;
    }
    // The console shows each line at its level; there is no log file.
    engine::Log::setStderr(false);
    engine::Log::addListener([](const engine::LogLine& l) { hk::web::Page::log(int(l.level), l.text); });
    hk::GamePaths paths = webPaths();
    engine::Config config = hk::loadConfig(paths);
    try {
        game = new Game;
        // A phone's browser would poll its gamepads all the time the page is
        // shown (a few hundred times a second), for controllers a phone
        // hardly ever has: they are read in desktop browsers only.
        bool controllers = options->platform != engine::PlatformId::Android && options->platform != engine::PlatformId::IPhone;
        game->sdl = std::make_unique<engine::sdl::SdlContext>(true, controllers);
        // The browser plays the sound itself (the desktop's mixer would run
        // the game's code for every block of it, the music never stopping).
        auto audio = hk::web::WebAudio::open(paths.assets / "sounds", config.number("sound.volume", 1),
                                             config.flag("sound.muted", false));
        if (!audio) engine::Log::info("Playing without sound.");
        size_t budget = hk::textureBudget(config);
        game->engine = hk::makeEngine(*options, paths, std::move(config), std::move(audio));
        engine::Store& store = game->engine->store();
        restoreSaves(store);
        store.setAfterCommit(
            [](const engine::Store::Commit& c) { hk::web::Page::keepCommit(hk::web::SaveRecords::encode(c)); });
        importFolderSaves(store);
        // The sound settings live in the save folder, and are kept the same way.
        game->engine->config().setAfterWrite([file = paths.userConfig] { hk::web::Page::keepFile(file); });
        game->host = std::make_unique<hk::WindowHost>(*game->engine, options->scene, engine::Vec2{}, budget);
        engine::Platform& platform = game->engine->platform();
        platform.urlOpener = hk::web::Page::openLink;
        platform.shareHandler = hk::web::Page::share;
        game->host->handleInputAtOnce();
        // What arrives wakes a resting loop: events, and work posted back
        // (an answer from the network).
        game->host->eventArrived = wake;
        game->engine->setPostHook(wake);
        if (!game->host->start()) return 1;
    } catch (const std::exception& e) {
        engine::Log::error(std::string("The game could not start: ") + e.what());
        return 1;
    }
    emscripten_set_main_loop(step, 0, false);
    return 0;
}
