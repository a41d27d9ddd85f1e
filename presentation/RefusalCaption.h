#pragma once
// The small caption of the room's feedback layer: it shows a short text in
// the device language, holds it a while and fades out. It answers a refused
// tap ("It won't budge.", "That doesn't fit here.", or the spot's own words;
// through the spot's RefusalCue) and tells what a step did where the room
// would otherwise show it out of sight (StepCue, BombCue).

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

    // What a spot says: its own words with no item and with an item
    // selected, each pair empty for the caption's own.
    struct Words {
        std::string en, ja, misfitEn, misfitJa;
    };
    // Shows the caption for a refused tap: with an item selected the spot's
    // misfit words, else the misfit text; with none its own words, else the
    // locked text.
    void Refuse(bool itemUsed, const Words& words);
    // Shows a text of its own for `seconds` (then the fade).
    void Say(const std::string& textEn, const std::string& textJa, float seconds);

private:
    void show(const std::string& text, float seconds);
    void setAlpha(float a);
    float age_ = 0;
    float holdNow_ = 0;  // the hold of the text shown now
};

}  // namespace hk
