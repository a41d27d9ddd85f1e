/*
 * Runs the white-out as a count of fixed steps: Go zeroes the opacity and the count, then
 * fixedStep raises both until it reports to the parent and switches the object off. Go does not
 * itself switch the object on.
 */
#include "panels/WhiteOut.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Messages.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "presentation/SoundManager.h"

namespace hk {

void WhiteOut::describe(engine::ClassInfo<WhiteOut>& c) {
    c.operation("Go", &WhiteOut::Go);
    c.validates(&WhiteOut::validate);
}
HK_COMPONENT(WhiteOut);

// It colours its own sprite and must catch the taps meant for the room.
void WhiteOut::validate(WhiteOut& w, engine::Diagnostics& d) {
    if (!w.object().get<engine::Sprite>())
        d.error(w.object().where(), w.object().name() + ": the white-out is drawn by a Sprite of its own");
    if (!w.object().get<engine::TapArea>())
        d.error(w.object().where(), w.object().name() + ": the white-out needs a TapArea to catch taps");
}

void WhiteOut::Go() {
    _alpha = 0;
    cnt = 0;
    SetAlpha(0);
    SoundManager::PlaySound("Bomb_Long");
}

void WhiteOut::fixedStep() {
    ++cnt;
    if (_alpha < 1) _alpha += 0.008f;
    // Steps 1 to 299 draw: step 50 shows an opacity of about 0.4, and the later ones hold full
    // white.
    if (cnt < 300) {
        SetAlpha(_alpha);
        return;
    }
    // Sent while this object is still active; it is switched off only once the send has returned.
    engine::send(parentObject(), "BombEnd");
    object().setActive(false);
}

void WhiteOut::SetAlpha(float a) { object().get<engine::Sprite>()->setColor({1, 1, 1, a}); }

void WhiteOut::onTap() { engine::Log::info("WhiteOut tapped."); }

}  // namespace hk
