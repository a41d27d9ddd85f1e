#pragma once
// What the engine knows of a component class: its scene name, how to make
// one, its fields (read from scene data), the operations it receives by name
// with their argument kinds, and the timed routines it can start by name.
// A class describes itself once, in a static describe() next to the class;
// see engine/Describe.h.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Value.h"

namespace engine {

class Component;
class Routine;
class ReadContext;
struct Data;

// Problems found in scene data: each names the file and line.
struct Diagnostic {
    std::string where;
    std::string message;
};

// The first kListed problems are kept; later ones are only counted (one
// bad line that templates repeat could otherwise list thousands).
class Diagnostics {
public:
    static constexpr size_t kListed = 100;

    void error(const Data& at, std::string message);
    void error(std::string where, std::string message);
    bool empty() const { return count_ == 0; }
    const std::vector<Diagnostic>& items() const { return items_; }  // the first kListed
    size_t count() const { return count_; }                          // all of them
    // One line per problem kept, then "... and N more problems" if any.
    std::string text() const;
    std::string moreLine() const;  // that last line, or "" when all are kept

private:
    std::vector<Diagnostic> items_;
    size_t count_ = 0;
};

struct FieldInfo {
    std::string name;
    // Reads the field of `instance` (a component or a record) from data.
    std::function<void(void* instance, const Data&, ReadContext&)> read;
    bool required = false;  // scene data must set it
    bool hiddenInEditor = false;  // for the scene editor only; loading ignores it
};

struct OperationInfo {
    std::string name;
    ArgKind kind;
    std::function<void(Component&, const Value&)> invoke;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Component&)> make;
};

class ComponentClass {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<RoutineInfo> routines;
    // Process-wide (static) state of the class, reset on a restart.
    std::function<void()> resetStatics;
    // Checks on a loaded scene that only the class can judge.
    std::function<void(Component&, Diagnostics&)> validate;
    // Whether the class has an update or fixedStep of its own: the frame
    // loop visits only those. A class the engine cannot inspect (one that
    // never registered) counts as having both.
    bool updates = true;
    bool fixedSteps = true;
    // It answers presses on its object's tap area (overrides onPress,
    // onRelease or onTap): what keyboard focus may land on.
    bool takesTaps = false;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
    const RoutineInfo* routine(std::string_view n) const;

    template <class T>
    static const ComponentClass& of() {
        return of(std::type_index(typeid(T)));
    }
    static const ComponentClass& of(std::type_index type);
    static const ComponentClass* named(std::string_view name);
    static std::vector<const ComponentClass*> all();
    static void add(std::unique_ptr<ComponentClass> cls);
    // Resets the static state of every class (a process restart).
    static void resetAllStatics();
};

}  // namespace engine
