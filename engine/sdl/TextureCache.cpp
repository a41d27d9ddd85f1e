/*
 * Turns picture files and texts into textures of an exact pixel size, each kept under a string
 * key. A request looks for its key among the entries, then among the failures, and only then makes
 * something: a picture from a raster, a text from the fonts. Rasters and textures share one map
 * and one byte count but have separate lists of use. Finding or keeping an entry stamps it with
 * the current frame number; endFrame, called once after each picture, evicts by those stamps and
 * moves the number on. Decoding may spread over threads, but touches neither the renderer nor the
 * cache's members.
 */
#include "engine/sdl/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Png.h"

namespace engine::sdl {

namespace {

bool isSvg(const std::string& path) {
    return path.size() > 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

// The longest side an SVG is rasterised at; a picture drawn larger is stretched up from that.
constexpr int kMaxRaster = 4096;
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr uint64_t kTurnMemory = 600;  // pictures

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Whether every pixel of a 32-bit surface is fully opaque.
bool allOpaque(SDL_Surface* s) {
    Uint32 a = s->format->Amask;
    if (a == 0) return true;
    // Pixels are read below as whole 32-bit words, so any other depth is answered with false
    // unlooked at.
    if (s->format->BytesPerPixel != 4) return false;
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & a) != a) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path picturesDir, Fonts& fonts,
                           size_t budgetBytes)
    : renderer_(renderer), dir_(std::move(picturesDir)), fonts_(fonts), budget_(budgetBytes) {}

// Destroying a renderer frees its textures as well, so the cache has to go before its renderer
// does.
TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.raster) SDL_FreeSurface(e.raster);
    }
}

// Splicing moves the key to the front without invalidating the iterator in `use`. Where an entry
// should not count as used, look in entries_ directly instead.
TextureCache::Entry* TextureCache::find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUse = frame_;
    auto& list = listOf(it->second);
    list.splice(list.begin(), list, it->second.use);
    return &it->second;
}

// The key must be new: keeping one twice would leave a stray node in the list and count its bytes
// twice.
TextureCache::Entry& TextureCache::keep(const std::string& key, Entry e) {
    e.lastUse = frame_;
    auto& list = listOf(e);
    list.push_front(key);
    e.use = list.begin();
    bytes_ += e.bytes;
    return entries_[key] = e;
}

// With ownsSurface the surface is freed whether or not the texture could be made; without it, it
// still belongs to its raster entry. Its size and opacity are read before it goes.
TextureCache::Texture TextureCache::make(const std::string& key, SDL_Surface* surface, bool ownsSurface,
                                         bool isPicture) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    // A text always has space around its glyphs.
    Texture t{tex, surface->w, surface->h, isPicture && allOpaque(surface), key};
    if (ownsSurface) SDL_FreeSurface(surface);
    if (!tex) {
        Log::error("A texture could not be made for " + key + ": " + SDL_GetError());
        failed_.insert(key);
        return {};
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    Entry e;
    e.texture = tex;
    e.t = t;
    e.bytes = size_t(t.w) * size_t(t.h) * 4;
    keep(key, e);
    return t;
}

// Kept apart from failed_, because one picture can fail under several keys, one for each size
// asked for.
void TextureCache::unreadable(const std::string& picture, const std::string& why) {
    if (unreadable_.insert(picture).second) Log::error("Picture " + picture + " could not be read: " + why);
}

// The raster a picture of w x h pixels is made from: the SVG (of its own
// size `own`) at the next step of the ladder at or above that size, or the
// PNG as decoded. Its key, and for an SVG the size to rasterise at.
std::string TextureCache::rasterKey(const std::string& path, Vec2 own, int w, int h, int& rw, int& rh) {
    rw = rh = 0;
    if (!isSvg(path)) return "png:" + path;
    // Without a known size the key ends in "@0x0" whatever w and h are, so one raster serves every
    // size of that picture.
    if (own.x > 0 && own.y > 0) {
        // The larger ratio makes the raster cover both sides, and the step is rounded up. An SVG
        // of 100 x 100 drawn at 150 x 100 gives 1.5; log2 is 0.585, times 8 is 4.68, rounded up 5,
        // so f = 2^(5/8) = 1.542 and the raster is 154 x 154. Widths from 142 to 154 share it.
        float f = std::max(w / own.x, h / own.y);
        f = std::exp2(std::ceil(std::log2(std::max(f, 1e-3f)) * 8) / 8);
        // One factor for both sides, so the cap keeps the proportions.
        f = std::min({f, kMaxRaster / own.x, kMaxRaster / own.y});
        rw = std::max(1, int(std::lround(own.x * f)));
        rh = std::max(1, int(std::lround(own.y * f)));
    }
    return "svg:" + path + "@" + sizeText(rw, rh);
}

std::string TextureCache::rasterKey(const std::string& path, int w, int h, int& rw, int& rh) {
    Vec2 own;
    if (isSvg(path)) {
        auto it = ownSizes_.find(path);
        // An SVG's own size is read from its file once and remembered until clear().
        if (it == ownSizes_.end()) it = ownSizes_.emplace(path, readPictureSize(dir_ / path)).first;
        own = it->second;
    }
    return rasterKey(path, own, w, h, rw, rh);
}

TextureCache::Rasters::~Rasters() {
    for (Raster& r : items)
        if (r.surface) SDL_FreeSurface(r.surface);
}

// Reads each raster into a surface of the cache's format (or says why not),
// a few at once: rasterising is the slow part of a new view. Touches
// nothing of a cache.
void TextureCache::decode(const std::filesystem::path& dir, std::vector<Raster>& rasters) {
    // Each call writes only to its own raster, so the threads need no lock.
    auto one = [&](Raster& r) {
        std::filesystem::path file = dir / r.path;
        SDL_Surface* decoded = nullptr;
        if (isSvg(r.path)) {
            std::string error;  // SDL_image's, read below
            decoded = rasterizeSvg(file, r.w, r.h, error);
        } else {
            decoded = IMG_Load(file.string().c_str());
        }
        if (decoded) {
            // The renderers' own 32-bit format: resampling needs one format,
            // and copies into the target (a window or an off-screen picture
            // of that layout) are then the fast ones.
            r.surface = SDL_ConvertSurfaceFormat(decoded, kFormat, 0);
            SDL_FreeSurface(decoded);
        }
        // SDL keeps its error text per thread, so it must be fetched here, on the thread that
        // decoded.
        if (!r.surface) r.why = IMG_GetError();
    };
    // At most four, and no more than there are rasters: 3 rasters on 8 cores get 3 workers, 10 get
    // 4. hardware_concurrency() may return 0, hence the max.
    size_t workers = kReadOnThreads ? std::min<size_t>({rasters.size(), std::max(1u, std::thread::hardware_concurrency()), 4}) : 1;
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The shared counter hands out each index once, so a slow raster holds up only its own
        // worker.
        for (size_t i; (i = next++) < rasters.size();) one(rasters[i]);
    };
    std::vector<std::thread> threads;
    for (size_t i = 1; i < workers; ++i)
        threads.emplace_back([&] {
            work();
            SDL_TLSCleanup();  // SDL's error text of this thread, which SDL did not start
        });
    // The calling thread is one of the workers, which is why the loop above starts at 1.
    work();
    for (auto& t : threads) t.join();
}

TextureCache::Rasters TextureCache::read(const std::filesystem::path& dir, const std::vector<PictureSize>& pictures) {
    Rasters out;
    for (const PictureSize& p : pictures) {
        if (p.w <= 0 || p.h <= 0) continue;
        Raster r;
        r.path = p.path;
        // The key must match what raster() builds for the same request, or an adopted raster would
        // never be found.
        r.key = rasterKey(p.path, isSvg(p.path) ? readPictureSize(dir / p.path) : Vec2{}, p.w, p.h, r.w, r.h);
        // Two sizes on the same step of the ladder need only one raster.
        if (std::none_of(out.items.begin(), out.items.end(), [&](const Raster& o) { return o.key == r.key; }))
            out.items.push_back(std::move(r));
    }
    decode(dir, out.items);
    return out;
}

// An adopted raster counts as used in the current picture. It outlasts this endFrame(), but goes
// at the next one unless a picture has asked for it by then.
void TextureCache::adopt(Rasters rasters) {
    for (Raster& r : rasters.items) {
        if (entries_.count(r.key) || failed_.count(r.key)) continue;
        keepRaster(r.key, r.path, r.surface, r.why);
        // The cache owns the surface now; clearing the pointer keeps the destructor of `rasters`
        // from freeing it too.
        r.surface = nullptr;
    }
}

// Takes ownership of `s`. A null one is recorded as failed, so the file is not tried again before
// clear().
SDL_Surface* TextureCache::keepRaster(const std::string& key, const std::string& path, SDL_Surface* s,
                                      const std::string& why) {
    if (!s) {
        unreadable(path, why);
        failed_.insert(key);
        return nullptr;
    }
    ++loads_;
    Entry e;
    e.raster = s;
    e.bytes = size_t(s->w) * size_t(s->h) * 4;
    return keep(key, e).raster;
}

SDL_Surface* TextureCache::raster(const std::string& path, int w, int h) {
    Raster r;
    r.path = path;
    r.key = rasterKey(path, w, h, r.w, r.h);
    if (Entry* e = find(r.key)) return e->raster;
    if (failed_.count(r.key)) return nullptr;
    // A plain vector, not Rasters, so the surface is not freed when it goes out of scope but
    // passes to keepRaster.
    std::vector<Raster> one(1, std::move(r));
    decode(dir_, one);
    return keepRaster(one[0].key, path, one[0].surface, one[0].why);
}

void TextureCache::prepare(const std::vector<PictureSize>& pictures) {
    Rasters missing;
    for (const PictureSize& p : pictures) {
        if (p.w <= 0 || p.h <= 0) continue;
        std::string pic = "pic:" + p.path + "@" + sizeText(p.w, p.h);
        if (entries_.count(pic) || failed_.count(pic)) continue;
        Raster r;
        r.path = p.path;
        r.key = rasterKey(p.path, p.w, p.h, r.w, r.h);
        // find() rather than count(): it marks the raster as used, so it is still there at the end
        // of this picture.
        if (find(r.key) || failed_.count(r.key)) continue;
        if (std::none_of(missing.items.begin(), missing.items.end(), [&](const Raster& o) { return o.key == r.key; }))
            missing.items.push_back(std::move(r));
    }
    if (missing.items.size() < 2) return;  // one is read where it is asked for
    decode(dir_, missing.items);
    adopt(std::move(missing));
}

TextureCache::Texture TextureCache::picture(const std::string& path, int w, int h) {
    if (w <= 0 || h <= 0) return {};
    std::string key = "pic:" + path + "@" + sizeText(w, h);
    if (Entry* e = find(key)) return e->t;
    if (failed_.count(key)) return {};
    SDL_Surface* r = raster(path, w, h);
    if (!r) {
        // The picture's key fails along with the raster's, so later requests stop at the check
        // above.
        failed_.insert(key);
        return {};
    }
    // The raster already fits, so it is uploaded directly and stays with its own entry.
    if (r->w == w && r->h == h) return make(key, r, false, true);
    // The stretch needs both surfaces in one format, so the new one takes the raster's.
    SDL_Surface* fit = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, r->format->format);
    if (!fit || SDL_SoftStretchLinear(r, nullptr, fit, nullptr) != 0) {
        Log::error("Picture " + path + " could not be resampled to " + sizeText(w, h) + ": " + SDL_GetError());
        if (fit) SDL_FreeSurface(fit);
        failed_.insert(key);
        return {};
    }
    return make(key, fit, true, true);
}

TextureCache::Texture TextureCache::text(const DrawItem& item) {
    int px = int(std::lround(item.fontPx));
    int box = item.size.x > 0 ? int(std::lround(item.size.x)) : 0;
    // The text comes last, so colons in it cannot be confused with the separators. Bold "Hi" at 16
    // pixels, align 1, in a box of 200 gives "text:16b1:200:Hi".
    std::string key = "text:" + std::to_string(px) + (item.bold ? "b" : "r") + std::to_string(int(item.align)) + ":" +
                      std::to_string(box) + ":" + item.text;
    if (Entry* e = find(key)) return e->t;
    if (failed_.count(key)) return {};
    SDL_Surface* surface = fonts_.render(item.text, px, item.bold, item.align, box);
    if (!surface) {
        failed_.insert(key);  // nothing to draw, or no font (logged)
        return {};
    }
    ++loads_;
    return make(key, surface, true, false);
}

void TextureCache::evict(std::unordered_map<std::string, Entry>::iterator it) {
    bytes_ -= it->second.bytes;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    if (it->second.raster) SDL_FreeSurface(it->second.raster);
    // `use` lives in the entry, so the list node must go before the entry does. listOf only tests
    // the raster pointer for null, so the freed surface is not touched.
    listOf(it->second).erase(it->second.use);
    entries_.erase(it);
}

void TextureCache::clear() {
    while (!entries_.empty()) evict(entries_.begin());
    // Failures are forgotten too, so a picture that could not be read gets another try and, if
    // need be, another log line.
    failed_.clear();
    unreadable_.clear();
    ownSizes_.clear();
    turnsAsked_.clear();
    turnAsked_.clear();
}

void TextureCache::turnedSize(int w, int h, float degrees, int& outW, int& outH) {
    double rad = double(degrees) * kPi / 180.0;
    double c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
    // 100 x 20 turned by 45 degrees spans 120 * 0.7071 = 84.85 both ways, so 85 + 2 = 87. The 1e-6
    // keeps a trace of rounding error above a whole number from adding a pixel.
    outW = int(std::ceil(w * c + h * s - 1e-6)) + 2;
    outH = int(std::ceil(w * s + h * c - 1e-6)) + 2;
}

TextureCache::Texture TextureCache::turned(const Texture& t, float degrees, bool flipX, bool flipY) {
    if (!t.texture) return {};
    char angle[32];
    // Angles that agree to four decimals share one texture.
    std::snprintf(angle, sizeof angle, "@%.4f%s%s", double(degrees), flipX ? "x" : "", flipY ? "y" : "");
    std::string key = "turn:" + t.key + angle;
    if (Entry* e = find(key)) return e->t;
    if (failed_.count(key)) return {};
    // Made on the second time of asking.
    auto asked = turnAsked_.find(key);
    if (asked == turnAsked_.end()) {
        turnsAsked_.emplace_back(key, frame_);
        turnAsked_.emplace(key, std::prev(turnsAsked_.end()));
        return {};
    }
    if (asked->second->second == frame_) return {};  // twice in one picture: the same item
    // The list node goes first, as its iterator is held in the map. From here on the key ends up
    // either in entries_ or in failed_.
    turnsAsked_.erase(asked->second);
    turnAsked_.erase(asked);
    int w = 0, h = 0;
    turnedSize(t.w, t.h, degrees, w, h);
    SDL_Texture* target = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        Log::error("A texture could not be made for " + key + ": " + SDL_GetError());
        failed_.insert(key);
        return {};
    }
    // This can run in the middle of a picture, so the target is put back afterwards. The draw
    // colour and draw blend mode set below stay on the renderer.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Copied as it is (colour and opacity come when it is drawn).
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.texture, 255);
    // Centres the unturned item, possibly beyond the edges: 100 x 20 in 87 x 87 starts at (-6.5,
    // 33.5), and the turn about the centre brings it inside.
    SDL_FRect to{(w - t.w) / 2.0f, (h - t.h) / 2.0f, float(t.w), float(t.h)};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise, hence the minus.
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &to, -degrees, nullptr, SDL_RendererFlip(flip));
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    Entry e;
    e.texture = target;
    // Not opaque even if `t` is, because the margin around the turned item is clear.
    e.t = {target, w, h, false, key};
    e.bytes = size_t(w) * size_t(h) * 4;
    keep(key, e);
    return e.t;
}

void TextureCache::endFrame() {
    // The least recently used are at the back of each list; once the back
    // was used in this picture, so was everything before it.
    while (!turnsAsked_.empty() && turnsAsked_.front().second + kTurnMemory < frame_) {
        // A turn noted in picture 10 is forgotten at the end of picture 611. The map entry goes
        // first, while the key is still in the list.
        turnAsked_.erase(turnsAsked_.front().first);
        turnsAsked_.pop_front();
    }
    // Unused rasters go whatever the budget, and before it is checked, so their bytes do not push
    // textures out.
    while (!rastersByUse_.empty()) {
        auto it = entries_.find(rastersByUse_.back());
        if (it->second.lastUse >= frame_) break;
        evict(it);
    }
    while (bytes_ > budget_ && !byUse_.empty()) {
        auto it = entries_.find(byUse_.back());
        // Everything left was used in this picture, so the cache stays over its budget rather than
        // drop it. The warning is given once in the cache's life.
        if (it->second.lastUse >= frame_) {
            if (!warnedOver_)
                Log::warning("One picture needs " + std::to_string(bytes_ >> 20) + " MiB of textures, over the budget of " +
                             std::to_string(budget_ >> 20) + " MiB.");
            warnedOver_ = true;
            break;
        }
        evict(it);
        // Counts only textures dropped for the budget, not rasters or what clear() removes.
        ++evictions_;
    }
    // Last, because the loops above compare stamps with the picture just drawn.
    ++frame_;
}

}  // namespace engine::sdl
