#pragma once
// What one picture of the scene consists of, in window pixels, in drawing
// order: the cameras by depth (each clearing its viewport and drawing the
// room's sprites and texts by order), then the overlay of the Canvas roots
// through the main view. A backend draws the list; two equal lists draw
// the same picture, so a host can skip a redraw that would change nothing.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Text.h"

namespace engine {

class Scene;

struct DrawItem {
    enum class Kind { Fill, Picture, Text };
    Kind kind = Kind::Fill;
    Rect clip;              // window pixels; nothing is drawn outside
    Color color;            // the fill, or the tint and opacity
    Vec2 centre;            // window pixels
    Vec2 size;              // window pixels: the picture, or the text box (0: none)
    float rotation = 0;     // degrees counter-clockwise
    bool flipX = false, flipY = false;
    std::string picture;    // path under assets/pictures
    std::string text;
    float fontPx = 0;       // font size in window pixels
    TextAlign align = TextAlign::Center;
    bool bold = false;

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

struct DrawList {
    Vec2 window;
    std::vector<DrawItem> items;
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// A rectangle of window pixels filled with an opaque colour.
DrawItem fillItem(const Rect& r, Color c);

// The own sizes of pictures (design pixels), read from the files' headers
// (PNG) or root elements (SVG) once each.
class PictureSizes {
public:
    explicit PictureSizes(std::filesystem::path picturesDir) : dir_(std::move(picturesDir)) {}
    Vec2 size(const std::string& picture);  // {0, 0} when it cannot be read
    void clear() { sizes_.clear(); }         // read every size again (pictures changed)

private:
    std::filesystem::path dir_;
    std::map<std::string, Vec2> sizes_;
};

// Size of a PNG or SVG file, {0, 0} when it cannot be read.
Vec2 readPictureSize(const std::filesystem::path& file);

DrawList buildDrawList(Scene& scene, Vec2 window, PictureSizes& sizes);

}  // namespace engine
