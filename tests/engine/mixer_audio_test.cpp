// Sound on SDL_mixer, on SDL's silent audio device: voices play, several at
// once, end with their clip, stop when told; a looping clip plays on; a
// missing clip is one error and no voice; mute keeps voices going.

#include <gtest/gtest.h>

#include <SDL.h>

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

TEST(MixerAudio, EffectsPlayTogetherEndWithTheirClipAndStopWhenTold) {
    Mixer m;
    ASSERT_TRUE(m.audio) << "SDL's dummy audio device did not open";
    int a = m.audio->play("short.wav", false, 1);
    int b = m.audio->play("long.wav", false, 1);
    int c = m.audio->play("long.wav", false, 0.5f);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(m.audio->isPlaying(a) && m.audio->isPlaying(b) && m.audio->isPlaying(c));
    EXPECT_TRUE(becomes([&] { return !m.audio->isPlaying(a); }, 3)) << "the short clip ends by itself";
    EXPECT_TRUE(m.audio->isPlaying(b));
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
