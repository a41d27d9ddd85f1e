#pragma once
// A hotspot of the room whose press sends a by-name message.

#include "engine/Component.h"
#include "frames/TapRelayCore.h"

namespace hk {

class TapRelay : public engine::Component, public TapRelayCore {
public:
    static void describe(engine::ClassInfo<TapRelay>& c);
    void started() override;
    void onPress() override;
};

}  // namespace hk
