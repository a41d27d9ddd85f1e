#pragma once
// Decoded pictures and rendered texts as textures of one renderer, made
// when first drawn and kept within a memory budget: after each picture the
// least recently drawn go until the rest fit, never one that the picture
// just drawn used.
//
// A picture's texture has exactly the pixel size it is drawn at, so it is
// copied 1:1 and a redraw of part of the window gives the same pixels as a
// redraw of all of it. It is made from a raster kept beside it: an SVG is
// rasterised a little larger than drawn, on a ladder of sizes (steps of an
// eighth of an octave), and a PNG decoded at its own size; the raster is
// then resampled to the size asked for. A raster is kept while pictures go
// on asking for new sizes of it (a growing button, a window being resized),
// which then only resample it and rasterise again at the ladder's steps; it
// goes at the end of the first picture that does not use it.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"

namespace engine::sdl {

class Fonts;

constexpr size_t kDefaultTextureBudget = size_t(160) << 20;  // bytes

// Whether pictures may be read on other threads (not in a page without them).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kReadOnThreads = false;
#else
constexpr bool kReadOnThreads = true;
#endif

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
        bool opaque = false;  // every pixel fully opaque
        std::string key;      // what the cache knows it by
    };
    // The picture at exactly w x h pixels; no texture when it cannot be
    // made (logged once per picture).
    Texture picture(const std::string& path, int w, int h);
    // Reads the rasters of the pictures a new picture will ask for, several
    // at once, so that asking for them then only finds them.
    struct PictureSize {
        std::string path;
        int w = 0, h = 0;
    };
    void prepare(const std::vector<PictureSize>& pictures);

    // Rasters read apart from any cache: on another thread, before the
    // renderer exists (the first view, while the window opens). Whatever
    // adopt() does not keep is freed with them.
    struct Raster {
        std::string key, path;
        int w = 0, h = 0;  // an SVG's size to rasterise at
        SDL_Surface* surface = nullptr;
        std::string why;  // when there is no surface
    };
    struct Rasters {
        std::vector<Raster> items;
        Rasters() = default;
        Rasters(Rasters&& o) noexcept : items(std::move(o.items)) {}
        Rasters& operator=(Rasters&&) = delete;
        ~Rasters();
    };
    // Any thread; one that SDL did not start calls SDL_TLSCleanup() after.
    static Rasters read(const std::filesystem::path& picturesDir, const std::vector<PictureSize>& pictures);
    void adopt(Rasters rasters);
    // The text block of a Text item, at its own size.
    Texture text(const DrawItem& item);
    // `t` turned by `degrees` (counter-clockwise) and flipped, on a clear
    // texture of turnedSize() with its centre at the texture's centre: how
    // the software renderer draws a turned item it has drawn so before (a
    // pendulum's poses), turning it once instead of at every picture. The
    // first time a turn is asked for there is no texture (a spinner's next
    // pose would be made and never drawn again): the caller turns it as it
    // draws, at the same place, which gives the same pixels.
    Texture turned(const Texture& t, float degrees, bool flipX, bool flipY);
    // Whole pixels around `w` x `h` turned by `degrees`, with one to spare
    // on each side for the edge the smoothing spreads.
    static void turnedSize(int w, int h, float degrees, int& outW, int& outH);
    // The end of a picture: evicts what is over the budget.
    void endFrame();
    // Forgets every texture, so that each picture is read again from its
    // file when next drawn (pictures changed on disk).
    void clear();

    size_t bytes() const { return bytes_; }
    size_t budget() const { return budget_; }
    size_t count() const { return byUse_.size(); }  // textures kept
    size_t evictions() const { return evictions_; }
    size_t loads() const { return loads_; }  // pictures rasterised or decoded, texts rendered

private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // one of the two
        SDL_Surface* raster = nullptr;
        Texture t;
        size_t bytes = 0;
        uint64_t lastUse = 0;
        std::list<std::string>::iterator use;  // its place in its list's order of use
    };
    std::list<std::string>& listOf(const Entry& e) { return e.raster ? rastersByUse_ : byUse_; }
    void evict(std::unordered_map<std::string, Entry>::iterator it);
    Entry* find(const std::string& key);  // and marks it used in this picture
    Entry& keep(const std::string& key, Entry e);
    SDL_Surface* raster(const std::string& path, int w, int h);
    std::string rasterKey(const std::string& path, int w, int h, int& rw, int& rh);
    static std::string rasterKey(const std::string& path, Vec2 own, int w, int h, int& rw, int& rh);
    static void decode(const std::filesystem::path& dir, std::vector<Raster>& rasters);
    SDL_Surface* keepRaster(const std::string& key, const std::string& path, SDL_Surface* s, const std::string& why);
    Texture make(const std::string& key, SDL_Surface* surface, bool ownsSurface, bool isPicture);
    void unreadable(const std::string& picture, const std::string& why);  // logs once per picture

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
    std::list<std::string> byUse_;         // textures, most recently used first
    std::list<std::string> rastersByUse_;  // rasters, likewise
    std::set<std::string> failed_;      // keys that made nothing
    std::set<std::string> unreadable_;  // pictures already logged
    std::unordered_map<std::string, Vec2> ownSizes_;
    // Turns asked for lately, oldest first, with the picture they were
    // last asked for in; forgotten after kTurnMemory pictures.
    std::list<std::pair<std::string, uint64_t>> turnsAsked_;
    std::unordered_map<std::string, std::list<std::pair<std::string, uint64_t>>::iterator> turnAsked_;
};

}  // namespace engine::sdl
