#pragma once
// Decoded pictures and rendered texts as textures of one renderer, loaded
// when first drawn and kept within a memory budget: after each picture the
// least recently drawn textures go until the rest fit, never one that the
// picture just drawn used. SVG pictures are rasterised at the size they are
// drawn (in steps of an eighth of an octave, so a growing button does not
// rasterise every frame); PNG pictures are decoded once at their own size.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/DrawList.h"

namespace engine::sdl {

class Fonts;

constexpr size_t kDefaultTextureBudget = size_t(160) << 20;  // bytes

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path picturesDir, Fonts& fonts,
                 size_t budgetBytes = kDefaultTextureBudget);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    // The picture of a Picture item (drawn at item.size window pixels), or
    // the text block of a Text item; no texture when it cannot be made
    // (logged once per picture).
    Texture get(const DrawItem& item);
    // The end of a picture: evicts what is over the budget.
    void endFrame();
    // Forgets every texture, so that each picture is read again from its
    // file when next drawn (pictures changed on disk).
    void clear();

    size_t bytes() const { return bytes_; }
    size_t budget() const { return budget_; }
    size_t count() const { return entries_.size(); }
    size_t evictions() const { return evictions_; }
    size_t loads() const { return loads_; }  // textures made so far

private:
    struct Entry {
        Texture t;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };
    Texture make(const std::string& key, SDL_Surface* surface);
    SDL_Surface* loadPicture(const DrawItem& item, std::string& key);
    void unreadable(const std::string& picture);  // logs once per picture

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    Fonts& fonts_;
    size_t budget_;
    size_t bytes_ = 0;
    size_t evictions_ = 0;
    size_t loads_ = 0;
    uint64_t frame_ = 1;
    bool warnedOver_ = false;
    std::unordered_map<std::string, Entry> entries_;
    std::set<std::string> failed_;      // keys that made no texture
    std::set<std::string> unreadable_;  // pictures already logged
    std::unordered_map<std::string, Vec2> ownSizes_;
};

}  // namespace engine::sdl
