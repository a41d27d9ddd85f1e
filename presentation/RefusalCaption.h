#pragma once
// The small caption that answers a refused tap in the room: it shows a short
// text ("It won't budge.", "That doesn't fit here.") in the device language,
// holds it a moment and fades out. Room hotspots reach it through their
// RefusalCue.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
class Text;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class RefusalCaption : public engine::Component {
public:
    engine::Ref<engine::Text> label;    // the caption's text
    engine::Ref<engine::Sprite> plate;  // the dark plate behind it, optional
    // What it says when a tap moved nothing, and when the selected item did
    // not fit, in both languages.
    std::string lockedEn, lockedJa, misfitEn, misfitJa;
    float hold = 1.2f;  // seconds at full strength
    float fade = 0.6f;  // seconds of fading out

    static void describe(engine::ClassInfo<RefusalCaption>& c);
    void update(float dt) override;
    double idleFor() const override;

    // Shows the caption for a refused tap: the misfit text when an item was
    // used, else `textEn`/`textJa` when given, else the locked text.
    void Refuse(bool itemUsed, const std::string& textEn, const std::string& textJa);

private:
    void setAlpha(float a);
    float age_ = 0;
};

}  // namespace hk
