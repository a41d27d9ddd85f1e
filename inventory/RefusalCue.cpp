#include "inventory/RefusalCue.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/SoundSource.h"
#include "inventory/ItemManager.h"
#include "presentation/RefusalCaption.h"
#include "presentation/RoomFeedback.h"
#include "presentation/SoundManager.h"

namespace hk {

void RefusalCue::describe(engine::ClassInfo<RefusalCue>& c) {
    c.field("caption", &RefusalCue::caption).required();
    c.field("sound", &RefusalCue::sound);
    c.field("textEn", &RefusalCue::textEn);
    c.field("textJa", &RefusalCue::textJa);
    c.field("misfitEn", &RefusalCue::misfitEn);
    c.field("misfitJa", &RefusalCue::misfitJa);
}
HK_COMPONENT(RefusalCue);

// Every component of the object gets its release before any gets its tap, so
// this is the state before the tap did anything.
void RefusalCue::onRelease() {
    changes_ = engine().changeCount();
    sounds_ = engine().soundsPlayed().size();
    itemSelected_ = !ItemManager::GetSelectItemName().empty();
}

// The other components of the object act on this same tap, in any order:
// the judgement waits until all of them have, at the start of the next frame.
void RefusalCue::onTap() {
    engine::Ref<RefusalCue> self = ref<RefusalCue>();
    engine().post([self] {
        if (RefusalCue* cue = self.get()) cue->answer();
    });
}

void RefusalCue::answer() {
    if (engine().changeCount() != changes_ || !RoomFeedback::on()) return;
    if (engine().soundsPlayed().size() == sounds_) SoundManager::PlaySound(sound);
    caption->Refuse(itemSelected_, {textEn, textJa, misfitEn, misfitJa});
}

}  // namespace hk
