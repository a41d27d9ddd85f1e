#pragma once
// Sound in a browser page, played by the browser's own Web Audio
// (web/page/hollowkey-sound.js): each clip's file is handed to the page
// once and decoded there, and its voices play on the browser's audio
// thread, so that no code of the game runs for the sound while nothing else
// moves. A master volume and a mute apply to every voice; muted voices play
// on silently, so "is playing" answers as before.

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace hk::web {

class WebAudio : public engine::Audio {
public:
    // Nothing (logged) when the browser has no Web Audio.
    static std::unique_ptr<WebAudio> open(std::filesystem::path soundsDir, float volume, bool muted);
    ~WebAudio() override;

    int play(const std::string& clip, bool loop, float volume) override;
    void stop(int voice) override;
    bool isPlaying(int voice) override;
    void setMuted(bool muted) override;
    void setVolume(float volume) override;  // 0 to 1
    void setPaused(bool paused) override;

    // Decodes a clip that the browser could not (older Safari has no Ogg
    // Vorbis) and hands it to the page, a block at a time.
    void decodeHere(const std::string& clip);

private:
    WebAudio(std::filesystem::path dir, float volume, bool muted);
    // Hands the clip's file to the page once; false when it cannot be read
    // (logged once).
    bool handOver(const std::string& clip);
    bool read(const std::string& clip, std::string& bytes, std::string& why) const;
    void applyLevel();

    std::filesystem::path dir_;
    float volume_;
    bool muted_;
    std::set<std::string> unreadable_;
};

}  // namespace hk::web
