/*
 * Moves an item from the room into the bar and, for FramePickup, leads on to another frame. The
 * flag decides both whether the picture shows and what a tap does.
 */
#include "inventory/Pickup.h"

#include "engine/Object.h"
#include "engine/SoundSource.h"
#include "frames/FrameMove.h"
#include "inventory/ItemManager.h"
#include "presentation/SoundManager.h"
#include "state/Settings.h"

namespace hk {

void Pickup::created() {
    _name = _item->name();
    _key = "isv" + _name;
}

bool Pickup::Lying() const { return Settings::data.at(_key) == 1; }

// ShowItem must precede ShowDetail, which looks the item up in its slot. The save follows both the
// slot and the flag change, so the two are stored together.
void Pickup::TakeItem() {
    SoundManager::PlaySound("Get");
    sp->setActive(false);
    ItemManager::ShowItem(_name);
    ItemManager::ShowDetail(_name);
    Settings::data.set(_key, 0);
    Settings::Save();
}

// The picture is the hotspot's first child; a way on needs its frame.
void FramePickup::validateLayout(FramePickup& p, engine::Diagnostics& d) {
    engine::Object& o = p.object();
    if (o.childCount() == 0)
        d.error(o.where(), o.name() + ": a pickup needs a child, the item as drawn in the room");
    if ((p.MoveFrameAfterGet || p.sync) && !p.nextFrame)
        d.error(o.where(), o.name() + ": a pickup that moves needs nextFrame");
}

void FramePickup::created() {
    Pickup::created();
    sp = object().childAt(0)->ref();
}

void FramePickup::becameActive() { sp->setActive(Lying()); }

// The flag is read once, before the taking: that tap moves only with sync, later ones only with
// MoveFrameAfterGet.
void FramePickup::onTap() {
    if (Lying()) {
        TakeItem();
        if (sync) Move();
    } else if (MoveFrameAfterGet) {
        Move();
    }
}

void FramePickup::Move() {
    engine::Ref<engine::Object> frame;  // the frame that holds the hotspot
    DefaultToParent(*this, frame);
    MoveFrame(frame, nextFrame, sndMove);
}

}  // namespace hk
