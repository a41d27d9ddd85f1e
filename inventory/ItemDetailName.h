#pragma once
// The name of the item in the enlarged view, in the device language, on a
// text label of the view: read from the item's ItemName each time the view
// shows another item. Part of the room's feedback layer: with
// "room.feedback" off the label stays empty.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class ItemDetailName : public engine::Component {
public:
    engine::Ref<engine::Text> label;

    static void describe(engine::ClassInfo<ItemDetailName>& c);
    void becameActive() override;
    void update(float dt) override;
    // The item shown changes by the player's taps.
    double idleFor() const override { return engine::kNotByTime; }
    void languageChanged() override;

private:
    void refresh();
    std::string shown_;
};

}  // namespace hk
