#pragma once
// What the two tap relays share: the configured message, how its target is
// found, and the send. A plain part of both components, not a component.

#include <string>

#include "engine/Describe.h"
#include "engine/Ref.h"
#include "frames/SendMessageData.h"

namespace hk {

struct TapRelayCore {
    bool isPressed = false;
    eTapRelayKind kind = eTapRelayKind::Parent;
    engine::Ref<engine::Object> callObject;
    std::string callFunction;  // empty: the default tap message
    bool useVariable = false;
    std::string callVariable;

    template <class T>
    static void describeFields(engine::ClassInfo<T>& c) {
        c.field("kind", &TapRelayCore::kind);
        c.field("callObject", &TapRelayCore::callObject);
        c.field("callFunction", &TapRelayCore::callFunction);
        c.field("useVariable", &TapRelayCore::useVariable);
        c.field("callVariable", &TapRelayCore::callVariable);
    }

    // Works out callObject from kind (at start; fixed from then on).
    void resolveTarget(engine::Object& self);
    // "On" + own name + "Click" to the parent, or the configured message.
    void send(engine::Object& self);
};

}  // namespace hk
