#include "engine/sdl/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

PixelRect pixels(const Rect& r) {
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    int x1 = int(std::lround(r.x + r.w)), y1 = int(std::lround(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect sdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// The pixels a rectangle turned about its centre may touch, with a margin
// for the renderers' filtering and rounding.
PixelRect turnedBounds(const SDL_FRect& to, float degrees) {
    float rad = degrees * kPi / 180.0f;
    float c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
    float hw = (to.w * c + to.h * s) / 2, hh = (to.w * s + to.h * c) / 2;
    float cx = to.x + to.w / 2, cy = to.y + to.h / 2;
    constexpr float kMargin = 2;
    int x0 = int(std::floor(cx - hw - kMargin)), y0 = int(std::floor(cy - hh - kMargin));
    int x1 = int(std::ceil(cx + hw + kMargin)), y1 = int(std::ceil(cy + hh + kMargin));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Where a picture item lands, and so the size its texture is made at.
SDL_FRect pictureRect(const DrawItem& item) {
    if (item.rotation == 0) {
        // Upright pictures cover whole pixels: every renderer then draws
        // their edges alike, and the texture is made at that size.
        float x = item.centre.x - item.size.x / 2, y = item.centre.y - item.size.y / 2;
        float x0 = std::round(x), y0 = std::round(y);
        float x1 = std::round(x + item.size.x), y1 = std::round(y + item.size.y);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    float w = std::max(1.0f, std::round(item.size.x)), h = std::max(1.0f, std::round(item.size.y));
    return {item.centre.x - w / 2, item.centre.y - h / 2, w, h};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, TextureCache& cache) : renderer_(renderer), cache_(cache) {
    SDL_RendererInfo info;
    turnsOnce_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0;
}

Painter::Placed Painter::place(const DrawItem& item) {
    Placed p;
    PixelRect clip = pixels(item.clip);
    p.clip = clip;
    if (clip.empty()) return p;
    if (item.kind == DrawItem::Kind::Fill) {
        p.bounds = clip;
        p.opaque = true;
        return p;
    }
    bool upright = item.rotation == 0;
    if (item.kind == DrawItem::Kind::Picture) {
        p.to = pictureRect(item);
        p.t = cache_.picture(item.picture, int(p.to.w), int(p.to.h));
    } else {
        p.t = cache_.text(item);
        // Text keeps its rendered size; upright text sits on whole pixels so
        // that its glyphs stay crisp.
        p.to = {item.centre.x - p.t.w / 2.0f, item.centre.y - p.t.h / 2.0f, float(p.t.w), float(p.t.h)};
        if (upright) {
            p.to.x = std::round(p.to.x);
            p.to.y = std::round(p.to.y);
        }
    }
    if (!p.t.texture) return p;
    p.flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    p.angle = -item.rotation;
    PixelRect box;
    if (turnsOnce_ && (!upright || p.flip)) {
        // The box of the turned texture, on whole pixels about the item's
        // centre; the item is drawn in it turned from the cache, or turned
        // as it is drawn at the place it has in that texture.
        int w = 0, h = 0;
        TextureCache::turnedSize(p.t.w, p.t.h, item.rotation, w, h);
        float x0 = std::round(p.to.x + p.to.w / 2 - w / 2.0f), y0 = std::round(p.to.y + p.to.h / 2 - h / 2.0f);
        box = {int(x0), int(y0), w, h};
        TextureCache::Texture turned = cache_.turned(p.t, item.rotation, item.flipX, item.flipY);
        if (turned.texture) {
            p.t = turned;
            p.to = {x0, y0, float(w), float(h)};
            p.angle = 0;
            p.flip = SDL_FLIP_NONE;
        } else {
            p.to = {x0 + (w - p.t.w) / 2.0f, y0 + (h - p.t.h) / 2.0f, float(p.t.w), float(p.t.h)};
        }
        upright = false;
    } else {
        box = upright ? PixelRect{int(p.to.x), int(p.to.y), int(p.to.w), int(p.to.h)} : turnedBounds(p.to, item.rotation);
    }
    p.bounds = intersection(box, clip);
    p.opaque = p.t.opaque && upright && p.flip == SDL_FLIP_NONE && channel(item.color.a) == 255;
    return p;
}

void Painter::drawIn(const PixelRect& area, const DrawList& list, const std::vector<Placed>& placed) {
    // What lies under an opaque item that covers the whole area never shows.
    size_t start = placed.size();
    while (start > 0 && !(placed[start - 1].opaque && placed[start - 1].bounds.contains(area))) --start;
    if (start == 0) {
        SDL_Rect a = sdl(area);
        SDL_RenderSetClipRect(renderer_, &a);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &a);
    } else {
        --start;
    }
    for (size_t i = start; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        const DrawItem& item = list.items[i];
        if (intersection(p.bounds, area).empty()) continue;
        SDL_Rect clip = sdl(intersection(p.clip, area));
        SDL_RenderSetClipRect(renderer_, &clip);
        if (item.kind == DrawItem::Kind::Fill) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, channel(item.color.r), channel(item.color.g), channel(item.color.b), 255);
            SDL_RenderFillRect(renderer_, &clip);
            continue;
        }
        SDL_Texture* tex = p.t.texture;
        // An opaque picture replaces what is under it: no blending needed.
        SDL_SetTextureBlendMode(tex, p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, channel(item.color.r), channel(item.color.g), channel(item.color.b));
        SDL_SetTextureAlphaMod(tex, channel(item.color.a));
        if (p.angle == 0 && p.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, tex, nullptr, &p.to);
        else
            SDL_RenderCopyExF(renderer_, tex, nullptr, &p.to, p.angle, nullptr, SDL_RendererFlip(p.flip));
    }
}

std::vector<TextureCache::PictureSize> Painter::picturesOf(const DrawList& list) {
    std::vector<TextureCache::PictureSize> pictures;
    for (const DrawItem& item : list.items)
        if (item.kind == DrawItem::Kind::Picture) {
            SDL_FRect r = pictureRect(item);
            pictures.push_back({item.picture, int(r.w), int(r.h)});
        }
    return pictures;
}

const std::vector<PixelRect>& Painter::draw(const DrawList& list) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    PixelRect target{0, 0, w, h};
    cache_.prepare(picturesOf(list));
    std::vector<Placed> placed;
    std::vector<PixelRect> bounds;
    placed.reserve(list.items.size());
    bounds.reserve(list.items.size());
    for (const DrawItem& item : list.items) {
        placed.push_back(place(item));
        bounds.push_back(placed.back().bounds);
    }
    if (!valid_ || target != target_)
        damage_ = {target};
    else
        damage_ = damagedRects(lastItems_, lastBounds_, list.items, bounds, target);
    for (const PixelRect& area : damage_) drawIn(area, list, placed);
    SDL_RenderSetClipRect(renderer_, nullptr);
    cache_.endFrame();
    lastItems_ = list.items;
    lastBounds_ = std::move(bounds);
    target_ = target;
    valid_ = true;
    if (!damage_.empty()) ++drawn_;
    return damage_;
}

}  // namespace engine::sdl
