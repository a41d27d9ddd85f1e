#include "engine/sdl/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/sdl/Fonts.h"

namespace engine::sdl {

namespace {

bool isSvg(const std::string& path) {
    return path.size() > 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

constexpr int kMaxRaster = 4096;

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path picturesDir, Fonts& fonts,
                           size_t budgetBytes)
    : renderer_(renderer), dir_(std::move(picturesDir)), fonts_(fonts), budget_(budgetBytes) {}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.t.texture);
}

void TextureCache::clear() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.t.texture);
    entries_.clear();
    failed_.clear();
    unreadable_.clear();
    ownSizes_.clear();
    bytes_ = 0;
}

TextureCache::Texture TextureCache::make(const std::string& key, SDL_Surface* surface) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    Texture t{tex, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!tex) {
        Log::error("A texture could not be made for " + key + ": " + SDL_GetError());
        failed_.insert(key);
        return {};
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    Entry& e = entries_[key];
    e.t = t;
    e.bytes = size_t(t.w) * size_t(t.h) * 4;
    e.lastUse = frame_;
    bytes_ += e.bytes;
    ++loads_;
    return t;
}

void TextureCache::unreadable(const std::string& picture) {
    if (unreadable_.insert(picture).second) Log::error("Picture " + picture + " could not be read: " + IMG_GetError());
}

SDL_Surface* TextureCache::loadPicture(const DrawItem& item, std::string& key) {
    std::filesystem::path file = dir_ / item.picture;
    if (!isSvg(item.picture)) {
        key = "png:" + item.picture;
        if (entries_.count(key) || failed_.count(key)) return nullptr;
        SDL_Surface* s = IMG_Load(file.string().c_str());
        if (!s) unreadable(item.picture);
        return s;
    }
    // Rasterised a little larger than drawn, on a ladder of sizes.
    auto own = ownSizes_.find(item.picture);
    if (own == ownSizes_.end()) own = ownSizes_.emplace(item.picture, readPictureSize(file)).first;
    Vec2 o = own->second;
    int w = 0, h = 0;
    if (o.x > 0 && o.y > 0) {
        float f = std::max(item.size.x / o.x, item.size.y / o.y);
        f = std::exp2(std::ceil(std::log2(std::max(f, 1e-3f)) * 8) / 8);
        f = std::min({f, kMaxRaster / o.x, kMaxRaster / o.y});
        w = std::max(1, int(std::lround(o.x * f)));
        h = std::max(1, int(std::lround(o.y * f)));
    }
    key = "svg:" + item.picture + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (entries_.count(key) || failed_.count(key)) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) unreadable(item.picture);
    return s;
}

TextureCache::Texture TextureCache::get(const DrawItem& item) {
    std::string key;
    SDL_Surface* surface = nullptr;
    if (item.kind == DrawItem::Kind::Picture) {
        surface = loadPicture(item, key);
    } else if (item.kind == DrawItem::Kind::Text) {
        int px = int(std::lround(item.fontPx));
        int box = item.size.x > 0 ? int(std::lround(item.size.x)) : 0;
        key = "text:" + std::to_string(px) + (item.bold ? "b" : "r") + std::to_string(int(item.align)) + ":" +
              std::to_string(box) + ":" + item.text;
        if (!entries_.count(key) && !failed_.count(key)) {
            surface = fonts_.render(item.text, px, item.bold, item.align, box);
            if (!surface) failed_.insert(key);  // nothing to draw, or no font (logged)
        }
    } else {
        return {};
    }
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second.t;
    }
    if (!surface) {
        failed_.insert(key);
        return {};
    }
    return make(key, surface);
}

void TextureCache::endFrame() {
    while (bytes_ > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastUse < frame_ && (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == entries_.end()) {
            if (!warnedOver_)
                Log::warning("One picture needs " + std::to_string(bytes_ >> 20) + " MiB of textures, over the budget of " +
                             std::to_string(budget_ >> 20) + " MiB.");
            warnedOver_ = true;
            break;
        }
        bytes_ -= oldest->second.bytes;
        SDL_DestroyTexture(oldest->second.t.texture);
        entries_.erase(oldest);
        ++evictions_;
    }
    ++frame_;
}

}  // namespace engine::sdl
