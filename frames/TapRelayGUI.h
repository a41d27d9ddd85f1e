#pragma once
// An on-screen button: it grows a little while pressed, sends its message
// when the press ends, and shows its caption in the device language (again
// when the language is switched while playing).

#include "engine/Component.h"
#include "frames/TapRelayCore.h"

namespace hk {

class TapRelayGUI : public engine::Component, public TapRelayCore {
public:
    engine::Ref<engine::Object> txEn;
    engine::Ref<engine::Object> txJa;
    engine::Ref<engine::Object> tx;

    static void describe(engine::ClassInfo<TapRelayGUI>& c);
    void created() override;
    void becameActive() override;
    void onPress() override;
    void onRelease() override;
    void languageChanged() override;

private:
    void showCaption();
};

}  // namespace hk
