#pragma once
// How a component class describes itself, once, next to the class:
//
//   void FrameMover::describe(engine::ClassInfo<FrameMover>& c) {
//       c.field("nextFrame", &FrameMover::nextFrame).required();
//       c.field("soundMove", &FrameMover::soundMove);
//   }
//   HK_COMPONENT(FrameMover);
//
// Fields are read from scene data by their C++ type; operations received by
// name take their argument kind from the member function's parameter, so a
// wrong declaration does not compile. Plain records (clsRequirement and the
// like) describe their fields the same way with RecordInfo.

#include <concepts>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Data.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Value.h"

namespace engine {

// Context of reading one component's or record's fields.
class ReadContext {
public:
    ReadContext(Diagnostics& d, Object* s) : diag(d), self(s) {}
    Diagnostics& diag;
    Object* self = nullptr;  // relative paths start here

    // Defers an object reference until the whole scene exists. `assign`
    // returns an empty text on success, or why the object does not fit.
    using Assign = std::function<std::string(Object&)>;
    void refer(const Data& at, std::string path, Assign assign);

    std::function<bool(const std::string&)> pictureExists;
    std::filesystem::path picturesDir;  // where pictures are looked for, for messages

    struct Pending {
        Object* self;
        std::string where;
        std::string path;
        Assign assign;
    };
    std::vector<Pending>* pending = nullptr;
};

// Enumerations name their values for scene data by specialising this.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

template <class R>
class RecordInfo;

template <class R>
concept Record = std::is_class_v<R> && requires(RecordInfo<R>& info) { R::describe(info); };

template <class M>
struct Codec;

namespace detail {
bool readInt(const Data& d, int32_t& out, ReadContext& ctx);
bool readFloat(const Data& d, float& out, ReadContext& ctx);
bool readBool(const Data& d, bool& out, ReadContext& ctx);
bool readText(const Data& d, std::string& out, ReadContext& ctx);
bool readPath(const Data& d, std::string& out, ReadContext& ctx);
void unknownField(const Data& at, const std::string& field, const std::string& owner, ReadContext& ctx);
}  // namespace detail

template <>
struct Codec<int32_t> {
    static void read(const Data& d, int32_t& out, ReadContext& ctx) { detail::readInt(d, out, ctx); }
};
template <>
struct Codec<float> {
    static void read(const Data& d, float& out, ReadContext& ctx) { detail::readFloat(d, out, ctx); }
};
template <>
struct Codec<bool> {
    static void read(const Data& d, bool& out, ReadContext& ctx) { detail::readBool(d, out, ctx); }
};
template <>
struct Codec<std::string> {
    static void read(const Data& d, std::string& out, ReadContext& ctx) { detail::readText(d, out, ctx); }
};
template <>
struct Codec<Vec2> {
    static void read(const Data& d, Vec2& out, ReadContext& ctx);
};
template <>
struct Codec<Color> {
    static void read(const Data& d, Color& out, ReadContext& ctx);
};
template <>
struct Codec<Rect> {
    static void read(const Data& d, Rect& out, ReadContext& ctx);
};
template <>
struct Codec<Picture> {
    static void read(const Data& d, Picture& out, ReadContext& ctx);
};
template <>
struct Codec<Ref<Object>> {
    static void read(const Data& d, Ref<Object>& out, ReadContext& ctx) {
        std::string path;
        if (d.isNull() || !detail::readPath(d, path, ctx)) return;
        ctx.refer(d, path, [&out](Object& o) {
            out = o.ref();
            return std::string();
        });
    }
};

// A reference to a component: the path names an object that carries one.
template <class C>
    requires std::derived_from<C, Component>
struct Codec<Ref<C>> {
    static void read(const Data& d, Ref<C>& out, ReadContext& ctx) {
        std::string path;
        if (d.isNull() || !detail::readPath(d, path, ctx)) return;
        ctx.refer(d, path, [&out](Object& o) -> std::string {
            C* c = o.get<C>();
            if (!c) return "it has no " + ComponentClass::of<C>().name;
            out = c->template ref<C>();
            return {};
        });
    }
};

template <NamedEnum E>
struct Codec<E> {
    static void read(const Data& d, E& out, ReadContext& ctx) {
        std::string s;
        if (!detail::readText(d, s, ctx)) return;
        for (auto& [name, value] : EnumNames<E>::values) {
            if (s == name || s == std::to_string(static_cast<int>(value))) {
                out = value;
                return;
            }
        }
        std::string allowed;
        for (auto& [name, value] : EnumNames<E>::values) allowed += std::string(allowed.empty() ? "" : ", ") + name;
        ctx.diag.error(d, "'" + s + "' is not one of " + allowed);
    }
};

// An optional field: absent or null leaves it empty.
template <class X>
struct Codec<std::optional<X>> {
    static void read(const Data& d, std::optional<X>& out, ReadContext& ctx) {
        if (d.isNull()) {
            out.reset();
            return;
        }
        X x{};
        Codec<X>::read(d, x, ctx);
        out = std::move(x);
    }
};

template <class X>
struct Codec<std::vector<X>> {
    static void read(const Data& d, std::vector<X>& out, ReadContext& ctx) {
        out.clear();
        if (d.isNull()) return;
        if (!d.isSequence()) {
            ctx.diag.error(d, "expected a list, found " + d.kindName());
            return;
        }
        // Sized first: deferred references point into the elements.
        out.resize(d.items.size());
        for (size_t i = 0; i < d.items.size(); ++i) Codec<X>::read(d.items[i], out[i], ctx);
    }
};

// Reads a map of fields into an instance, reporting unknown names.
void readFields(const std::vector<FieldInfo>& fields, const std::string& owner, void* instance, const Data& d,
                ReadContext& ctx);

template <class Owner>
class FieldTable {
public:
    explicit FieldTable(std::vector<FieldInfo>& fields) : fields_(fields) {}
    template <class M>
    void add(std::string name, M Owner::*member) {
        fields_.push_back({std::move(name), [member](void* inst, const Data& d, ReadContext& ctx) {
                               Codec<M>::read(d, static_cast<Owner*>(inst)->*member, ctx);
                           }});
    }

private:
    std::vector<FieldInfo>& fields_;
};

template <class R>
class RecordInfo {
public:
    template <class M>
    RecordInfo& field(std::string name, M R::*member) {
        FieldTable<R>(fields).add(std::move(name), member);
        return *this;
    }
    std::vector<FieldInfo> fields;
    std::string name;
};

template <class R>
const RecordInfo<R>& recordInfo(const char* name) {
    static const RecordInfo<R> info = [name] {
        RecordInfo<R> i;
        i.name = name;
        R::describe(i);
        return i;
    }();
    return info;
}

template <Record R>
struct Codec<R> {
    static void read(const Data& d, R& out, ReadContext& ctx) {
        const auto& info = recordInfo<R>(R::kRecordName);
        readFields(info.fields, info.name, &out, d, ctx);
    }
};

namespace detail {
template <class A>
struct ArgOf;
template <>
struct ArgOf<void> {
    static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgOf<const std::string&> {
    static constexpr ArgKind kind = ArgKind::Text;
    static const std::string& get(const Value& v) { return std::get<std::string>(v); }
};
template <>
struct ArgOf<std::string> : ArgOf<const std::string&> {};
template <>
struct ArgOf<int32_t> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int32_t get(const Value& v) { return std::get<int32_t>(v); }
};
template <>
struct ArgOf<Ref<Object>> {
    static constexpr ArgKind kind = ArgKind::Object;
    static Ref<Object> get(const Value& v) { return std::get<Ref<Object>>(v); }
};
template <>
struct ArgOf<const Ref<Object>&> : ArgOf<Ref<Object>> {};
}  // namespace detail

template <class T>
class ClassInfo {
public:
    explicit ClassInfo(ComponentClass& c) : c_(c) {}

    template <class M, class B>
        requires std::is_base_of_v<B, T>
    ClassInfo& field(std::string name, M B::*member) {
        FieldTable<T>(c_.fields).add(std::move(name), static_cast<M T::*>(member));
        return *this;
    }
    // The field just declared must be set in the scene.
    ClassInfo& required() {
        c_.fields.back().required = true;
        return *this;
    }
    // The field just declared is hidden in the scene editor (an attribute for
    // the editor only: scene data may still set it, and the loader reads it
    // as any other field).
    ClassInfo& hiddenInEditor() {
        c_.fields.back().hiddenInEditor = true;
        return *this;
    }

    // An operation received by name; its argument kind follows the parameter.
    // An operation that returns a Routine is started as a timed routine.
    template <class R>
    ClassInfo& operation(std::string name, R (T::*fn)()) {
        c_.operations.push_back({name, ArgKind::None, [fn, name](Component& c, const Value&) {
                                     T& self = static_cast<T&>(c);
                                     run<R>(self, name, [&] { return (self.*fn)(); });
                                 }});
        return *this;
    }
    template <class R, class A>
    ClassInfo& operation(std::string name, R (T::*fn)(A)) {
        using Arg = detail::ArgOf<A>;
        c_.operations.push_back({name, Arg::kind, [fn, name](Component& c, const Value& v) {
                                     T& self = static_cast<T&>(c);
                                     run<R>(self, name, [&] { return (self.*fn)(Arg::get(v)); });
                                 }});
        return *this;
    }

    // A timed routine that the class starts by name.
    ClassInfo& routine(std::string name, Routine (T::*fn)()) {
        c_.routines.push_back({name, [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    ClassInfo& resetsStatics(void (*fn)()) {
        c_.resetStatics = fn;
        return *this;
    }
    ClassInfo& validates(void (*fn)(T&, Diagnostics&)) {
        c_.validate = [fn](Component& c, Diagnostics& d) { fn(static_cast<T&>(c), d); };
        return *this;
    }

private:
    template <class R, class F>
    static void run(T& self, const std::string& name, F&& invoke) {
        if constexpr (std::is_same_v<R, Routine>)
            self.startRoutine(invoke(), name);
        else if constexpr (std::is_void_v<R>)
            invoke();
        else
            (void)invoke();
    }
    ComponentClass& c_;
};

// Whether T declares update / fixedStep itself (or inherits one that is not
// Component's): a member pointer names the class that declares the member.
template <class T>
constexpr bool ownsUpdate() {
    if constexpr (requires { &T::update; })
        return !std::is_same_v<decltype(&T::update), void (Component::*)(float)>;
    return true;
}
template <class T>
constexpr bool ownsFixedStep() {
    if constexpr (requires { &T::fixedStep; })
        return !std::is_same_v<decltype(&T::fixedStep), void (Component::*)()>;
    return true;
}

template <class T>
bool registerComponent(const char* name) {
    auto cls = std::make_unique<ComponentClass>();
    cls->name = name;
    cls->type = std::type_index(typeid(T));
    cls->make = [] { return std::make_shared<T>(); };
    cls->updates = ownsUpdate<T>();
    cls->fixedSteps = ownsFixedStep<T>();
    using Hook = void (Component::*)();
    cls->takesTaps = !std::is_same_v<decltype(&T::onPress), Hook> || !std::is_same_v<decltype(&T::onRelease), Hook> ||
                     !std::is_same_v<decltype(&T::onTap), Hook>;
    if constexpr (requires(ClassInfo<T>& info) { T::describe(info); }) {
        ClassInfo<T> info(*cls);
        T::describe(info);
    }
    ComponentClass::add(std::move(cls));
    return true;
}

}  // namespace engine

// Registers a component class under its C++ name; use once, in its .cpp.
#define HK_COMPONENT(T) \
    [[maybe_unused]] static const bool hk_registered_##T = ::engine::registerComponent<T>(#T)
