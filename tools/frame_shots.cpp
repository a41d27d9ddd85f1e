// Draws every frame of a room scene headless, one PNG each, for the montage
// (scripts/montage.sh). Each frame is shown alone, as the frame manager
// would show it; a selector frame, which hides itself at once, is skipped.
//
//   hk_frame_shots SCENE OUT_DIR [--lang ja|en]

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
    if (args.size() >= 4 && args[2] == "--lang") lang = args[3];
    if (args.size() < 2) {
        std::cerr << "usage: hk_frame_shots SCENE OUT_DIR [--lang ja|en]\n";
        return 2;
    }
    std::filesystem::path out = args[1];
    std::filesystem::create_directories(out);
    engine::Log::setStderr(false);
    engine::EngineOptions o;
    o.assets = std::filesystem::path(HK_SOURCE_DIR) / "assets";
    o.language = lang;
    engine::Engine e(std::move(o));  // a store in memory: nothing of the player's is touched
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
