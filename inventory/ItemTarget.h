#pragma once
// What the item-use targets share: a hotspot where the player uses the
// selected item. The use stores 1 under "iss" + item name, plays soundSet,
// brings the pictures up to date, usually takes the item out of the bar, and
// saves. The members differ in what a tap does around the use; each states
// only that. Not a scene component of its own.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Ref.h"
#include "engine/SoundSource.h"

namespace hk {

class ItemTarget : public engine::Component {
public:
    engine::Ref<engine::Object> _item;  // only its object name is used
    std::string _name;                  // the item name
    std::string _key;                   // this target's flag
    engine::Ref<engine::SoundSource> soundSet, soundMove, soundNC;
    engine::Ref<engine::Object> spSet;  // shown once the item is in place
    engine::Ref<engine::Object> nextFrame, nextFrameNC;
    engine::Ref<engine::Object> parent;  // the frame left on a move

    void created() override;
    void becameActive() override { SetEnable(); }
    // The pictures by the flag: spSet shown once used; for targets that
    // switch their hotspot, the tap area off once used.
    virtual void SetEnable();

protected:
    // _item and the listed fields; a name ending in "!" must be set.
    template <class T>
    static void describeTarget(engine::ClassInfo<T>& c, std::initializer_list<std::string_view> fields);
    template <class T>
    static void validateHotspot(T& t, engine::Diagnostics& d) {
        checkHotspot(t, d);
    }

    virtual std::string KeyOf() const { return "iss" + _name; }
    virtual void MarkUsed();                        // the flag := 1
    virtual bool TakesItem() const { return true; }  // whether the use empties the slot
    virtual engine::Ref<engine::Object> UsedFrame() const { return nextFrame; }

    int32_t Flag() const;
    bool Selected() const;
    bool Waiting() const { return Selected() && Flag() == 0; }  // selection first: the flag is read only then
    void Use();
    void TakeAndSave();  // the item out of the bar (when it goes), then the save
    void MoveTo(const engine::Ref<engine::Object>& frame, const engine::Ref<engine::SoundSource>& sound = {});
    void SetCollider(bool on);

    // Targets that lead on once used: the used spot moves to UsedFrame, the
    // unused spot without the item to nextFrameNC. True when the tap is a
    // use, which the caller then performs.
    bool MoveOrUse();
    // Targets that move on every tap: on a use to nextFrame, otherwise, with
    // soundNC, to nextFrameNC (each when set).
    void UseOrPass(bool use);

    bool switchesHotspot = false;

private:
    static void checkHotspot(ItemTarget& t, engine::Diagnostics& d);
};

template <class T>
void ItemTarget::describeTarget(engine::ClassInfo<T>& c, std::initializer_list<std::string_view> fields) {
    c.field("_item", &ItemTarget::_item).required();
    for (std::string_view f : fields) {
        bool required = f.ends_with('!');
        if (required) f.remove_suffix(1);
        if (f == "soundSet") c.field("soundSet", &ItemTarget::soundSet);
        else if (f == "soundMove") c.field("soundMove", &ItemTarget::soundMove);
        else if (f == "soundNC") c.field("soundNC", &ItemTarget::soundNC);
        else if (f == "spSet") c.field("spSet", &ItemTarget::spSet);
        else if (f == "nextFrame") c.field("nextFrame", &ItemTarget::nextFrame);
        else if (f == "nextFrameNC") c.field("nextFrameNC", &ItemTarget::nextFrameNC);
        else if (f == "parent") c.field("parent", &ItemTarget::parent);
        else throw std::logic_error("no target field " + std::string(f));
        if (required) c.required();
    }
}

}  // namespace hk
