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

}  // namespace engine::sdl
