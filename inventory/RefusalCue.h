#pragma once
// The answer of a room hotspot whose tap did nothing: a lock still shut, an
// item that does not fit, a prop that cannot be taken. When a tap on its
// object changed nothing on screen (no frame, picture, item or lamp), it
// shows the refusal caption and, unless the tap already made a sound of its
// own (a rattle, a knock), plays the soft refusal sound. A tap that did
// anything else is never answered beside it. Part of the room's feedback
// layer: with "room.feedback" off it stays silent.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SoundSource;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class RefusalCaption;

class RefusalCue : public engine::Component {
public:
    engine::Ref<RefusalCaption> caption;
    engine::Ref<engine::SoundSource> sound;
    // What this spot says when nothing was selected; empty: the caption's own
    // "won't budge".
    std::string textEn, textJa;
    // What it says when the selected item does not fit it (a receiver that
    // takes one kind of thing says which); empty: "That doesn't fit here."
    std::string misfitEn, misfitJa;

    static void describe(engine::ClassInfo<RefusalCue>& c);
    void onRelease() override;
    void onTap() override;

private:
    void answer();

    uint64_t changes_ = 0;
    size_t sounds_ = 0;
    bool itemSelected_ = false;
};

}  // namespace hk
