#pragma once
// The press pattern shared by every press-animated hotspot: a pressed look
// and a gate set at once, and a routine that restores the rest look 0.1 s
// later and then runs the component's follow-up. The look is an overlay
// (spriteON is a child object shown while pressed) or a sprite swap
// (spriteON is a picture that the own sprite shows while pressed; at rest it
// shows none, so the art beneath shows the button at rest).

#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace hk {

struct OverlayLook {
    using Field = engine::Ref<engine::Object>;
    static void show(engine::Component&, const Field& spriteON, bool pressed) {
        if (spriteON) spriteON->setActive(pressed);
    }
};

struct SpriteSwapLook {
    using Field = engine::Picture;
    static void show(engine::Component& self, const Field& spriteON, bool pressed) {
        if (auto* own = self.object().get<engine::Sprite>()) own->setPicture(pressed ? spriteON : engine::Picture{});
    }
};

template <class Look>
class PressButton : public engine::Component {
public:
    typename Look::Field spriteON;
    bool isPress = false;

    template <class T>
    static void describePress(engine::ClassInfo<T>& c) {
        c.field("spriteON", &PressButton::spriteON);
    }
    // For buttons that their panel presses: "ButtonPress" by name, the
    // panel's answer to a tap it accepted.
    template <class T>
    static void describePressedByPanel(engine::ClassInfo<T>& c) {
        void (T::*press)() = &PressButton::PressedByPanel;
        c.operation("ButtonPress", press);
    }

    void InitButton() {
        Look::show(*this, spriteON, false);
        isPress = false;
    }

    // Pressed now; at rest 0.1 s later, then `followUp`. The routine ends
    // with the object, leaving the pressed look until InitButton runs again.
    void ButtonPress(std::function<void()> followUp = {}) {
        isPress = true;
        Look::show(*this, spriteON, true);
        startRoutine(ButtonUp(std::move(followUp)), "ButtonUp");
    }

    // A tap on a button that its panel presses: ignored while gated, else
    // the gate closes and the message goes to the panel, whose "ButtonPress"
    // answer arrives before this returns.
    void TapToPanel(std::string_view message, const engine::Value& arg = {}) {
        if (isPress) return;
        isPress = true;
        engine::send(parentObject(), message, arg);
    }

private:
    void PressedByPanel() { ButtonPress(); }

    engine::Routine ButtonUp(std::function<void()> followUp) {
        co_await engine::wait(0.1);
        InitButton();
        if (followUp) followUp();
    }
};

}  // namespace hk
