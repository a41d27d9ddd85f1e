/*
 * Looks the operation up in each component's class, checks the argument's kind against the
 * declared one and invokes it. The pointer and reference overloads end in the object overload,
 * which does the work. A wrong kind or a missing receiver is logged, while a null target throws.
 */
#include "engine/Messages.h"

#include <memory>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::Text: return "a text";
        case ArgKind::Int: return "an integer";
        case ArgKind::Object: return "an object";
    }
    return "?";
}

int send(Object& target, std::string_view operation, const Value& arg) {
    // Copy the list: a receiver may add or destroy components.
    std::vector<std::shared_ptr<Component>> receivers = target.components();
    int delivered = 0;
    bool wrongKind = false;
    for (auto& c : receivers) {
        const OperationInfo* op = c->componentClass().operation(operation);
        // Asked at each turn because an earlier receiver may have removed this component; the
        // copied shared_ptr keeps it alive until then.
        if (!op || c->isRemoved()) continue;
        if (op->kind != kindOf(arg)) {
            Log::error("Message \"" + std::string(operation) + "\" to " + target.path() + " carries " +
                       argKindName(kindOf(arg)) + ", but " + c->componentClass().name + " takes " +
                       argKindName(op->kind) + ".");
            wrongKind = true;
            continue;
        }
        // Counted before the call, so a receiver that fails inside its boundary still counts as
        // reached.
        ++delivered;
        guarded([&] { return c->label(operation); }, [&] { op->invoke(*c, arg); });
    }
    // A kind mismatch has logged its own error, so it is not also reported as a missing receiver,
    // though the result is 0 in both cases.
    if (delivered == 0 && !wrongKind)
        Log::error("Message \"" + std::string(operation) + "\" has no receiver on " + target.path() + ".");
    return delivered;
}

int send(Object* target, std::string_view operation, const Value& arg) {
    if (!target)
        throw MissingReference("message \"" + std::string(operation) + "\" sent to an object that does not exist");
    return send(*target, operation, arg);
}

int send(const Ref<Object>& target, std::string_view operation, const Value& arg) {
    return send(target.get(), operation, arg);
}

}  // namespace engine
