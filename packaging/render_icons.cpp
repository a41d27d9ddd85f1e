// Renders the game's icon (an SVG) to PNG files of the given sizes, with the
// game's own SVG reader, in the layout of an icon theme:
//
//   hk_icons ICON.svg OUT_DIR NAME SIZE...   writes OUT_DIR/SIZExSIZE/apps/NAME.png

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/sdl/Png.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: hk_icons ICON.svg OUT_DIR NAME SIZE...\n";
        return 2;
    }
    std::filesystem::path svg = argv[1], out = argv[2];
    std::string name = argv[3];
    for (int i = 4; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 1 || size > 4096) {
            std::cerr << "hk_icons: bad size '" << argv[i] << "'\n";
            return 2;
        }
        std::string error;
        SDL_Surface* surface = engine::sdl::rasterizeSvg(svg, size, size, error);
        if (!surface) {
            std::cerr << "hk_icons: " << error << "\n";
            return 1;
        }
        engine::Image image = engine::sdl::imageOf(surface);
        SDL_FreeSurface(surface);
        std::string dir = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path file = out / dir / "apps" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        if (!engine::sdl::savePng(file, image, error)) {
            std::cerr << "hk_icons: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
