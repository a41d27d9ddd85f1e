#pragma once
// The game's font: one that covers Japanese and Latin, found through
// fontconfig (Noto Sans CJK JP from fonts-noto-cjk first), in a regular and
// a bold face. Texts are rendered white at the pixel size they are drawn at,
// so they stay sharp; their colour is applied when they are drawn.

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/Text.h"

namespace engine::sdl {

class Fonts {
public:
    Fonts();  // needs SDL_ttf started (SdlContext)
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool available() const { return !regular_.file.empty(); }
    const std::string& file() const { return regular_.file; }
    // Why no text can be drawn, and what to install (logged once); empty
    // while a font is there. The hosts show it on screen too (Notice.h).
    const std::string& problem() const { return problem_; }

    // A white picture of the text: wrapped at boxWidth (0: only at the
    // text's own line breaks), each line aligned in the block, which is
    // boxWidth wide (or as wide as its widest line). The caller frees it;
    // nullptr when there is nothing to draw.
    SDL_Surface* render(const std::string& text, int px, bool bold, TextAlign align, int boxWidth);

private:
    struct Face {
        std::string file;
        int index = 0;
        bool synthesiseBold = false;
        TTF_Font* font = nullptr;
        int px = 0;
    };
    TTF_Font* at(Face& face, int px);

    void fail(std::string why);

    Face regular_, bold_;
    std::string problem_;
};

}  // namespace engine::sdl
