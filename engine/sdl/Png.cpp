/*
 * Converts between SDL surfaces, picture files and Image values, whose rows are packed without
 * gaps. Loading decodes a file into a surface and lets imageOf copy it out; saving goes the other
 * way, through a surface laid over the image's own bytes. The file functions report failure
 * through their result and put the reason in `error`.
 */
#include "engine/sdl/Png.h"

#include <SDL_image.h>

#include <cstring>

namespace engine::sdl {

Image imageOf(SDL_Surface* surface) {
    Image img;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(size_t(img.width) * img.height * 4);
    SDL_LockSurface(rgba);
    // Row by row, since a surface's pitch may exceed width * 4 while the image has no padding.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.rgba[size_t(y) * img.width * 4], static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch,
                    size_t(img.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

bool loadPng(const std::filesystem::path& file, Image& out, std::string& error) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) {
        error = file.string() + ": " + IMG_GetError();
        return false;
    }
    out = imageOf(s);
    SDL_FreeSurface(s);
    return true;
}

bool savePng(const std::filesystem::path& file, const Image& image, std::string& error) {
    // The surface borrows the image's bytes: freeing it leaves them alone, and the const_cast is
    // harmless because saving only reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    std::error_code ec;
    // With `ec` a failure here does not throw; the write below then fails and reports.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    int r = IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    if (r != 0) {
        error = file.string() + " could not be written: " + IMG_GetError();
        return false;
    }
    return true;
}

SDL_Surface* rasterizeSvg(const std::filesystem::path& file, int width, int height, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    // The SVG loader leaves the stream open, so it is closed here on success and failure alike.
    if (rw) SDL_RWclose(rw);
    if (!s) error = file.string() + ": " + (rw ? IMG_GetError() : SDL_GetError());
    return s;
}

}  // namespace engine::sdl
