#pragma once
// A sound source on a scene object: one clip, played, stopped, looped.

#include <string>

#include "engine/Component.h"

namespace engine {

template <class T>
class ClassInfo;

class SoundSource : public Component {
public:
    std::string clip;        // path under assets/sounds
    bool loop = false;
    bool playOnStart = false;  // the music starts by itself
    float volume = 1.0f;

    static void describe(ClassInfo<SoundSource>& c);

    void play();
    void stop();
    bool isPlaying();

    void started() override;
    void becameInactive() override;
    void destroyed() override;

private:
    int voice_ = 0;
};

}  // namespace engine
