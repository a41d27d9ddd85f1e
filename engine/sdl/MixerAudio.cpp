/*
 * Plays clips through SDL_mixer and hands out integer voice ids for them. play() loads a clip
 * through a cache, starts it on the music stream or on a mixer channel, and records the voice in
 * voices_. musicVoice_ and channelVoice_ name the voice that last took each output, so stop() and
 * isPlaying() act on an old id only while it still owns its output. Master volume and mute reach
 * the mixer through apply().
 */
#include "engine/sdl/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine::sdl {

namespace {
// Also the length of channelVoice_, so a channel number must stay below it to be used as an index
// there.
constexpr int kChannels = 16;
}

std::unique_ptr<MixerAudio> MixerAudio::open(std::filesystem::path soundsDir, float volume, bool muted) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
#ifdef __EMSCRIPTEN__
    // A page's audio runs in floats at the browser's own rate: the mixer
    // mixes in those (effects are converted once, when read), so that
    // nothing is converted again for each buffer.
    int opened = Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE);
#else
    int opened = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024);
#endif
    // Failure undoes the earlier steps in reverse, leaving the audio subsystem as it was before
    // the call.
    if (opened != 0) {
        Log::warning(std::string("No sound: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(soundsDir), volume, muted));
}

MixerAudio::MixerAudio(std::filesystem::path dir, float volume, bool muted)
    : dir_(std::move(dir)), volume_(std::clamp(volume, 0.0f, 1.0f)), muted_(muted), channelVoice_(kChannels, 0) {}

MixerAudio::~MixerAudio() {
    // Playback stops before the clips are freed, because the mixer reads from them while they
    // play; the device closes only after that.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [clip, m] : musics_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::unreadable(const std::string& clip) {
    // Once per clip, whether it was asked for as an effect or as music.
    if (unreadable_.insert(clip).second) Log::error("Sound " + clip + " could not be read: " + Mix_GetError());
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV((dir_ / clip).string().c_str());
    if (!c) unreadable(clip);
    // A failed load is stored as nullptr too, so the file is not tried again at each play.
    chunks_[clip] = c;
    return c;
}

Mix_Music* MixerAudio::music(const std::string& clip) {
    auto it = musics_.find(clip);
    if (it != musics_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS((dir_ / clip).string().c_str());
    if (!m) unreadable(clip);
    musics_[clip] = m;
    return m;
}

void MixerAudio::apply(const Voice& v) {
    // With a master volume of 0.5 and a voice at 0.5, the level is 128 * 0.25 = 32.
    int level = muted_ ? 0 : int(std::lround(MIX_MAX_VOLUME * volume_ * std::clamp(v.volume, 0.0f, 1.0f)));
    if (v.channel < 0)
        Mix_VolumeMusic(level);
    else
        Mix_Volume(v.channel, level);
}

int MixerAudio::play(const std::string& clip, bool loop, float volume) {
    Voice v{-1, volume};
    int id = next_;
    // The first loop takes the music stream; a second one started meanwhile loops on a channel and
    // stays there even if the music stops.
    if (loop && !(musicVoice_ && Mix_PlayingMusic())) {
        Mix_Music* m = music(clip);
        if (!m) return 0;
        apply(v);
        if (Mix_PlayMusic(m, -1) != 0) {
            Log::error("Sound " + clip + " could not play: " + Mix_GetError());
            return 0;
        }
        musicVoice_ = id;
    } else {
        Mix_Chunk* c = chunk(clip);
        if (!c) return 0;
        int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (ch < 0 || ch >= kChannels) {
            // Every channel is busy: this effect is dropped.
            if (ch >= 0) Mix_HaltChannel(ch);
            return 0;
        }
        v.channel = ch;
        // A mixer channel keeps the level of its previous voice, so each new voice must set its
        // own.
        apply(v);
        channelVoice_[ch] = id;
    }
    // Failed plays return before this, so they use up no id, and 0 never names a voice.
    ++next_;
    // Voices whose channel has been taken over are gone.
    std::erase_if(voices_, [&](auto& kv) {
        const Voice& o = kv.second;
        return o.channel >= 0 ? channelVoice_[o.channel] != kv.first : musicVoice_ != kv.first;
    });
    voices_[id] = v;
    return id;
}

void MixerAudio::stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const Voice& v = it->second;
    if (v.channel < 0) {
        if (musicVoice_ == voice) {
            Mix_HaltMusic();
            musicVoice_ = 0;
        }
    } else if (channelVoice_[v.channel] == voice) {
        Mix_HaltChannel(v.channel);
        channelVoice_[v.channel] = 0;
    }
    // Erased last, since v refers into this entry.
    voices_.erase(it);
}

bool MixerAudio::isPlaying(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    if (v.channel < 0) return musicVoice_ == voice && Mix_PlayingMusic();
    return channelVoice_[v.channel] == voice && Mix_Playing(v.channel);
}

void MixerAudio::setPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void MixerAudio::setMuted(bool muted) {
    muted_ = muted;
    for (auto& [id, v] : voices_) apply(v);
}

void MixerAudio::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [id, v] : voices_) apply(v);
}

}  // namespace engine::sdl
