#pragma once
// Draws a draw list with an SDL renderer: the window's, or the software
// renderer of an off-screen picture. Both go through this one code, so a
// headless screenshot shows what the window shows.
//
// The target keeps the last picture, and a new one redraws only the
// rectangles where it differs (engine/Damage.h): in each, from the topmost
// opaque item that covers it (or from black) up. Every item is copied 1:1
// or turned as a whole before it is clipped, so a partial redraw gives the
// same pixels as a whole one. On the software renderer a turned or flipped
// item is turned once into a texture of its own (TextureCache::turned) and
// then copied like any other.

#include <SDL.h>

#include <vector>

#include "engine/Damage.h"
#include "engine/DrawList.h"
#include "engine/sdl/TextureCache.h"

namespace engine::sdl {

class Painter {
public:
    Painter(SDL_Renderer* renderer, TextureCache& cache);
    // Draws what changed since the last picture on the target (all of it
    // after invalidate(), or when the target's size changed); does not
    // present. Returns the rectangles drawn, empty when nothing changed.
    const std::vector<PixelRect>& draw(const DrawList& list);
    // The target no longer holds the last picture (a new window surface,
    // a lost render target): the next draw is a whole one.
    void invalidate() { valid_ = false; }
    int drawn() const { return drawn_; }  // pictures drawn so far
    // The pictures a list draws, at the sizes their textures are made at.
    static std::vector<TextureCache::PictureSize> picturesOf(const DrawList& list);

private:
    // An item as it lands on the target.
    struct Placed {
        TextureCache::Texture t;  // none for a fill
        SDL_FRect to{};
        float angle = 0;  // still to turn by when drawn, degrees clockwise
        int flip = SDL_FLIP_NONE;
        PixelRect clip;
        PixelRect bounds;  // the pixels it may touch; empty: draws nothing
        bool opaque = false;  // covers its bounds with opaque pixels
    };
    Placed place(const DrawItem& item);
    void drawIn(const PixelRect& area, const DrawList& list, const std::vector<Placed>& placed);

    SDL_Renderer* renderer_;
    TextureCache& cache_;
    bool turnsOnce_ = false;  // turned items come turned from the cache
    bool valid_ = false;
    PixelRect target_;
    std::vector<DrawItem> lastItems_;
    std::vector<PixelRect> lastBounds_;
    std::vector<PixelRect> damage_;
    int drawn_ = 0;
};

}  // namespace engine::sdl
