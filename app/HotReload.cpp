/*
 * Notices edited assets by comparing snapshots of file times, one for scenes and one for pictures.
 * poll() takes new snapshots at most twice a second; changed pictures call the callback and mark
 * the engine changed, and changed scenes go through reload(). That prepares the new scene beside
 * the running one and swaps them only on success.
 */
#include "app/HotReload.h"

#include "app/DebugOverlay.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace hk {

HotReload::HotReload(engine::Engine& e, std::function<void()> picturesChanged)
    : engine_(e), picturesChanged_(std::move(picturesChanged)) {
    scenes_ = scan(engine_.assets() / "scenes");
    pictures_ = scan(engine_.assets() / "pictures");
}

// Maps each regular file to its time, so an added, removed or rewritten file makes two maps
// differ. A file that cannot be read is left out, and a missing folder gives an empty map.
HotReload::Times HotReload::scan(const std::filesystem::path& dir) {
    Times times;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        auto t = it->last_write_time(fileError);
        if (!fileError) times[it->path()] = t;
    }
    return times;
}

void HotReload::poll() {
    auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    next_ = now + std::chrono::milliseconds(500);
    Times pictures = scan(engine_.assets() / "pictures");
    if (pictures != pictures_) {
        pictures_ = std::move(pictures);
        engine::Log::info("Hot reload: pictures changed; they are read again.");
        picturesChanged_();
        engine_.markChanged();
    }
    Times scenes = scan(engine_.assets() / "scenes");
    if (scenes != scenes_) {
        // Stored before the reload, so a scene with problems is tried once for each change and not
        // at every poll.
        scenes_ = std::move(scenes);
        reload();
    }
}

bool HotReload::reload() {
    std::string name = engine_.sceneName();
    std::vector<std::string> problems;
    std::optional<engine::Engine::PreparedScene> prepared;
    {
        // The capture ends with this block, before the messages below are logged.
        engine::LogCapture log;
        // Every file read again, whatever the kept parse says of it.
        engine_.sceneFiles().forget();
        prepared = engine_.prepareScene(name);
        for (auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) problems.push_back(line.text);
    }
    DebugOverlay& overlay = DebugOverlay::of(engine_);
    if (!prepared) {
        engine::Log::warning("Hot reload: the scene " + name + " was not reloaded; the one running goes on.");
        overlay.setProblems(std::move(problems));
        return false;
    }
    engine_.showScene(std::move(*prepared));
    overlay.setProblems({});
    engine::Log::info("Hot reload: the scene " + name + " was built again from its files.");
    return true;
}

}  // namespace hk
