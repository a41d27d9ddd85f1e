#include "web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Log.h"

EM_JS(int, hk_sound_open, (), { return hkSound.context() ? 1 : 0; });
EM_JS(int, hk_sound_has, (const char* clip), { return hkSound.has(UTF8ToString(clip)) ? 1 : 0; });
// The page keeps its own copy of the bytes (the decode runs after this returns).
EM_JS(int, hk_sound_decode, (const char* clip, const unsigned char* bytes, int size),
      { return hkSound.decode(UTF8ToString(clip), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0; });
EM_JS(int, hk_sound_play, (const char* clip, int loop, float volume),
      { return hkSound.play(UTF8ToString(clip), loop !== 0, volume); });
EM_JS(void, hk_sound_stop, (int voice), { hkSound.stop(voice); });
EM_JS(int, hk_sound_playing, (int voice), { return hkSound.isPlaying(voice) ? 1 : 0; });
EM_JS(void, hk_sound_level, (float volume, int muted), { hkSound.level(volume, muted !== 0); });
EM_JS(void, hk_sound_pause, (int paused), { hkSound.pause(paused !== 0); });

namespace hk::web {

std::unique_ptr<WebAudio> WebAudio::open(std::filesystem::path soundsDir, float volume, bool muted) {
    if (!hk_sound_open()) {
        engine::Log::warning("No sound: this browser has no Web Audio.");
        return nullptr;
    }
    return std::unique_ptr<WebAudio>(new WebAudio(std::move(soundsDir), volume, muted));
}

WebAudio::WebAudio(std::filesystem::path dir, float volume, bool muted)
    : dir_(std::move(dir)), volume_(std::clamp(volume, 0.0f, 1.0f)), muted_(muted) {
    applyLevel();
}

bool WebAudio::handOver(const std::string& clip) {
    if (unreadable_.count(clip)) return false;
    if (hk_sound_has(clip.c_str())) return true;
    std::ifstream in(dir_ / clip, std::ios::binary);
    std::vector<unsigned char> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.empty() || !hk_sound_decode(clip.c_str(), bytes.data(), int(bytes.size()))) {
        unreadable_.insert(clip);
        engine::Log::error("Sound " + clip + " could not be read: " + (dir_ / clip).string() + " is missing or empty");
        return false;
    }
    return true;
}

int WebAudio::play(const std::string& clip, bool loop, float volume) {
    if (!handOver(clip)) return 0;
    return hk_sound_play(clip.c_str(), loop ? 1 : 0, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudio::stop(int voice) { hk_sound_stop(voice); }

bool WebAudio::isPlaying(int voice) { return voice && hk_sound_playing(voice); }

void WebAudio::applyLevel() { hk_sound_level(volume_, muted_ ? 1 : 0); }

void WebAudio::setMuted(bool muted) {
    muted_ = muted;
    applyLevel();
}

void WebAudio::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyLevel();
}

void WebAudio::setPaused(bool paused) { hk_sound_pause(paused ? 1 : 0); }

}  // namespace hk::web
