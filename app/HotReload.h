#pragma once
// Hot reload for room makers (the window with --debug): F5, or any change of
// a scene file or a picture under the assets, and the running scene is built
// again from its files and shown over the same store, so the room comes back
// at the same frame with the same progress. A scene file with problems
// leaves the running scene as it is and shows the problems, with file and
// line, in the debug overlay. Changed pictures are read again when next
// drawn. The objects kept for the whole process (the settings, the ad
// objects) are not built again.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>

namespace engine {
class Engine;
}

namespace hk {

class HotReload {
public:
    // `picturesChanged`: forget every decoded picture (the window's cache).
    HotReload(engine::Engine& e, std::function<void()> picturesChanged);

    // Looks at the files now and then (twice a second), and reloads what
    // changed. Call between frames.
    void poll();
    // Builds the running scene again; false (the problems shown) when its
    // files have problems.
    bool reload();

private:
    using Times = std::map<std::filesystem::path, std::filesystem::file_time_type>;
    static Times scan(const std::filesystem::path& dir);

    engine::Engine& engine_;
    std::function<void()> picturesChanged_;
    Times scenes_, pictures_;
    std::chrono::steady_clock::time_point next_{};
};

}  // namespace hk
