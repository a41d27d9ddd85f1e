#pragma once
// A longer pressed look for a button whose own press shows only a tenth of
// a second (a xylophone bar, a stud): each tap on its object shows `mark`
// for `hold` seconds, so that the choice is plain to see. Part of the room's
// feedback layer: with "room.feedback" off the mark never shows.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
class Routine;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class PressGlow : public engine::Component {
public:
    engine::Ref<engine::Object> mark;
    float hold = 0.35f;

    static void describe(engine::ClassInfo<PressGlow>& c);
    void becameActive() override;
    void onTap() override;

private:
    engine::Routine fade();
};

}  // namespace hk
