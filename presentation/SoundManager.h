#pragma once
// Named sound effects: each is a child of the sound manager's object that
// carries one sound source; any code plays it by that name. Components play
// their own sources through PlaySound(source), which tolerates an empty one.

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

class SoundManager : public engine::Component {
public:
    static engine::Ref<engine::Object> obj;  // the newest sound manager's object
    static engine::Ref<engine::Object> bgm;  // its child "BGM"

    static void describe(engine::ClassInfo<SoundManager>& c);
    static void resetStatics();
    void created() override;

    static void PlaySound(const std::string& mySound);
    static void PlaySound(const engine::Ref<engine::SoundSource>& s);
    static void StopSound(const std::string& mySound);
    static void PlayBGM();
    static void StopBGM();

private:
    static engine::SoundSource* effect(const std::string& name);
};

}  // namespace hk
