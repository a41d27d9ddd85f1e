/*
 * Shows one caption at a time and fades it out. Refuse and Say pick a text in the device language
 * and pass it to show, which restarts the clock and activates the object; update then ages the
 * caption and deactivates the object once the fade is over.
 */
#include "presentation/RefusalCaption.h"

#include <algorithm>

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace hk {

void RefusalCaption::describe(engine::ClassInfo<RefusalCaption>& c) {
    c.field("label", &RefusalCaption::label).required();
    c.field("plate", &RefusalCaption::plate);
    c.field("lockedEn", &RefusalCaption::lockedEn).required();
    c.field("lockedJa", &RefusalCaption::lockedJa).required();
    c.field("misfitEn", &RefusalCaption::misfitEn).required();
    c.field("misfitJa", &RefusalCaption::misfitJa).required();
    c.field("hold", &RefusalCaption::hold);
    c.field("fade", &RefusalCaption::fade);
}
HK_COMPONENT(RefusalCaption);

// The fallback is chosen per language and case: a spot with only English words gets the caption's
// own text on a Japanese device.
void RefusalCaption::Refuse(bool itemUsed, const Words& words) {
    bool ja = engine().platform().isJapanese();
    const std::string& own = itemUsed ? (ja ? words.misfitJa : words.misfitEn) : ja ? words.ja : words.en;
    const std::string& fallback = itemUsed ? (ja ? misfitJa : misfitEn) : ja ? lockedJa : lockedEn;
    show(own.empty() ? fallback : own, hold);
}

void RefusalCaption::Say(const std::string& textEn, const std::string& textJa, float seconds) {
    show(engine().platform().isJapanese() ? textJa : textEn, seconds);
}

// A text arriving mid-fade replaces the old one at full opacity, with its own hold.
void RefusalCaption::show(const std::string& text, float seconds) {
    label->setText(text);
    age_ = 0;
    holdNow_ = seconds;
    setAlpha(1);
    object().setActive(true);
}

void RefusalCaption::update(float dt) {
    age_ += dt;
    if (age_ < holdNow_) return;
    // With a hold of 1.2 and fade of 0.6, age 1.5 gives 0.5. A fade of 0 skips the division and
    // hides the caption at once.
    float a = fade > 0 ? 1 - (age_ - holdNow_) / fade : 0;
    if (a <= 0) {
        object().setActive(false);
        return;
    }
    setAlpha(a);
}

// Still at full strength until its hold is over, then fading every frame.
double RefusalCaption::idleFor() const { return age_ < hold ? double(hold - age_) : 0; }

void RefusalCaption::setAlpha(float a) {
    a = std::clamp(a, 0.0f, 1.0f);
    engine::Color c = label->color;
    c.a = a;
    label->setColor(c);
    if (plate) {
        engine::Color p = plate->color;
        p.a = a;
        plate->setColor(p);
    }
}

}  // namespace hk
