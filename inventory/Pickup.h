#pragma once
// What the pickups share: the item they put into the bar, its "isv" flag
// (1 while the item lies in the room), the picture of it lying there, and
// the taking. FramePickup adds the way on to another frame that GetItem and
// GetCat offer. Neither is a scene component of its own.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Ref.h"
#include "engine/SoundSource.h"

namespace hk {

class Pickup : public engine::Component {
public:
    engine::Ref<engine::Object> _item;  // only its object name is used
    std::string _name;                  // the item name
    std::string _key;                   // "isv" + _name
    engine::Ref<engine::Object> sp;     // the item as drawn in the room

    void created() override;

protected:
    template <class T>
    static void describePickup(engine::ClassInfo<T>& c) {
        c.field("_item", &Pickup::_item).required();
    }
    bool Lying() const;
    // "Get", the picture gone, the item in its slot with the enlarged view
    // open, the flag cleared and the store saved (with the new "Items").
    void TakeItem();
};

class FramePickup : public Pickup {
public:
    bool MoveFrameAfterGet = false;  // later taps lead to nextFrame
    bool sync = false;               // the taking tap also moves
    engine::Ref<engine::Object> nextFrame;
    engine::Ref<engine::SoundSource> sndMove;

    void created() override;
    void becameActive() override;
    void onTap() override;

protected:
    template <class T>
    static void describeFramePickup(engine::ClassInfo<T>& c) {
        describePickup(c);
        c.field("MoveFrameAfterGet", &FramePickup::MoveFrameAfterGet);
        c.field("nextFrame", &FramePickup::nextFrame);
        c.field("sndMove", &FramePickup::sndMove);
        c.validates(&FramePickup::validate<T>);
    }
    template <class T>
    static void validate(T& p, engine::Diagnostics& d) {
        validateLayout(p, d);
    }

private:
    static void validateLayout(FramePickup& p, engine::Diagnostics& d);
    void Move();
};

}  // namespace hk
