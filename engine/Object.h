#pragma once
// A scene object: a name, a place in the tree, an own active flag, a
// transform and an ordered list of components. An object is active in the
// scene when it and all its ancestors are active; changes of that state
// reach the components as becameActive / becameInactive, in tree order.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Scene;
class ComponentClass;

class Object : public std::enable_shared_from_this<Object> {
public:
    Object(Scene* scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return *scene_; }
    Ref<Object> ref() { return Ref<Object>(shared_from_this()); }

    // Tree.
    Object* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Object* childAt(size_t i) const { return children_.at(i).get(); }
    Object* child(std::string_view name) const;       // first direct child of that name
    Object* find(std::string_view path) const;        // relative path: "a/b", "../c", "."
    std::string path() const;                         // "/Root/Group/Frame"
    bool isAncestorOf(const Object* other) const;

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInScene() const { return activeInScene_; }
    void setActive(bool active);

    // Transform: local values, and world values through the parents.
    Vec2 localPosition() const { return position_; }
    float localRotation() const { return rotation_; }
    Vec2 localScale() const { return scale_; }
    void setLocalPosition(Vec2 p);
    void setLocalRotation(float degrees);
    void setLocalScale(Vec2 s);
    Vec2 worldPosition() const;
    float worldRotation() const;  // degrees, in [0, 360)
    Vec2 worldScale() const;
    void setWorldPosition(Vec2 p);
    void setWorldRotation(float degrees);

    // Components.
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* add();
    Component* add(const ComponentClass& cls);
    // Takes a component off the object at once, as destroying the object
    // would for it alone: its routines end, becameInactive (when active) and
    // destroyed (when created) come now, and afterwards it receives no hook
    // or message and get<T>() no longer finds it. Safe inside any hook,
    // the component's own included.
    void remove(Component& c);

    // Destruction happens at the next safe point (never inside a walk).
    void destroy();
    bool isDestroyed() const { return destroyPending_; }

    // Where the object was written in scene data, for error messages.
    std::string sourceFile;
    int sourceLine = 0;
    std::string where() const { return sourceFile + ":" + std::to_string(sourceLine); }

private:
    friend class Scene;
    friend class SceneLoader;
    void attach(std::shared_ptr<Component> c, const ComponentClass& cls);

    Scene* scene_;
    std::string name_;
    Object* parent_ = nullptr;
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInScene_ = false;
    bool destroyPending_ = false;
    bool root_ = false;  // a root of the running scene
    Vec2 position_{};
    float rotation_ = 0;
    Vec2 scale_{1, 1};
};

}  // namespace engine

#include "engine/ClassInfo.h"

namespace engine {
template <class T>
T* Object::add() {
    auto c = std::make_shared<T>();
    T* raw = c.get();
    attach(std::move(c), ComponentClass::of<T>());
    return raw;
}
}  // namespace engine
