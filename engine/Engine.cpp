/*
 * Runs a scene frame by frame: frame() moves time on, then runs posted work, starts, fixed steps,
 * updates, routines and tweens in that order, and leaves deleting objects and changing scenes to
 * its end, when no component is running. Input, focus and language calls reach components between
 * frames through guarded calls. The posted work and the background count are shared between
 * threads under postedMutex_; the rest is used without a lock and belongs to the thread that runs
 * the frames.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "engine/Guard.h"
#include "engine/HeadlessAudio.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/TapArea.h"

namespace engine {

namespace {
// The engine that current(), running() and routineClock() answer for. Several may exist: entry
// points such as frame() and press() set it again to their own engine.
Engine* g_current = nullptr;
}

double routineClock() { return g_current ? g_current->time() : 0; }

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::running() { return g_current; }

// Becomes current before the store and scene are built, so that code they run can already find it.
// The paths are moved into members first, hence assets_ and not o.assets below; storeFile_ is kept
// for restart().
Engine::Engine(EngineOptions o) : assets_(std::move(o.assets)), storeFile_(std::move(o.storeFile)) {
    previous_ = g_current;
    g_current = this;
    platform_.language = o.language;
    platform_.id = o.platform;
    config_ = std::move(o.config);
    audio_ = o.audio ? std::move(o.audio) : std::make_unique<HeadlessAudio>(assets_ / "sounds");
    store_ = std::make_unique<Store>(storeFile_);
    sceneFiles_.keepOnDisk(std::move(o.sceneCache));
    scene_ = std::make_unique<Scene>(*this);
}

// Components may still use the engine while the scene goes, so it is made current and the scene is
// dropped before routines and tweens. As previous_ is put back at the end, nested engines must end
// in reverse order of creation.
Engine::~Engine() {
    g_current = this;
    scene_.reset();
    routines_.cancelAll();
    tweens_.cancelAll();
    g_current = previous_;
}

// All or nothing: with a single problem the shown scene stays as it is. On success the pressed
// area and key focus are cleared first, since they belong to the old scene.
bool Engine::adopt(std::vector<std::shared_ptr<Object>>& roots, Diagnostics& diag, const std::string& name) {
    if (!diag.empty()) {
        for (auto& d : diag.items()) Log::error(d.where + ": " + d.message);
        if (std::string more = diag.moreLine(); !more.empty()) Log::error(more);
        Log::error("Scene " + name + " not loaded: " + std::to_string(diag.count()) + " problem(s).");
        return false;
    }
    pressedArea_.reset();
    keyFocus_.clear();
    scene_->replace(name, std::move(roots));
    return true;
}

bool Engine::loadSceneNow(const std::string& name) {
    auto prepared = prepareScene(name);
    return prepared && showScene(std::move(*prepared));
}

// Builds the objects but leaves the shown scene in place until showScene(), so the two steps can
// happen at different times.
std::optional<Engine::PreparedScene> Engine::prepareScene(const std::string& name) {
    g_current = this;
    Diagnostics diag;
    SceneLoader loader(*scene_, assets_);
    auto roots = loader.build(name, diag);
    if (!diag.empty()) {
        adopt(roots, diag, name);  // logs every problem
        return std::nullopt;
    }
    return PreparedScene{name, std::move(roots)};
}

bool Engine::showScene(PreparedScene scene) {
    g_current = this;
    Diagnostics none;
    return adopt(scene.roots, none, scene.name);
}

bool Engine::loadSceneText(const std::string& yaml, const std::string& name) {
    g_current = this;
    Diagnostics diag;
    SceneLoader loader(*scene_, assets_);
    auto roots = loader.build(name, diag, &yaml);
    return adopt(roots, diag, name);
}

Diagnostics Engine::checkScene(const std::string& name) {
    Diagnostics diag;
    SceneLoader loader(*scene_, assets_);
    loader.build(name, diag);
    return diag;
}

// Only notes the name; frame() loads it at its end, so a component may ask for a new scene from
// its own update. The last call in a frame wins.
void Engine::loadScene(const std::string& name) { pendingScene_ = name; }

void Engine::runStarts() {
    // Starting may activate more objects; run until none is waiting.
    for (int round = 0; round < 100; ++round) {
        auto pending = scene_->takePendingStarts();
        if (pending.empty()) return;
        for (auto& w : pending) {
            auto c = w.lock();
            if (!c || c->hasStarted() || !c->isActive() || c->object().isDestroyed()) continue;
            // Set before the call, so a component that is listed twice, or whose started() fails,
            // is not started again.
            c->started_ = true;
            guarded([&] { return c->label("started"); }, [&] { c->started(); });
        }
    }
}

// The order counts: starts come before steps and updates, so a component is only stepped or
// updated once started. While time is held, time_, fixed steps, routines, tweens and the audio
// update all stand still.
void Engine::frame(float dt) {
    g_current = this;
    ++frames_;
    dt_ = dt;
    // Held time: only the holder's own components run, on the frame's time.
    Object* held = heldFor();
    if (!held) time_ += dt;
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // Swapped out and run without the lock, so the work may itself call post(); what it adds
        // runs in the next frame.
        posted.swap(posted_);
    }
    for (auto& work : posted) guarded("posted work", work);
    if (reachability_) reachability_->poll();
    runStarts();
    if (!held) {
        fixedAccumulator_ += dt;
        // Time left over is carried to the next frame: if the step were 0.02, a dt of 0.05 would
        // run two and keep 0.01. The small tolerance keeps rounding from delaying a step that is
        // due.
        while (fixedAccumulator_ >= kFixedStep - 1e-7) {
            fixedAccumulator_ -= kFixedStep;
            scene_->forEachActiveComponent(
                fixedStepping_,
                [](Component& c) {
                    if (c.isActive() && c.hasStarted())
                        guarded([&] { return c.label("fixedStep"); }, [&] { c.fixedStep(); });
                },
                [](const Component& c) { return c.componentClass().fixedSteps; });
            // Objects activated by this step get their start before the next one.
            runStarts();
        }
    }
    scene_->forEachActiveComponent(
        updating_,
        [dt, held](Component& c) {
            // While time is held, only the holder's object and those below it go on.
            if (held && &c.object() != held && !held->isAncestorOf(&c.object())) return;
            if (c.isActive() && c.hasStarted()) guarded([&] { return c.label("update"); }, [&] { c.update(dt); });
        },
        [](const Component& c) { return c.componentClass().updates; });
    if (!held) {
        routines_.resumeDue(time_);
        tweens_.step(dt);
        if (tweens_.any()) markChanged();
        audio_->update(time_);
    }
    // A back key release is visible for one frame only.
    backReleased_ = false;
    scene_->flushDestroyed();
    holdSound();  // the holder may have gone
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        // Cleared before loading, so a scene asked for during the load is kept for the next frame.
        pendingScene_.clear();
        loadSceneNow(name);
    }
}

// Rounds to whole frames; less than half a frame runs none.
void Engine::runFor(double seconds) {
    int n = int(seconds / kFrameTime + 0.5);
    for (int i = 0; i < n; ++i) frame(kFrameTime);
}

// Ranks compare from left to right, so an overlay area of order 0 (1, 0, 3) beats a room area of
// order 50 (0, 50, 9).
TapArea* Engine::hitTest(Vec2 at) {
    TapArea* best = nullptr;
    std::tuple<int, int, int> bestRank{};
    int index = 0;
    auto visit = [&](Component& c) {
        auto* area = static_cast<TapArea*>(&c);
        ++index;
        if (!area->enabled || !area->worldRect().contains(at)) return;
        // Later in the tree lies above among equals.
        std::tuple<int, int, int> rank{area->onOverlay() ? 1 : 0, area->order, index};
        if (!best || rank > bestRank) {
            best = area;
            bestRank = rank;
        }
    };
    scene_->forEachActiveComponent(tapAreas_, visit,
                                   [](const Component& c) { return dynamic_cast<const TapArea*>(&c) != nullptr; });
    return best;
}

void Engine::press(Vec2 at) {
    g_current = this;
    TapArea* area = hitTest(at);
    pressedArea_.reset();
    if (area) {
        // Held weakly, so release() finds nothing if the area is gone by then. The component list
        // is copied below because onPress() may change it.
        pressedArea_ = area->weak_from_this();
        auto comps = area->object().components();
        for (auto& c : comps)
            if (!c->isRemoved())
                guarded([&] { return c->label("onPress"); }, [&] { c->onPress(); });
    }
    scene_->flushDestroyed();
}

void Engine::release(Vec2 at) {
    g_current = this;
    auto began = pressedArea_.lock();
    pressedArea_.reset();
    if (began) {
        Object& obj = began->object();
        // Settled before any onRelease() runs, so a handler that moves or hides the object does
        // not take the tap away. A tap needs the release to hit the same area as the press.
        bool over = hitTest(at) == began.get() && obj.activeInScene();
        auto comps = obj.components();
        // An object hidden during the press hears nothing of its end.
        for (auto& c : comps)
            if (!c->isRemoved() && c->isActive())
                guarded([&] { return c->label("onRelease"); }, [&] { c->onRelease(); });
        if (over)
            for (auto& c : comps)
                if (!c->isRemoved())
                    guarded([&] { return c->label("onTap"); }, [&] { c->onTap(); });
    }
    scene_->flushDestroyed();
}

void Engine::backKey(bool down) {
    // Only the change from down to up counts; repeated reports of the key being up do nothing.
    if (backDown_ && !down) backReleased_ = true;
    backDown_ = down;
}

void Engine::focus(bool gained) {
    g_current = this;
    scene_->forEachActiveComponent([gained](Component& c) {
        if (c.isActive())
            guarded([&] { return c.label("applicationPaused"); }, [&] { c.applicationPaused(!gained); });
    });
    scene_->flushDestroyed();
}

void Engine::holdTime(Object& modal) {
    heldFor_ = modal.ref();
    holdSound();
}

void Engine::releaseTime() {
    heldFor_.reset();
    holdSound();
}

// A holder that is marked destroyed counts as none, so time runs again even if releaseTime() was
// never called.
Object* Engine::heldFor() const {
    Object* o = heldFor_.get();
    return o && !o->isDestroyed() ? o : nullptr;
}

void Engine::setAway(bool away) {
    away_ = away;
    holdSound();
}

// Sound stops for either reason and resumes only when both are over: coming back while time is
// still held changes nothing.
void Engine::holdSound() {
    bool hold = away_ || timeHeld();
    if (hold == soundHeld_) return;
    soundHeld_ = hold;
    audio_->setPaused(hold);
}

void Engine::setLanguage(const std::string& language) {
    g_current = this;
    // Stored first, so languageChanged() already sees the new language.
    platform_.language = language;
    scene_->forEachCreatedComponent([](Component& c) {
        guarded(c.componentClass().name + ".languageChanged of " + c.object().path(), [&] { c.languageChanged(); });
    });
    scene_->flushDestroyed();
    markChanged();
}

void Engine::checkReachability(Reachability::Options options) {
    reachability_ = std::make_unique<Reachability>(*this, std::move(options));
}

void Engine::post(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.push_back(std::move(work));
    }
    // Waiters and the hook are called after the lock is released, so they can take it themselves.
    // The hook runs on the posting thread.
    postedOrIdle_.notify_all();
    if (postHook_) postHook_();
}

// Gives the engine time up to which no frame is needed; time_ means at once. At time 10, with a
// routine due at 12.5 and a component idle for 0.5, the answer is 10.5.
double Engine::idleUntil() {
    // Held time (a full-screen video) runs its holder every frame.
    if (timeHeld() || hasPostedWork() || tweens_.any() || !pendingScene_.empty() || scene_->hasPendingStarts())
        return time_;
    double until = routines_.nextWake();
    auto visit = [&](Component& c) {
        if (c.isActive()) until = std::min(until, c.hasStarted() ? time_ + c.idleFor() : time_);
    };
    scene_->forEachActiveComponent(updating_, visit, [](const Component& c) { return c.componentClass().updates; });
    scene_->forEachActiveComponent(fixedStepping_, visit,
                                   [](const Component& c) { return c.componentClass().fixedSteps; });
    return until;
}

bool Engine::hasPostedWork() {
    std::lock_guard<std::mutex> lock(postedMutex_);
    return !posted_.empty();
}

void Engine::beginBackgroundWork() {
    std::lock_guard<std::mutex> lock(postedMutex_);
    ++backgroundWork_;
}

// Work should post its result before calling this, or a waiter may wake to a count of zero and
// nothing posted.
void Engine::endBackgroundWork() {
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        --backgroundWork_;
    }
    postedOrIdle_.notify_all();
}

bool Engine::backgroundWorkRunning() {
    std::lock_guard<std::mutex> lock(postedMutex_);
    return backgroundWork_ > 0;
}

// True means that work is posted or that no background work is left, so it returns at once when
// nothing runs; false means the limit passed.
bool Engine::waitForPosted(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(postedMutex_);
    return postedOrIdle_.wait_for(lock, limit, [&] { return !posted_.empty() || backgroundWork_ == 0; });
}

bool Engine::takeChanged() {
    bool c = changed_;
    changed_ = false;
    return c;
}

// The scene goes first, while routines, tweens and the store still exist. Work posted by the old
// run is dropped, and no scene is loaded here.
void Engine::restart() {
    g_current = this;
    scene_->clearAll();
    routines_.cancelAll();
    tweens_.cancelAll();
    ComponentClass::resetAllStatics();
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.clear();
    }
    pendingScene_.clear();
    pressedArea_.reset();
    keyFocus_.clear();
    releaseTime();
    // Reopen the store as a new process would.
    store_.reset();
    // The old store is closed by now, so two never have the file open together.
    store_ = std::make_unique<Store>(storeFile_);
    time_ = 0;
    fixedAccumulator_ = 0;
    markChanged();
}

}  // namespace engine
