#pragma once
// The running scene: its root objects (the loaded scene's and those kept
// across scene changes), lookup by name and path, activation delivery, and
// deferred destruction.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine) : engine_(engine) {}
    ~Scene();

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }

    // Creates an object at run time, active, under `parent` or at the root.
    Object* create(std::string name, Object* parent = nullptr);
    // A free-standing object that is not part of the scene yet (the loader).
    std::shared_ptr<Object> makeDetached(std::string name);
    void addChild(Object& parent, std::shared_ptr<Object> child);

    const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }
    // First object of that name, depth first over the roots; never one that
    // is being destroyed.
    Object* findByName(std::string_view name) const;
    // "/A/B" from the roots; "A/B" likewise.
    Object* findPath(std::string_view path) const;

    // The object (moved to the root if needed) survives scene changes.
    void keep(Object& obj);
    // The keep-first-instance pattern of process-wide objects: when
    // `instance` still refers to a live object, destroys `obj` (a later
    // copy) and returns false; otherwise records `obj` there, keeps it across
    // scene changes and returns true.
    bool keepFirstInstance(Ref<Object>& instance, Object& obj);
    bool isKept(const Object& obj) const;

    // Visits every component of every object active in the scene, in tree
    // order, over a snapshot taken first; with `wanted`, only the components
    // it accepts are in the snapshot.
    template <class F>
    void forEachActiveComponent(F&& f) {
        forEachActiveComponent(std::forward<F>(f), [](const Component&) { return true; });
    }
    template <class F, class Wanted>
    void forEachActiveComponent(F&& f, Wanted&& wanted);

    // A snapshot of active components kept between walks: taken again only
    // when an activation, a component or the tree has changed since, so a
    // frame in which nothing changed does not walk the tree.
    struct KeptComponents {
        uint64_t version = 0;
        std::vector<std::weak_ptr<Component>> items;
    };
    template <class F, class Wanted>
    void forEachActiveComponent(KeptComponents& kept, F&& f, Wanted&& wanted);
    // Every component whose created() has run, active or not, likewise.
    template <class F>
    void forEachCreatedComponent(F&& f);

    // --- used by the engine and by objects
    void refreshActivation(Object& top);
    void componentAdded(Object& o, Component& c);
    void componentRemoved(Component& c);
    void destroyLater(Object& obj);
    void flushDestroyed();
    // Replaces the scene: destroys every root that is not kept, then adopts
    // the new roots (activating them) under the new name.
    void replace(std::string name, std::vector<std::shared_ptr<Object>> newRoots);
    // Destroys everything, kept objects too (a process restart).
    void clearAll();
    void markChanged();
    std::vector<std::weak_ptr<Component>> takePendingStarts();
    bool hasPendingStarts() const { return !pendingStarts_.empty(); }
    // Bumped by every change of which components are active, or in what order.
    void structureChanged() { ++structure_; }

private:
    void activate(Object& o);
    void notifyActive(Object& o, Component& c);
    void deactivate(Object& o);
    void destroyNow(Object& o);
    void adopt(std::shared_ptr<Object> root);

    Engine& engine_;
    std::string name_;
    std::vector<std::shared_ptr<Object>> roots_;
    std::vector<Object*> kept_;
    std::vector<std::weak_ptr<Object>> toDestroy_;
    std::vector<std::weak_ptr<Component>> pendingStarts_;
    uint64_t structure_ = 1;

    // In tree order: of the objects active in the scene, or of all.
    template <class Wanted>
    void snapshot(std::vector<std::weak_ptr<Component>>& out, Wanted&& wanted, bool activeOnly = true);
};

template <class Wanted>
void Scene::snapshot(std::vector<std::weak_ptr<Component>>& all, Wanted&& wanted, bool activeOnly) {
    all.clear();
    std::vector<Object*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (activeOnly && !o->activeInScene()) continue;
        for (auto& c : o->components())
            if (wanted(*c)) all.push_back(c);
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
}

template <class F, class Wanted>
void Scene::forEachActiveComponent(F&& f, Wanted&& wanted) {
    std::vector<std::weak_ptr<Component>> all;
    snapshot(all, wanted);
    for (auto& w : all) {
        auto c = w.lock();
        if (c && c->object().activeInScene() && !c->object().isDestroyed()) f(*c);
    }
}

template <class F, class Wanted>
void Scene::forEachActiveComponent(KeptComponents& kept, F&& f, Wanted&& wanted) {
    if (kept.version != structure_) {
        snapshot(kept.items, wanted);
        kept.version = structure_;
    }
    // Walk a copy: what f changes takes a new snapshot for the next walk.
    auto all = kept.items;
    for (auto& w : all) {
        auto c = w.lock();
        if (c && c->object().activeInScene() && !c->object().isDestroyed()) f(*c);
    }
}

template <class F>
void Scene::forEachCreatedComponent(F&& f) {
    std::vector<std::weak_ptr<Component>> all;
    snapshot(all, [](const Component&) { return true; }, false);
    for (auto& w : all) {
        auto c = w.lock();
        if (c && c->created_ && !c->isRemoved() && !c->object().isDestroyed()) f(*c);
    }
}

}  // namespace engine
