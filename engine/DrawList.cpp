/*
 * Turns the active sprites and texts of a scene into a flat list of window-pixel items in drawing
 * order. buildDrawList walks the object tree once into entries in design space, splits them into
 * room and overlay and sorts both. It then projects the room through each usable camera that draws
 * objects, and the overlay once through the main view. The entries borrow plain pointers from the
 * scene, so the scene must not change while a list is being built.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "engine/View.h"

namespace engine {

namespace {

// PNG stores numbers big-endian, so the bytes are joined by hand whatever the machine's own order:
// 00 00 01 2C gives 300. The first byte is widened before its shift because 0x80 or more, shifted
// by 24, does not fit a signed int.
uint32_t be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// The value of attribute `name` in the element text `tag`, or "".
std::string attribute(const std::string& tag, const std::string& name) {
    // A hit counts only with white space before it and an equals sign after it. A search for width
    // therefore passes over stroke-width and goes on to the next hit.
    for (size_t pos = 0; (pos = tag.find(name, pos)) != std::string::npos; pos += name.size()) {
        bool boundary = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t eq = tag.find_first_not_of(" \t\r\n", pos + name.size());
        if (!boundary || eq == std::string::npos || tag[eq] != '=') continue;
        size_t q = tag.find_first_not_of(" \t\r\n", eq + 1);
        if (q == std::string::npos || (tag[q] != '"' && tag[q] != '\'')) continue;
        size_t end = tag.find(tag[q], q + 1);
        if (end == std::string::npos) return "";
        return tag.substr(q + 1, end - q - 1);
    }
    return "";
}

// A length in pixels ("900", "900px"); 0 for other units and percentages.
float pixels(const std::string& s) {
    // strtof leaves `end` at the first character it did not use: "900px" gives 900 and the unit
    // px, "50%" leaves a percent sign and so gives 0, which sends svgSize on to the viewBox.
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str()) return 0;
    std::string unit(end);
    return unit.empty() || unit == "px" ? v : 0;
}

// Uses width and height of the root tag when both are positive pixel lengths, otherwise the last
// two numbers of the viewBox. A width of 100% with a viewBox of "0 0 320 200" gives {320, 200};
// one usable side is never combined with the viewBox.
Vec2 svgSize(const std::string& text) {
    size_t at = text.find("<svg");
    if (at == std::string::npos) return {};
    size_t end = text.find('>', at);
    if (end == std::string::npos) return {};
    std::string tag = text.substr(at, end - at);
    Vec2 s{pixels(attribute(tag, "width")), pixels(attribute(tag, "height"))};
    if (s.x > 0 && s.y > 0) return s;
    float box[4] = {};
    std::string vb = attribute(tag, "viewBox");
    // strtof skips white space but stops at a comma, and a viewBox may use either as separator.
    for (char& c : vb)
        if (c == ',') c = ' ';
    const char* p = vb.c_str();
    for (float& v : box) {
        char* next = nullptr;
        v = std::strtof(p, &next);
        if (next == p) return {};
        p = next;
    }
    return {box[2], box[3]};
}

// A sprite or text of the scene, in design space, before a view projects it.
struct Entry {
    const Sprite* sprite = nullptr;
    const Text* text = nullptr;
    Vec2 position, scale;
    float rotation = 0;
    bool overlay = false;
    int canvasOrder = 0;
    int order = 0;
    int index = 0;  // tree order
};

// Walks depth first, parents before children, so `index` is an entry's place in the tree. An
// inactive or destroyed object ends the walk for its whole subtree. The canvas is handed down:
// everything below a Canvas is overlay, and a nested Canvas takes over for its own subtree.
void collect(Object& o, const Canvas* canvas, std::vector<Entry>& out, std::vector<const Camera*>& cameras) {
    if (!o.activeInScene() || o.isDestroyed()) return;
    if (auto* c = o.get<Canvas>()) canvas = c;
    bool placed = false;
    Entry e;
    for (auto& comp : o.components()) {
        if (!comp->isActive()) continue;
        auto* sprite = dynamic_cast<const Sprite*>(comp.get());
        auto* text = dynamic_cast<const Text*>(comp.get());
        if (auto* cam = dynamic_cast<const Camera*>(comp.get())) cameras.push_back(cam);
        if (!sprite && !text) continue;
        // The world transform is worked out once per object, at its first active sprite or text,
        // and copied for the others.
        if (!placed) {
            e.position = o.worldPosition();
            e.scale = o.worldScale();
            e.rotation = o.worldRotation();
            e.overlay = canvas != nullptr;
            e.canvasOrder = canvas ? canvas->order : 0;
            placed = true;
        }
        Entry item = e;
        item.sprite = sprite;
        item.text = text;
        item.order = sprite ? sprite->order : text->order;
        item.index = int(out.size());
        out.push_back(item);
    }
    for (auto& child : o.children()) collect(*child, canvas, out, cameras);
}

// Pictures are tested by a circle of half their diagonal, which encloses them at any rotation: 30
// by 40 gives a radius of 25. One just outside may be kept, but none that shows is dropped. Texts
// pass untested, since their box may be 0.
bool visible(const DrawItem& d) {
    if (d.clip.w <= 0 || d.clip.h <= 0) return false;
    if (d.kind != DrawItem::Kind::Picture) return true;
    float r = 0.5f * std::hypot(d.size.x, d.size.y);
    return d.centre.x + r >= d.clip.x && d.centre.x - r <= d.clip.x + d.clip.w && d.centre.y + r >= d.clip.y &&
           d.centre.y - r <= d.clip.y + d.clip.h;
}

void project(const Entry& e, const View& view, PictureSizes& sizes, std::vector<DrawItem>& out) {
    DrawItem d;
    d.clip = view.viewport;
    d.centre = view.toWindow(e.position);
    d.rotation = e.rotation;
    // A negative scale becomes a flip and its absolute value the size, so sizes stay positive:
    // scale {-2, 1} in a view of scale 0.5 gives flipX and the factors {1, 0.5}.
    d.flipX = e.scale.x < 0;
    d.flipY = e.scale.y < 0;
    Vec2 s{std::abs(e.scale.x) * view.scale, std::abs(e.scale.y) * view.scale};
    if (e.sprite) {
        const Sprite& sp = *e.sprite;
        if (sp.picture.empty() || sp.color.a <= 0) return;
        Vec2 size = sp.size;
        if (size.x <= 0 || size.y <= 0) {
            // A missing side keeps the picture's own shape.
            Vec2 own = sizes.size(sp.picture.path);
            if (own.x <= 0 || own.y <= 0) return;
            // With an own size of 200 by 100 and only a height of 50 set, the width becomes 200 *
            // 50 / 100 = 100.
            if (size.x <= 0 && size.y <= 0) size = own;
            else if (size.x <= 0) size.x = own.x * size.y / own.y;
            else size.y = own.y * size.x / own.x;
        }
        d.kind = DrawItem::Kind::Picture;
        d.picture = sp.picture.path;
        d.size = size * s;
        d.color = sp.color;
        if (d.size.x < 0.5f || d.size.y < 0.5f) return;
    } else {
        const Text& t = *e.text;
        if (t.text.empty() || t.color.a <= 0) return;
        d.kind = DrawItem::Kind::Text;
        d.text = t.text;
        // The font follows the vertical scale alone; a horizontal stretch widens only the text
        // box.
        d.fontPx = t.fontSize * s.y;
        d.size = t.size * s;
        d.color = t.color;
        d.align = t.align;
        d.bold = t.bold;
        if (d.fontPx < 1) return;
    }
    if (visible(d)) out.push_back(std::move(d));
}

// The keyboard focus: a brass frame with a dark edge inside, drawn around
// the area above everything, so it reads on light and dark pictures alike.
void focusRing(const Rect& area, const View& view, std::vector<DrawItem>& out) {
    Vec2 a = view.toWindow({area.x, area.y}), b = view.toWindow({area.x + area.w, area.y + area.h});
    // Whole pixels, and at least one: a view scale of 0.5 gives round(1.5) = 2, a scale of 0.1
    // still gives 1.
    float unit = std::max(1.0f, std::round(3 * view.scale));
    // An area as wide as the picture keeps its frame inside it.
    const Rect& vp = view.viewport;
    // Top and bottom bars take the full width and the side bars fit between them, so corners are
    // not painted twice. In a very low area the side bars get a negative height and are left out.
    auto frame = [&](float outset, float width, Color c) {
        float x0 = std::max(a.x - outset, vp.x), y0 = std::max(a.y - outset, vp.y);
        float x1 = std::min(b.x + outset, vp.x + vp.w), y1 = std::min(b.y + outset, vp.y + vp.h);
        for (Rect r : {Rect{x0, y0, x1 - x0, width}, Rect{x0, y1 - width, x1 - x0, width},
                       Rect{x0, y0 + width, width, y1 - y0 - 2 * width},
                       Rect{x1 - width, y0 + width, width, y1 - y0 - 2 * width}})
            if (r.w > 0 && r.h > 0) out.push_back(fillItem(r, c));
    };
    // With a unit of 3 this frame is 6 pixels thick and ends at the area's edge; the dark one lies
    // 3 pixels thick inside that edge. Where the viewport clamps the first inwards, the second is
    // painted over it.
    frame(2 * unit, 2 * unit, {1.0f, 0.82f, 0.25f, 1});
    frame(0, unit, {0.17f, 0.11f, 0.09f, 1});
}

}  // namespace

// A fill is described by its clip alone; centre and size stay unset.
DrawItem fillItem(const Rect& r, Color c) {
    DrawItem d;
    d.clip = r;
    d.color = c;
    return d;
}

// Reads at most 4096 bytes. In a PNG the type IHDR stands at byte 12, the width at 16 and the
// height at 20, hence the minimum of 24 bytes. An SVG's root tag has to end within the part read.
Vec2 readPictureSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string head(4096, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    auto* b = reinterpret_cast<const unsigned char*>(head.data());
    if (head.size() >= 24 && std::memcmp(b, "\x89PNG", 4) == 0 && std::memcmp(b + 12, "IHDR", 4) == 0)
        return {float(be32(b + 16)), float(be32(b + 20))};
    return svgSize(head);
}

// A size of {0, 0} is remembered too, so a missing file is not tried again until clear().
Vec2 PictureSizes::size(const std::string& picture) {
    auto it = sizes_.find(picture);
    if (it == sizes_.end()) it = sizes_.emplace(picture, readPictureSize(dir_ / picture)).first;
    return it->second;
}

DrawList buildDrawList(Scene& scene, Vec2 window, PictureSizes& sizes) {
    DrawList list;
    list.window = window;
    std::vector<Entry> entries;
    std::vector<const Camera*> cameras;
    for (auto& root : scene.roots()) collect(*root, nullptr, entries, cameras);

    // These pointers stay valid because nothing is added to `entries` from here on.
    std::vector<const Entry*> room, overlay;
    for (auto& e : entries) (e.overlay ? overlay : room).push_back(&e);
    // The sort must be stable: among equal orders the later object in the tree is drawn later and
    // so lies on top.
    std::stable_sort(room.begin(), room.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::stable_sort(overlay.begin(), overlay.end(), [](auto* a, auto* b) {
        return a->canvasOrder != b->canvasOrder ? a->canvasOrder < b->canvasOrder : a->order < b->order;
    });

    // Without a camera the design fit stands in for one, over black.
    std::stable_sort(cameras.begin(), cameras.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    auto drawRoom = [&](const View& view) {
        for (auto* e : room) project(*e, view, sizes, list.items);
    };
    if (cameras.empty()) {
        View fit = designFit(window);
        list.items.push_back(fillItem(fit.viewport, {0, 0, 0, 1}));
        drawRoom(fit);
    }
    for (auto* cam : cameras) {
        if (cam->orthographicSize <= 0) continue;
        View view = cameraView(*cam, window);
        if (cam->clear == ClearMode::SolidColor) {
            Color c = cam->background;
            // An opaque clear hides what cameras of lower depth left in this viewport, whatever
            // alpha the scene gives.
            c.a = 1;
            list.items.push_back(fillItem(view.viewport, c));
        }
        if (cam->drawsObjects) drawRoom(view);
    }
    View main = mainView(scene, window);
    for (auto* e : overlay) project(*e, main, sizes, list.items);
    if (TapArea* focused = scene.engine().keyFocus().shown()) focusRing(focused->worldRect(), main, list.items);
    return list;
}

}  // namespace engine
