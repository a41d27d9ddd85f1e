/*
 * Owns the tree of objects and delivers the life-cycle hooks of their components. Objects enter
 * through addChild() or adopt(); refreshActivation() then compares each object's wanted state with
 * its current one and calls activate() or deactivate(). destroyLater() only marks and queues, and
 * flushDestroyed() does the work through destroyNow(). Hooks may change the tree, so the walks
 * that run them go over copies or weak pointers and look at the state again on the way. Changes
 * also bump the structure count, which makes kept component snapshots stale.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/Guard.h"

namespace engine {

namespace {
// The log's name of a hook call, built only when the hook fails.
auto where(const Component& c, const char* hook) {
    return [&c, hook] { return c.label(hook); };
}

// Parents come before their children, which refreshActivation() relies on: a parent's state is
// settled before its children are judged.
void preOrder(Object& top, std::vector<std::weak_ptr<Object>>& out) {
    out.push_back(top.weak_from_this());
    for (auto& c : top.children()) preOrder(*c, out);
}
}  // namespace

Scene::~Scene() { clearAll(); }

Object* Scene::create(std::string name, Object* parent) {
    auto o = makeDetached(std::move(name));
    Object* raw = o.get();
    if (parent)
        addChild(*parent, std::move(o));
    else
        adopt(std::move(o));
    return raw;
}

std::shared_ptr<Object> Scene::makeDetached(std::string name) {
    return std::make_shared<Object>(this, std::move(name));
}

void Scene::addChild(Object& parent, std::shared_ptr<Object> child) {
    child->parent_ = &parent;
    Object& c = *child;
    parent.children_.push_back(std::move(child));
    structureChanged();
    markChanged();
    refreshActivation(c);
}

void Scene::adopt(std::shared_ptr<Object> root) {
    root->root_ = true;
    root->parent_ = nullptr;
    Object& r = *root;
    roots_.push_back(std::move(root));
    structureChanged();
    markChanged();
    refreshActivation(r);
}

Object* Scene::findByName(std::string_view name) const {
    std::vector<Object*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->isDestroyed()) continue;
        if (o->name() == name) return o;
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

Object* Scene::findPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first || r->isDestroyed()) continue;
        if (slash == std::string_view::npos) return r.get();
        // Several roots may share a name: for "A/B", an A without a B does not end the search, and
        // the next A is tried.
        if (Object* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void Scene::keep(Object& obj) {
    if (isKept(obj)) return;
    if (obj.parent_) {
        // Kept objects live at the root.
        auto& siblings = obj.parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &obj; });
        // Holds the object while it is in neither list; erasing it from its siblings could
        // otherwise free it.
        std::shared_ptr<Object> self = *it;
        siblings.erase(it);
        obj.parent_ = nullptr;
        obj.root_ = true;
        roots_.push_back(self);
        structureChanged();
        // A root no longer depends on its old parent, so an object that was off only because of
        // that parent turns on here.
        refreshActivation(obj);
    }
    kept_.push_back(&obj);
}

bool Scene::keepFirstInstance(Ref<Object>& instance, Object& obj) {
    if (instance && instance.get() != &obj) {
        obj.destroy();
        return false;
    }
    instance = obj.ref();
    keep(obj);
    return true;
}

bool Scene::isKept(const Object& obj) const { return std::find(kept_.begin(), kept_.end(), &obj) != kept_.end(); }

void Scene::markChanged() { engine_.markChanged(); }

// An object's active-in-scene state follows its own flag and its parent's
// state. Callbacks may change the tree during the walk; every object is
// judged again when its turn comes.
void Scene::refreshActivation(Object& top) {
    std::vector<std::weak_ptr<Object>> order;
    preOrder(top, order);
    for (auto& w : order) {
        auto o = w.lock();
        if (!o) continue;
        bool attached = o->parent_ ? o->parent_->activeInScene_ : o->root_;
        bool effective = o->activeSelf_ && attached && !o->destroyPending_;
        if (effective == o->activeInScene_) continue;
        if (effective)
            activate(*o);
        else
            deactivate(*o);
    }
}

void Scene::activate(Object& o) {
    o.activeInScene_ = true;
    structureChanged();
    markChanged();
    // A copy, since a hook may add or remove components; one added meanwhile gets its hooks
    // through componentAdded().
    auto comps = o.components_;
    for (auto& c : comps) {
        if (!o.activeInScene_ || o.destroyPending_) break;
        if (c->object_ == &o) notifyActive(o, *c);
    }
}

// created() runs once in a component's life, becameActive() on each activation. created() does not
// wait for the object to be active, but the rest does, and the check is made after it because
// created() itself may switch the object off.
void Scene::notifyActive(Object& o, Component& c) {
    if (c.active_ || c.removed_) return;
    if (!c.created_) {
        c.created_ = true;
        guarded(where(c, "created"), [&] { c.created(); });
        if (!o.activeInScene_ || o.destroyPending_ || c.removed_) return;
    }
    // Set before the hook, so that switching the object off inside becameActive() still delivers
    // becameInactive().
    c.active_ = true;
    guarded(where(c, "becameActive"), [&] { c.becameActive(); });
    if (!c.started_) pendingStarts_.push_back(c.weak_from_this());
}

void Scene::componentAdded(Object& o, Component& c) {
    structureChanged();
    notifyActive(o, c);
}

void Scene::componentRemoved(Component& c) {
    c.removed_ = true;
    structureChanged();
    engine_.routines().cancelOwnedBy(&c);
    if (c.active_) {
        c.active_ = false;
        guarded(where(c, "becameInactive"), [&] { c.becameInactive(); });
    }
    if (c.created_) guarded(where(c, "destroyed"), [&] { c.destroyed(); });
    markChanged();
}

void Scene::deactivate(Object& o) {
    o.activeInScene_ = false;
    structureChanged();
    markChanged();
    // Routines and tweens end with their object.
    for (auto& c : o.components_) engine_.routines().cancelOwnedBy(c.get());
    engine_.tweens().cancelFor(&o);
    auto comps = o.components_;
    for (auto& c : comps) {
        if (!c->active_) continue;
        c->active_ = false;
        guarded(where(*c, "becameInactive"), [&] { c->becameInactive(); });
    }
}

void Scene::destroyLater(Object& obj) {
    std::vector<std::weak_ptr<Object>> all;
    // The whole subtree is marked at once, so lookups by name skip it until the flush; only the
    // top is queued, as destroyNow() takes its subtree along.
    preOrder(obj, all);
    for (auto& w : all)
        if (auto o = w.lock()) o->destroyPending_ = true;
    toDestroy_.push_back(obj.weak_from_this());
}

void Scene::flushDestroyed() {
    while (!toDestroy_.empty()) {
        // Hooks may queue more objects, so the list is moved out first and the loop repeats until
        // none is left.
        auto list = std::move(toDestroy_);
        toDestroy_.clear();
        for (auto& w : list)
            if (auto o = w.lock()) destroyNow(*o);
    }
}

void Scene::destroyNow(Object& o) {
    // Removing o from its parent or from the roots below may drop the last other owner.
    std::shared_ptr<Object> hold = o.shared_from_this();
    std::vector<std::weak_ptr<Object>> all;
    preOrder(o, all);
    // Two passes: the whole subtree becomes inactive before the first destroyed() hook runs.
    for (auto& w : all) {
        auto x = w.lock();
        if (!x) continue;
        x->destroyPending_ = true;
        if (x->activeInScene_) deactivate(*x);
    }
    for (auto& w : all) {
        auto x = w.lock();
        if (!x) continue;
        auto comps = x->components_;
        for (auto& c : comps) {
            if (c->removed_) continue;
            engine_.routines().cancelOwnedBy(c.get());
            if (c->created_) guarded(where(*c, "destroyed"), [&] { c->destroyed(); });
        }
    }
    std::erase(kept_, &o);
    structureChanged();
    if (o.parent_) {
        std::erase_if(o.parent_->children_, [&](auto& c) { return c.get() == &o; });
        o.parent_ = nullptr;
    } else {
        std::erase_if(roots_, [&](auto& c) { return c.get() == &o; });
    }
    markChanged();
}

void Scene::replace(std::string name, std::vector<std::shared_ptr<Object>> newRoots) {
    // A copy, because destroyNow() erases from roots_. It also keeps the old roots in memory until
    // this returns.
    std::vector<std::shared_ptr<Object>> old = roots_;
    for (auto& r : old)
        if (!isKept(*r)) destroyNow(*r);
    flushDestroyed();
    name_ = std::move(name);
    // Roots enter one at a time, so hooks of the first cannot yet find the later ones by name.
    for (auto& r : newRoots) adopt(std::move(r));
}

void Scene::clearAll() {
    std::vector<std::shared_ptr<Object>> old = roots_;
    for (auto& r : old) destroyNow(*r);
    toDestroy_.clear();
    kept_.clear();
    pendingStarts_.clear();
    roots_.clear();
    name_.clear();
}

std::vector<std::weak_ptr<Component>> Scene::takePendingStarts() {
    // Starts queued while the caller works through this batch go into the next one.
    auto out = std::move(pendingStarts_);
    pendingStarts_.clear();
    return out;
}

}  // namespace engine
