// Sound on SDL_mixer, on SDL's silent audio device: voices play, several at
// once, end with their clip, stop when told; a looping clip plays on; a
// missing clip is one error and no voice; mute keeps voices going.

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "engine/sdl/MixerAudio.h"
#include "tests/support/Harness.h"

namespace {

// A mono 16-bit WAV of silence.
void writeWav(const std::filesystem::path& file, double seconds) {
    const uint32_t rate = 22050, n = uint32_t(rate * seconds), bytes = n * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::string silence(bytes, '\0');
    out.write(silence.data(), bytes);
}

struct Mixer {
    std::filesystem::path dir = hk::test::tempDir("sounds");
    std::unique_ptr<engine::sdl::MixerAudio> audio;
    Mixer() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(0);
        writeWav(dir / "short.wav", 0.15);
        writeWav(dir / "long.wav", 5);
        audio = engine::sdl::MixerAudio::open(dir, 0.8f, false);
    }
    ~Mixer() {
        audio.reset();
        SDL_Quit();
        std::filesystem::remove_all(dir);
    }
};

bool becomes(const std::function<bool()>& condition, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

// The mixer plays on SDL's audio thread in real time, so a slow test
// thread could see a clip end before it looked (loading the long clip can
// take longer than the short one lasts). The test holds the mixer instead:
// nothing is mixed while it starts and checks the voices, and the moment
// the short clip ends the audio thread itself pauses the device, so the
// long ones cannot run out unseen however late the test looks again.
SDL_AudioDeviceID mixerDevice() {
    // SDL_mixer keeps its device's id to itself; it is the one that plays.
    for (SDL_AudioDeviceID id = 2; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
    return 0;
}

std::atomic<SDL_AudioDeviceID> pauseOnEnd{0};

// On the audio thread, inside the mix (the device's lock is held, and it
// may be taken again).
void SDLCALL channelEnded(int) {
    if (SDL_AudioDeviceID d = pauseOnEnd) SDL_PauseAudioDevice(d, 1);
}

struct PauseWhenAVoiceEnds {
    explicit PauseWhenAVoiceEnds(SDL_AudioDeviceID d) {
        pauseOnEnd = d;
        Mix_ChannelFinished(channelEnded);
    }
    ~PauseWhenAVoiceEnds() {
        Mix_ChannelFinished(nullptr);
        pauseOnEnd = 0;
    }
};

TEST(MixerAudio, EffectsPlayTogetherEndWithTheirClipAndStopWhenTold) {
    Mixer m;
    ASSERT_TRUE(m.audio) << "SDL's dummy audio device did not open";
    SDL_AudioDeviceID device = mixerDevice();
    ASSERT_NE(device, 0u) << "no audio device plays";
    PauseWhenAVoiceEnds pause(device);
    int a = 0, b = 0, c = 0;
    SDL_LockAudioDevice(device);
    a = m.audio->play("short.wav", false, 1);
    b = m.audio->play("long.wav", false, 1);
    c = m.audio->play("long.wav", false, 0.5f);
    bool together = a && b && c && m.audio->isPlaying(a) && m.audio->isPlaying(b) && m.audio->isPlaying(c);
    SDL_UnlockAudioDevice(device);
    ASSERT_TRUE(together) << "three voices at once";
    // The mixer has 0.15 s of sound to play; the bound is only for a mixer that never gets there.
    EXPECT_TRUE(becomes([&] { return !m.audio->isPlaying(a); }, 30)) << "the short clip ends by itself";
    EXPECT_EQ(SDL_GetAudioDeviceStatus(device), SDL_AUDIO_PAUSED);
    EXPECT_TRUE(m.audio->isPlaying(b) && m.audio->isPlaying(c)) << "the long clips play on";
    m.audio->stop(b);
    EXPECT_FALSE(m.audio->isPlaying(b));
    EXPECT_TRUE(m.audio->isPlaying(c)) << "stopping one voice leaves the others";
}

TEST(MixerAudio, ALoopingClipPlaysOnAndMuteKeepsEveryVoiceGoing) {
    Mixer m;
    ASSERT_TRUE(m.audio);
    int music = m.audio->play("short.wav", true, 1);
    int second = m.audio->play("short.wav", true, 1);  // a second loop, on a channel
    ASSERT_TRUE(music && second);
    m.audio->setMuted(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(m.audio->isPlaying(music));
    EXPECT_TRUE(m.audio->isPlaying(second));
    m.audio->stop(music);
    EXPECT_FALSE(m.audio->isPlaying(music));
    EXPECT_TRUE(m.audio->isPlaying(second));
}

TEST(MixerAudio, AMissingClipIsOneErrorAndNoVoice) {
    Mixer m;
    ASSERT_TRUE(m.audio);
    engine::LogCapture log;
    EXPECT_EQ(m.audio->play("nowhere.ogg", false, 1), 0);
    EXPECT_EQ(m.audio->play("nowhere.ogg", true, 1), 0);
    EXPECT_EQ(m.audio->play("nowhere.ogg", false, 1), 0);
    EXPECT_FALSE(m.audio->isPlaying(0));
    EXPECT_EQ(log.count("nowhere.ogg"), 1u);
}

}  // namespace

// While the app is away every voice holds, the looping one streamed as
// music too, and each still counts as playing; back, they go on.
TEST(MixerAudio, PausedVoicesHoldAndGoOnAfter) {
    Mixer m;
    ASSERT_TRUE(m.audio) << "SDL's dummy audio device did not open";
    int effect = m.audio->play("long.wav", false, 1);
    int music = m.audio->play("long.wav", true, 1);
    ASSERT_TRUE(effect && music);
    m.audio->setPaused(true);
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_TRUE(m.audio->isPlaying(effect) && m.audio->isPlaying(music));
    m.audio->setPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
}
