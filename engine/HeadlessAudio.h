#pragma once
// The sound backend without a sound device: a voice plays for as long as its
// clip lasts (read from the file's header), so "is playing" answers as it
// would with sound.

#include <filesystem>
#include <map>
#include <string>

#include "engine/Audio.h"

namespace engine {

class HeadlessAudio : public Audio {
public:
    explicit HeadlessAudio(std::filesystem::path soundsDir) : dir_(std::move(soundsDir)) {}
    int play(const std::string& clip, bool loop, float volume) override;
    void stop(int voice) override { voices_.erase(voice); }
    bool isPlaying(int voice) override;
    void update(double now) override { now_ = now; }

private:
    struct Voice {
        double endsAt;
        bool loop;
    };
    std::filesystem::path dir_;
    std::map<int, Voice> voices_;
    std::map<std::string, double> lengths_;
    double now_ = 0;
    int next_ = 1;
};

// Length in seconds of a WAV or Ogg Vorbis file, 0 when it cannot be read.
double clipLength(const std::filesystem::path& file);

}  // namespace engine
