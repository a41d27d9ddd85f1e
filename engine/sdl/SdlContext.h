#pragma once
// The SDL libraries for as long as it lives: SDL itself (with the video
// subsystem for a window; without it for drawing off screen), SDL_image
// and SDL_ttf. Sound opens its own subsystem (MixerAudio).

namespace engine::sdl {

class SdlContext {
public:
    // Throws std::runtime_error with SDL's reason when SDL cannot start.
    // Game controllers are read with a window unless `controllers` is false
    // (a browser polls its gamepads for as long as a page listens for them).
    explicit SdlContext(bool video, bool controllers = true);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

private:
    bool video_;
};

}  // namespace engine::sdl
