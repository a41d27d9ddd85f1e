/*
 * Fixes the target of a relay's message once, then sends by name; both take the relay's own object
 * as self, so resolveTarget() must run before a configured message is sent.
 */
#include "frames/TapRelayCore.h"

#include "engine/Log.h"
#include "engine/Messages.h"

namespace hk {

void TapRelayCore::resolveTarget(engine::Object& self) {
    isPressed = false;
    switch (kind) {
        case eTapRelayKind::ParentParent:
            // Without a grandparent the target becomes an empty reference.
            callObject = self.parent() && self.parent()->parent() ? self.parent()->parent()->ref()
                                                                  : engine::Ref<engine::Object>();
            break;
        case eTapRelayKind::Parent:
            callObject = self.parent() ? self.parent()->ref() : engine::Ref<engine::Object>();
            break;
        case eTapRelayKind::Option:
            if (!callObject) engine::Log::error("Error!! Button CallObject not set.");
            break;
    }
}

void TapRelayCore::send(engine::Object& self) {
    // The default message goes to the direct parent whatever kind says: "Door" sends
    // "OnDoorClick".
    if (callFunction.empty())
        engine::send(self.parent(), "On" + self.name() + "Click");
    else if (useVariable)
        engine::send(callObject, callFunction, callVariable);
    else
        engine::send(callObject, callFunction);
}

}  // namespace hk
