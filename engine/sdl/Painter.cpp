#include "engine/sdl/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Rect pixels(const Rect& r) {
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    int x1 = int(std::lround(r.x + r.w)), y1 = int(std::lround(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void Painter::draw(const DrawList& list) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const DrawItem& item : list.items) {
        SDL_Rect clip = pixels(item.clip);
        if (clip.w <= 0 || clip.h <= 0) continue;
        SDL_RenderSetClipRect(renderer_, &clip);
        if (item.kind == DrawItem::Kind::Fill) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, channel(item.color.r), channel(item.color.g), channel(item.color.b), 255);
            SDL_RenderFillRect(renderer_, &clip);
            continue;
        }
        TextureCache::Texture t = cache_.get(item);
        if (!t.texture) continue;
        SDL_SetTextureColorMod(t.texture, channel(item.color.r), channel(item.color.g), channel(item.color.b));
        SDL_SetTextureAlphaMod(t.texture, channel(item.color.a));
        SDL_FRect to;
        if (item.kind == DrawItem::Kind::Picture) {
            to = {item.centre.x - item.size.x / 2, item.centre.y - item.size.y / 2, item.size.x, item.size.y};
            // Upright pictures cover whole pixels: every renderer then
            // draws their edges alike.
            if (item.rotation == 0) {
                float x1 = std::round(to.x + to.w), y1 = std::round(to.y + to.h);
                to.x = std::round(to.x);
                to.y = std::round(to.y);
                to.w = x1 - to.x;
                to.h = y1 - to.y;
            }
        } else {
            // Text keeps its rendered size; upright text sits on whole pixels
            // so that its glyphs stay crisp.
            to = {item.centre.x - t.w / 2.0f, item.centre.y - t.h / 2.0f, float(t.w), float(t.h)};
            if (item.rotation == 0) {
                to.x = std::round(to.x);
                to.y = std::round(to.y);
            }
        }
        int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
        if (item.rotation == 0 && flip == 0)
            SDL_RenderCopyF(renderer_, t.texture, nullptr, &to);
        else
            SDL_RenderCopyExF(renderer_, t.texture, nullptr, &to, -item.rotation, nullptr, SDL_RendererFlip(flip));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    cache_.endFrame();
    ++drawn_;
}

}  // namespace engine::sdl
