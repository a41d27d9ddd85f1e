#pragma once
// The sound backend: plays clips (files under assets/sounds) on voices. The
// window build plays them through the mixer; the headless build keeps time
// by each clip's length, so "is playing" answers the same way.

#include <string>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
    // Returns a voice id, 0 when nothing could play.
    virtual int play(const std::string& clip, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    virtual bool isPlaying(int voice) = 0;
    // Called once a frame with the game time.
    virtual void update(double /*now*/) {}
    // The master volume (0 to 1) and the mute over every voice; the headless
    // backend has nothing to turn down.
    virtual void setVolume(float /*volume*/) {}
    virtual void setMuted(bool /*muted*/) {}
    // Every voice holds where it is (the app is away) or goes on.
    virtual void setPaused(bool /*paused*/) {}
};

}  // namespace engine
