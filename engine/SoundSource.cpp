/*
 * Plays one clip through the engine's audio and keeps the voice it gets back in voice_, where 0
 * means none. voice_ is not cleared when a clip ends by itself, so isPlaying asks the audio too.
 */
#include "engine/SoundSource.h"

#include "engine/Describe.h"
#include "engine/Engine.h"

namespace engine {

void SoundSource::describe(ClassInfo<SoundSource>& c) {
    c.field("clip", &SoundSource::clip);
    c.field("loop", &SoundSource::loop);
    c.field("playOnStart", &SoundSource::playOnStart);
    c.field("volume", &SoundSource::volume);
}
HK_COMPONENT(SoundSource);

void SoundSource::play() {
    Engine& e = engine();
    e.recordSound(object().name());
    // Stopped first, since voice_ can hold only one voice.
    if (voice_) e.audio().stop(voice_);
    voice_ = clip.empty() ? 0 : e.audio().play(clip, loop, volume);
}

void SoundSource::stop() {
    if (voice_) engine().audio().stop(voice_);
    voice_ = 0;
}

bool SoundSource::isPlaying() { return voice_ && engine().audio().isPlaying(voice_); }

void SoundSource::started() {
    if (playOnStart) play();
}

// A source stops with its object.
void SoundSource::becameInactive() { stop(); }
void SoundSource::destroyed() { stop(); }

}  // namespace engine
