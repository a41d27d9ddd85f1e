#pragma once
// A door that follows its puzzle on every tap: to targetObject_Cleared (with
// soundMove) once the puzzle _name is cleared, to targetObject_NotCleared
// (silently) before. No state of its own.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
class SoundSource;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class Door : public engine::Component {
public:
    std::string _name;
    std::string _key;  // _name + "_isCleared"
    engine::Ref<engine::Object> targetObject_NotCleared, targetObject_Cleared;
    engine::Ref<engine::SoundSource> soundMove;

    static void describe(engine::ClassInfo<Door>& c);
    void created() override;
    void onTap() override;
};

}  // namespace hk
