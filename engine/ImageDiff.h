#pragma once
// Compares two pictures the way a player would: in small blocks, by the
// mean colour of each block, so that the antialiasing of glyph edges and
// the filtering of scaled pictures differ too little to count, while a
// sprite in the wrong place or a missing text changes whole blocks.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows from the top
};

struct ImageDifference {
    bool sameSize = true;
    int blocks = 0;        // blocks compared
    int differing = 0;     // blocks whose mean colour differs by more than the threshold
    float worst = 0;       // the largest mean difference of one channel in one block, 0 to 255
    std::string text() const;
};

struct ImageTolerance {
    int block = 4;                 // pixels on a side
    float threshold = 24;          // of 255, in one channel of a block's mean
    double allowedShare = 0.0005;  // of the blocks that may differ
};

ImageDifference compareImages(const Image& a, const Image& b, const ImageTolerance& t = {});
bool withinTolerance(const ImageDifference& d, const ImageTolerance& t = {});
// The top-left corners of the blocks that differ, to show where.
std::vector<std::pair<int, int>> differingBlocks(const Image& a, const Image& b, const ImageTolerance& t = {});

}  // namespace engine
