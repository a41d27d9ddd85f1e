#pragma once
// Sound through SDL_mixer: effects on mixer channels, several at once, and
// one looping clip at a time streamed as music (the others loop on
// channels). Clips are OGG or WAV files under assets/sounds, decoded when
// first played. A master volume and a mute apply to every voice; muted
// voices keep playing silently, so "is playing" answers as before.

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine::sdl {

class MixerAudio : public Audio {
public:
    // Opens the sound device; nothing (logged) when there is none.
    static std::unique_ptr<MixerAudio> open(std::filesystem::path soundsDir, float volume, bool muted);
    ~MixerAudio() override;

    int play(const std::string& clip, bool loop, float volume) override;
    void stop(int voice) override;
    bool isPlaying(int voice) override;

    void setMuted(bool muted) override;
    bool muted() const { return muted_; }
    void setVolume(float volume) override;  // 0 to 1
    float volume() const { return volume_; }
    // While the app is away every voice, the music too, holds where it is.
    void setPaused(bool paused) override;

private:
    MixerAudio(std::filesystem::path dir, float volume, bool muted);
    struct Voice {
        int channel = -1;  // -1: the music stream
        float volume = 1;
    };
    Mix_Chunk* chunk(const std::string& clip);
    Mix_Music* music(const std::string& clip);
    void apply(const Voice& v);
    void unreadable(const std::string& clip);

    std::filesystem::path dir_;
    float volume_;
    bool muted_;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: could not be read (logged once)
    std::map<std::string, Mix_Music*> musics_;
    std::set<std::string> unreadable_;
    std::map<int, Voice> voices_;
    std::vector<int> channelVoice_;  // the voice each channel plays
    int musicVoice_ = 0;
    int next_ = 1;
};

}  // namespace engine::sdl
