/*
 * Plays clips through the page's `hkSound` object, with this side reading the files and keeping
 * the master level. A play first makes sure the page has the clip's bytes, then asks for a voice,
 * whose number later serves to stop or query it. When the browser refuses a clip, the page calls
 * back by the clip's name; the player held in `current` then decodes the file with stb_vorbis and
 * sends the samples as a begin, a run of blocks and an end.
 */
#include "web/WebAudio.h"

#include <SDL_rwops.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/TextFile.h"

// The Ogg Vorbis decoder inside SDL_mixer's build (its pull interface,
// reading through SDL's streams), for browsers that cannot decode the
// format themselves (older Safari).
extern "C" {
struct stb_vorbis;
// Returned by value from the decoder, so the fields and their order must match the library's own
// struct.
struct stb_vorbis_info {
    unsigned int sample_rate;
    int channels;
    unsigned int setup_memory_required;
    unsigned int setup_temp_memory_required;
    unsigned int temp_memory_required;
    int max_frame_size;
};
stb_vorbis* stb_vorbis_open_rwops(SDL_RWops* rwops, int close_on_free, int* error, const void* alloc);
stb_vorbis_info stb_vorbis_get_info(stb_vorbis* f);
unsigned int stb_vorbis_stream_length_in_samples(stb_vorbis* f);
int stb_vorbis_get_samples_float(stb_vorbis* f, int channels, float** buffer, int num_samples);
void stb_vorbis_close(stb_vorbis* f);
}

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
// The clip decoded here: its buffer made, filled a block at a time, ended
// (or refused, with no channels).
EM_JS(void, hk_sound_pcm_begin, (const char* clip, int channels, int rate, int frames),
      { hkSound.pcmBegin(UTF8ToString(clip), channels, rate, frames); });
// `planes` is a byte address in the heap of 32-bit pointers, one a channel; shifting by 2 turns a
// byte address into an index of 4-byte elements (address 4096 is index 1024). The subarrays are
// views of the heap, not copies, and the next block overwrites the same memory, so they hold these
// samples only during this call.
EM_JS(void, hk_sound_pcm_block, (const char* clip, float** planes, int channels, int frames), {
    var blocks = [];
    for (var c = 0; c < channels; ++c) {
        var from = HEAPU32[(planes >> 2) + c] >> 2;
        blocks.push(HEAPF32.subarray(from, from + frames));
    }
    hkSound.pcmBlock(UTF8ToString(clip), blocks);
});
EM_JS(void, hk_sound_pcm_end, (const char* clip, int ok), { hkSound.pcmEnd(UTF8ToString(clip), ok !== 0); });

namespace {
// The player that answers the page's decode requests: set by the constructor, cleared by the
// destructor.
hk::web::WebAudio* current = nullptr;
}

// Called by the page when the browser refused to decode a clip.
extern "C" EMSCRIPTEN_KEEPALIVE void hk_web_sound_decode(const char* clip) {
    if (current) current->decodeHere(clip);
    else hk_sound_pcm_end(clip, 0);
}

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
    // The page learns the starting volume and mute before any clip is played.
    applyLevel();
    current = this;
}

WebAudio::~WebAudio() {
    // A player made later may have taken the place already, and must keep it.
    if (current == this) current = nullptr;
}

// An empty file counts as a failure, with its own reason, so callers never pass on zero bytes.
bool WebAudio::read(const std::string& clip, std::string& bytes, std::string& why) const {
    if (!engine::readTextFile(dir_ / clip, bytes, why)) return false;
    if (!bytes.empty()) return true;
    why = (dir_ / clip).string() + ": the file is empty";
    return false;
}

void WebAudio::decodeHere(const std::string& clip) {
    // A block at a time, so that the heap never holds the whole clip.
    constexpr int kBlock = 4096;
    std::string bytes, why;
    // The stream reads straight from `bytes` without copying, so the string must outlive the
    // stream and the decoder.
    SDL_RWops* rw = read(clip, bytes, why) ? SDL_RWFromConstMem(bytes.data(), int(bytes.size())) : nullptr;
    int error = 0;
    // The 0 leaves the stream open when the decoder closes, so it is closed here on both the
    // failed and the finished path.
    stb_vorbis* v = rw ? stb_vorbis_open_rwops(rw, 0, &error, nullptr) : nullptr;
    if (!v) {
        if (rw) SDL_RWclose(rw);
        hk_sound_pcm_end(clip.c_str(), 0);
        return;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    hk_sound_pcm_begin(clip.c_str(), info.channels, int(info.sample_rate), int(stb_vorbis_stream_length_in_samples(v)));
    std::vector<float> samples(size_t(kBlock) * size_t(info.channels));
    std::vector<float*> planes(size_t(info.channels));
    // Each channel has its own run of 4096 floats in the one buffer: for stereo, 8192 floats in
    // all, with the second channel starting at 4096.
    for (int c = 0; c < info.channels; ++c) planes[size_t(c)] = samples.data() + size_t(c) * kBlock;
    // The count is per channel and is 0 at the end of the clip: 10000 frames come as 4096, 4096
    // and 1808, then the loop stops.
    while (int n = stb_vorbis_get_samples_float(v, info.channels, planes.data(), kBlock))
        hk_sound_pcm_block(clip.c_str(), planes.data(), info.channels, n);
    stb_vorbis_close(v);
    SDL_RWclose(rw);
    hk_sound_pcm_end(clip.c_str(), 1);
}

// A clip that failed once is remembered in `unreadable_` and refused before the page or the disk
// is asked again, so its error is logged once. True means that the page has the clip or took its
// bytes, not that decoding succeeded, since that runs later and may come back through
// `decodeHere`.
bool WebAudio::handOver(const std::string& clip) {
    if (unreadable_.count(clip)) return false;
    if (hk_sound_has(clip.c_str())) return true;
    std::string bytes, why;
    if (!read(clip, bytes, why)) {
        unreadable_.insert(clip);
        engine::Log::error("Sound " + clip + " could not be read: " + why);
        return false;
    }
    if (!hk_sound_decode(clip.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()))) {
        unreadable_.insert(clip);
        engine::Log::error("Sound " + clip + " could not be handed to the page");
        return false;
    }
    return true;
}

// Returns 0, which stands for no voice, when the clip cannot be handed over. The clip's volume is
// clamped here by itself; the master volume goes to the page separately.
int WebAudio::play(const std::string& clip, bool loop, float volume) {
    if (!handOver(clip)) return 0;
    return hk_sound_play(clip.c_str(), loop ? 1 : 0, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudio::stop(int voice) { hk_sound_stop(voice); }

// Voice 0 is answered here, so the result of a failed play can be passed in as it is.
bool WebAudio::isPlaying(int voice) { return voice && hk_sound_playing(voice); }

// Volume and mute always go together, so unmuting brings back the volume last set, even one set
// while muted.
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
