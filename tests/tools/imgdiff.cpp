// hk_imgdiff A.png B.png [DIFF.png]: compares two pictures as the tests do
// (blocks of 4 x 4 pixels by mean colour) and exits 0 when they match within
// the tolerance, 1 when they differ, 2 when one cannot be read. DIFF.png
// shows A dimmed, with the differing blocks in red.

#include <algorithm>
#include <iostream>

#include "engine/ImageDiff.h"
#include "engine/sdl/Png.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: hk_imgdiff A.png B.png [DIFF.png]\n";
        return 2;
    }
    engine::Image a, b;
    std::string error;
    if (!engine::sdl::loadPng(argv[1], a, error) || !engine::sdl::loadPng(argv[2], b, error)) {
        std::cerr << "hk_imgdiff: " << error << "\n";
        return 2;
    }
    engine::ImageDifference d = engine::compareImages(a, b);
    bool ok = engine::withinTolerance(d);
    if (argc == 4 && d.sameSize) {
        engine::Image out = a;
        for (size_t i = 0; i < out.rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c) out.rgba[i + c] = uint8_t(out.rgba[i + c] / 3);
        for (auto& [x, y] : engine::differingBlocks(a, b))
            for (int py = y; py < std::min(y + 4, a.height); ++py)
                for (int px = x; px < std::min(x + 4, a.width); ++px) {
                    size_t i = (size_t(py) * a.width + px) * 4;
                    out.rgba[i] = 255;
                    out.rgba[i + 1] = out.rgba[i + 2] = 0;
                }
        if (!engine::sdl::savePng(argv[3], out, error)) std::cerr << "hk_imgdiff: " << error << "\n";
    }
    std::cout << argv[1] << " vs " << argv[2] << ": " << d.text() << (ok ? ": match\n" : ": DIFFER\n");
    return ok ? 0 : 1;
}
