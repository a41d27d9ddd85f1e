// Draws every frame of a room scene headless, one PNG each, for the montage
// (scripts/montage.sh). Each frame is shown alone, as the frame manager
// would show it; a selector frame, which hides itself at once, is skipped.
// With --store, the frames show the progress saved there (a copy is read,
// so the store itself is left as it was); without, a new game's.
//
//   hk_frame_shots SCENE OUT_DIR [--lang ja|en] [--store FILE]

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/HeadlessPicture.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "frames/FrameManager.h"

namespace {

engine::Object* frameManager(engine::Scene& scene) {
    for (auto& root : scene.roots())
        if (root->get<hk::FrameManager>()) return root.get();
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string lang = "en";
    std::filesystem::path store;
    bool usage = args.size() < 2;
    for (size_t i = 2; i < args.size() && !usage; i += 2) {
        if (i + 1 >= args.size()) usage = true;
        else if (args[i] == "--lang") lang = args[i + 1];
        else if (args[i] == "--store") store = args[i + 1];
        else usage = true;
    }
    if (usage) {
        std::cerr << "usage: hk_frame_shots SCENE OUT_DIR [--lang ja|en] [--store FILE]\n";
        return 2;
    }
    std::filesystem::path out = args[1];
    std::filesystem::create_directories(out);
    engine::Log::setStderr(false);
    engine::EngineOptions o;
    o.assets = std::filesystem::path(HK_SOURCE_DIR) / "assets";
    o.language = lang;
    if (!store.empty()) {
        std::error_code ec;
        o.storeFile = out / "progress.db";
        std::filesystem::copy_file(store, o.storeFile, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << store.string() << ": " << ec.message() << "\n";
            return 2;
        }
    }
    // The views as they stand, without the passing words of the room's
    // feedback layer (a countdown started by showing the bomb's face would
    // otherwise caption every view drawn after it).
    o.config.set("room.feedback", "false");
    // Without a store, one in memory: nothing of the player's is touched.
    engine::Engine e(std::move(o));
    engine::LogCapture problems;
    // Started as the game starts it, with the process's kept objects (the
    // settings and their flags) first, so the views show their flags.
    if (!hk::startScene(e, args[0])) {
        for (auto& t : problems.texts()) std::cerr << t << "\n";
        return 1;
    }
    e.frame();
    engine::Object* manager = frameManager(e.scene());
    if (!manager) {
        std::cerr << "scene " << args[0] << " has no frame manager\n";
        return 1;
    }
    hk::HeadlessPicture picture(e, {900, 1600}, size_t(160) << 20);
    int shots = 0;
    for (auto& group : manager->children()) {
        for (auto& frame : group->children()) {
            for (auto& g : manager->children())
                for (auto& f : g->children()) f->setActive(false);
            frame->setActive(true);
            e.frame();
            if (!frame->activeInScene()) continue;  // a selector frame
            std::string error;
            auto file = out / (group->name() + "-" + frame->name() + ".png");
            if (!picture.screenshot(file, error)) {
                std::cerr << file << ": " << error << "\n";
                return 1;
            }
            ++shots;
        }
    }
    std::cout << shots << " frames drawn into " << out.string() << "\n";
    return 0;
}
