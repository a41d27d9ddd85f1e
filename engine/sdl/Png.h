#pragma once
// Pictures as PNG files and engine::Image values.

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/ImageDiff.h"

namespace engine::sdl {

// The pixels of a surface, as RGBA.
Image imageOf(SDL_Surface* surface);
bool loadPng(const std::filesystem::path& file, Image& out, std::string& error);
bool savePng(const std::filesystem::path& file, const Image& image, std::string& error);
// An SVG file rasterised at width x height by the game's own SVG reader;
// nullptr (with SDL_image's reason in `error`) when it cannot be read. The
// caller frees the surface.
SDL_Surface* rasterizeSvg(const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace engine::sdl
