#pragma once
// The engine: the running scene, the clock, the frame loop (fixed steps at
// 50 a second, frames with their game time), timed routines, tweens, the
// save store, the platform, sound, and pointer and key input in design
// pixels. One engine runs at a time; static game code reaches it through
// Engine::current().

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/ClassInfo.h"
#include "engine/Config.h"
#include "engine/KeyFocus.h"
#include "engine/Math.h"
#include "engine/Platform.h"
#include "engine/Reachability.h"
#include "engine/Ref.h"
#include "engine/Routines.h"
#include "engine/Scene.h"
#include "engine/SceneFiles.h"
#include "engine/Store.h"
#include "engine/Tweens.h"

namespace engine {

class TapArea;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kFixedStep = 1.0f / 50.0f;
constexpr float kDesignWidth = 900;
constexpr float kDesignHeight = 1600;

struct EngineOptions {
    std::filesystem::path assets = "assets";
    std::filesystem::path storeFile;  // empty: in memory
    std::filesystem::path sceneCache; // parsed scene files kept between runs; empty: none
    std::string language = "en";
    PlatformId platform = PlatformId::Linux;
    std::unique_ptr<Audio> audio;     // none: the headless backend
    Config config;                    // deployment and user settings
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* running();  // the current engine, or nullptr

    Scene& scene() { return *scene_; }
    Store& store() { return *store_; }
    Routines& routines() { return routines_; }
    Tweens& tweens() { return tweens_; }
    Platform& platform() { return platform_; }
    Config& config() { return config_; }
    Audio& audio() { return *audio_; }
    const std::filesystem::path& assets() const { return assets_; }
    // Scene files parsed so far, read again when they change on disk.
    SceneFiles& sceneFiles() { return sceneFiles_; }

    // Scenes, by name, from assets/scenes/NAME.yaml.
    void loadScene(const std::string& name);        // after the current frame
    bool loadSceneNow(const std::string& name);     // false: every problem logged
    // The same in two halves: build the objects (nothing runs yet), then
    // show them in place of the current scene. A process that builds once
    // and forks can show the same scene many times without reading it again.
    struct PreparedScene {
        std::string name;
        std::vector<std::shared_ptr<Object>> roots;
    };
    std::optional<PreparedScene> prepareScene(const std::string& name);  // none: every problem logged
    bool showScene(PreparedScene scene);
    bool loadSceneText(const std::string& yaml, const std::string& name = "test");
    // Checks a scene file without running it.
    Diagnostics checkScene(const std::string& name);
    const std::string& sceneName() const { return scene_->name(); }

    // Time.
    void frame(float dt = kFrameTime);
    void runFor(double seconds);
    double time() const { return time_; }
    float deltaTime() const { return dt_; }
    int frameCount() const { return frames_; }

    // Pointer, in design pixels.
    void press(Vec2 at);
    void release(Vec2 at);
    TapArea* hitTest(Vec2 at);
    bool pressing() const { return !pressedArea_.expired(); }

    // Keyboard and game-controller focus over the tap areas shown.
    KeyFocus& keyFocus() { return keyFocus_; }

    // The language of texts and pictures ("ja", "en"): every component
    // created so far hears languageChanged(), so that what chose by
    // language chooses again.
    void setLanguage(const std::string& language);

    // The back key (Escape, Android's back button) acts on its release.
    void backKey(bool down);
    bool backReleasedThisFrame() const { return backReleased_; }

    // The app going to the background and returning.
    void focus(bool gained);

    // Time held for one object, as a phone's full-screen video holds an
    // app's: while it is held (until releaseTime(), or the object is gone),
    // frames run the object's own components (their update() gets each
    // frame's time), posted work and starts, and nothing else: the game
    // clock stands still, and so do routines, tweens, fixed steps and every
    // other component; the sound holds too.
    void holdTime(Object& modal);
    void releaseTime();
    bool timeHeld() const { return heldFor() != nullptr; }
    // The host's own reason to hold the sound: the window is away.
    void setAway(bool away);

    // Runs the started() hooks that the next frame would run first (objects
    // shown since the last frame), so that a picture taken between frames
    // shows them as the player will see them.
    void startPending() { runStarts(); }

    // The game time until which frames have nothing to do by time alone
    // (the next routine's wake, the first component's idleFor), or now
    // when the next frame has work: posted work, a tween, a scene to load,
    // objects to start, held time. Input and posted work may come sooner.
    double idleUntil();
    // Called after each post(), on the posting thread: a host whose frame
    // loop rests wakes for it.
    void setPostHook(std::function<void()> hook) { postHook_ = std::move(hook); }

    // Something on screen changed since the last picture was drawn.
    void markChanged() {
        changed_ = true;
        ++changeCount_;
    }
    bool takeChanged();
    // How many changes were marked so far: code that wants to know whether
    // anything on screen changed over a span compares two readings.
    uint64_t changeCount() const { return changeCount_; }

    // Every sound played, by the source object's name.
    void recordSound(const std::string& name) { sounds_.push_back(name); }
    const std::vector<std::string>& soundsPlayed() const { return sounds_; }

    // Work for the main thread, run at the start of the next frame inside
    // the error boundary: how results from other threads (HTTP) and
    // services (an ad that closed) come back into the game. Any thread.
    void post(std::function<void()> work);
    bool hasPostedWork();
    // Work on another thread whose result comes back by post() (an HTTP
    // request, a network check) counts from its start until it has posted
    // or given up, so that a play script can wait for what is on its way.
    void beginBackgroundWork();
    void endBackgroundWork();  // after its post(), if any
    bool backgroundWorkRunning();
    // Blocks until posted work waits to run or no background work runs;
    // false when `limit` passed first.
    bool waitForPosted(std::chrono::milliseconds limit);

    // Ends the process state (every object, kept ones too, and all static
    // state of the game) and starts again over the same store.
    void restart();

    // Keeps Platform::internetReachable up to date by checks beside the
    // game (see engine/Reachability.h); without, it stays as set.
    void checkReachability(Reachability::Options options);

private:
    void runStarts();
    Object* heldFor() const;
    void holdSound();
    bool adopt(std::vector<std::shared_ptr<Object>>& roots, Diagnostics& diag, const std::string& name);

    std::filesystem::path assets_;
    std::filesystem::path storeFile_;
    Platform platform_;
    Config config_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Store> store_;
    Routines routines_;
    Tweens tweens_;
    KeyFocus keyFocus_{*this};
    SceneFiles sceneFiles_;
    std::unique_ptr<Scene> scene_;  // destroyed first: its objects own routines
    // The components the frame loop and hit tests visit, kept while nothing changes.
    Scene::KeptComponents updating_, fixedStepping_, tapAreas_;

    double time_ = 0;
    float dt_ = 0;
    double fixedAccumulator_ = 0;
    int frames_ = 0;
    std::string pendingScene_;
    std::weak_ptr<Component> pressedArea_;
    bool backDown_ = false;
    bool backReleased_ = false;
    bool changed_ = true;
    uint64_t changeCount_ = 0;
    std::vector<std::string> sounds_;
    std::mutex postedMutex_;
    std::condition_variable postedOrIdle_;
    std::vector<std::function<void()>> posted_;
    std::function<void()> postHook_;
    int backgroundWork_ = 0;  // under postedMutex_
    std::unique_ptr<Reachability> reachability_;  // gone before posted_: its worker posts
    Ref<Object> heldFor_;
    bool soundHeld_ = false, away_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
