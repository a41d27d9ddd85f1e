/*
 * Handles lookup in the object tree, transforms composed through the parents, and the component
 * list. World values are not cached: each call climbs to the root. Setters return early when
 * nothing changes and otherwise report to the scene, so the scene pointer must be valid by then.
 * Own flags and lists are updated before the scene is told, because it may run component hooks at
 * once.
 */
#include "engine/Object.h"

#include <algorithm>

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

Object::Object(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

Object::~Object() = default;

Object* Object::child(std::string_view name) const {
    // A child waiting for destruction is skipped, so a replacement of the same name is found right
    // away.
    for (auto& c : children_)
        if (c->name_ == name && !c->destroyPending_) return c.get();
    return nullptr;
}

Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" equals "a/b", and a leading slash does not jump to
        // the root: "/a" still starts at this object. An empty path returns the object itself, and
        // ".." above a root gives nullptr.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parent_;
        } else {
            at = at->child(part);
        }
        if (!at) return nullptr;
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const {
    // Sized first and filled from the end, so a deep path costs its length.
    size_t length = 0;
    for (const Object* o = this; o; o = o->parent_) length += 1 + o->name_.size();
    std::string p(length, '/');
    // For Root/A the length is 5 + 2 = 7: "A" goes to index 6, then "Root" to index 1, and the
    // slashes at 5 and 0 remain from the fill.
    size_t end = length;
    for (const Object* o = this; o; o = o->parent_) {
        end -= o->name_.size();
        p.replace(end, o->name_.size(), o->name_);
        --end;
    }
    return p;
}

// An object is not its own ancestor, and a null argument gives false.
bool Object::isAncestorOf(const Object* other) const {
    for (const Object* o = other ? other->parent_ : nullptr; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->markChanged();
    scene_->refreshActivation(*this);
}

void Object::setLocalPosition(Vec2 p) {
    if (position_ == p) return;
    position_ = p;
    scene_->markChanged();
}

// Stored as given, without wrapping: 370 stays 370 here, though worldRotation() reports 10.
void Object::setLocalRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    scene_->markChanged();
}

void Object::setLocalScale(Vec2 s) {
    if (scale_ == s) return;
    scale_ = s;
    scene_->markChanged();
}

Vec2 Object::worldPosition() const {
    if (!parent_) return position_;
    // Scale comes first, then rotation, then the parent's position. Under a parent at (100, 50)
    // with scale 2 and rotation 90, a child at (10, 0) becomes (20, 0), then (0, -20), and lands
    // at (100, 30).
    Vec2 p = rotateDegrees(position_ * parent_->worldScale(), parent_->worldRotation());
    return parent_->worldPosition() + p;
}

float Object::worldRotation() const {
    return normalizeDegrees(parent_ ? parent_->worldRotation() + rotation_ : rotation_);
}

Vec2 Object::worldScale() const { return parent_ ? parent_->worldScale() * scale_ : scale_; }

void Object::setWorldPosition(Vec2 p) {
    if (!parent_) return setLocalPosition(p);
    // Undoes worldPosition() in reverse order: position, rotation, then scale. An axis with zero
    // scale cannot be undone, so its local value becomes 0 instead of a division by zero.
    Vec2 rel = rotateDegrees(p - parent_->worldPosition(), -parent_->worldRotation());
    Vec2 s = parent_->worldScale();
    setLocalPosition({s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0});
}

void Object::setWorldRotation(float degrees) {
    setLocalRotation(parent_ ? degrees - parent_->worldRotation() : degrees);
}

void Object::attach(std::shared_ptr<Component> c, const ComponentClass& cls) {
    // Owner and class are set before the scene hears of the component, whose hooks may need them.
    // The class is kept by pointer and must outlive the component.
    c->object_ = this;
    c->class_ = &cls;
    components_.push_back(c);
    scene_->markChanged();
    // Added to an object that is active now: it is created and activated at once.
    if (activeInScene_) scene_->componentAdded(*this, *components_.back());
}

Component* Object::add(const ComponentClass& cls) {
    auto c = cls.make();
    Component* raw = c.get();
    attach(std::move(c), cls);
    return raw;
}

void Object::remove(Component& c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == &c; });
    // A component that is not on this object, or was already removed, is ignored.
    if (it == components_.end()) return;
    std::shared_ptr<Component> hold = *it;  // alive until its last hook has returned
    components_.erase(it);
    scene_->componentRemoved(c);
}

void Object::destroy() {
    if (destroyPending_) return;
    scene_->destroyLater(*this);
}

}  // namespace engine
