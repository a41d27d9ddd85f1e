/*
 * Finds a regular and a bold face at construction, through fontconfig or, in the web build, from
 * packed files, and turns strings into white text blocks. Construction only records file names;
 * at() opens a face when render first needs it and resizes that one font object afterwards. render
 * wraps the text by measuring with the font it draws with, so the breaks fit the picture, then
 * stacks the rendered lines into one surface. A font that cannot be found or opened ends in fail,
 * which keeps the message for problem() and logs it.
 */
#include "engine/sdl/Fonts.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Log.h"
#include "engine/TextLayout.h"

namespace engine::sdl {

#ifndef __EMSCRIPTEN__

namespace {

struct Found {
    std::string file;
    int index = 0;
    int weight = 0;
};

// The best face for `family` with the weight asked, if it has both a
// Japanese and a Latin letter.
Found match(FcConfig* config, const char* family, int weight) {
    Found out;
    FcPattern* pattern = FcPatternCreate();
    if (family) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* m = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!m) return out;
    FcChar8* file = nullptr;
    FcCharSet* chars = nullptr;
    int index = 0, w = 0;
    // FcFontMatch returns the nearest font even when the family or language is missing, so the
    // character set is checked here. If the check fails, out keeps its empty file, which the
    // constructor reads as no match.
    if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(m, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, 0x3042) &&
        FcCharSetHasChar(chars, 'A')) {
        FcPatternGetInteger(m, FC_INDEX, 0, &index);
        FcPatternGetInteger(m, FC_WEIGHT, 0, &w);
        // The path belongs to m, so it is copied into a std::string before m is destroyed.
        out = {reinterpret_cast<const char*>(file), index, w};
    }
    FcPatternDestroy(m);
    return out;
}

}  // namespace

Fonts::Fonts() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        fail("Fontconfig did not start, so no font was found: the game's texts cannot be drawn.");
        return;
    }
    // The null family leaves the choice to fontconfig by language and weight; it is tried only
    // when the named family gave no usable face.
    for (const char* family : {"Noto Sans CJK JP", static_cast<const char*>(nullptr)}) {
        Found r = match(config, family, FC_WEIGHT_REGULAR);
        if (r.file.empty()) continue;
        regular_ = {r.file, r.index};
        Found b = match(config, family, FC_WEIGHT_BOLD);
        // A request for bold can come back with a lighter face. Below demibold the regular file is
        // used again and thickened by SDL_ttf in at().
        if (!b.file.empty() && b.weight >= FC_WEIGHT_DEMIBOLD)
            bold_ = {b.file, b.index};
        else
            bold_ = {r.file, r.index, true};
        break;
    }
    FcConfigDestroy(config);
    if (regular_.file.empty())
        fail("No font covers Japanese and Latin: the game's texts cannot be drawn. Install fonts-noto-cjk "
             "(sudo apt install fonts-noto-cjk) or another font with Japanese, then start the game again.");
}

#else  // __EMSCRIPTEN__

// The web build has no fontconfig: its two faces are files cut at build time
// to the characters of the game's texts, in $HOLLOWKEY_FONTS (the Node runs)
// or /fonts (the page's packed files).
Fonts::Fonts() {
    const char* dir = std::getenv("HOLLOWKEY_FONTS");
    std::filesystem::path folder = dir && *dir ? dir : "/fonts";
    std::error_code ec;
    if (std::filesystem::exists(folder / "Regular.otf", ec)) {
        regular_ = {(folder / "Regular.otf").string(), 0};
        bold_ = std::filesystem::exists(folder / "Bold.otf", ec) ? Face{(folder / "Bold.otf").string(), 0}
                                                                  : Face{regular_.file, 0, true};
    } else {
        fail("No font in " + folder.string() + ": the game's texts cannot be drawn.");
    }
}

#endif  // __EMSCRIPTEN__

void Fonts::fail(std::string why) {
    problem_ = std::move(why);
    Log::error(problem_);
}

Fonts::~Fonts() {
    // Closing a font needs SDL_ttf still running, so a Fonts object must be destroyed before
    // TTF_Quit.
    for (Face* f : {&regular_, &bold_})
        if (f->font) TTF_CloseFont(f->font);
}

TTF_Font* Fonts::at(Face& face, int px) {
    if (face.file.empty()) return nullptr;
    if (!face.font) {
        face.font = TTF_OpenFontIndex(face.file.c_str(), px, face.index);
        if (!face.font) {
            fail("Font " + face.file + " could not be opened: " + TTF_GetError() +
                 ". Install fonts-noto-cjk (sudo apt install fonts-noto-cjk), then start the game again.");
            // An empty file name marks the face as failed: later calls return at the first check
            // instead of trying and logging again.
            face.file.clear();
            return nullptr;
        }
        if (face.synthesiseBold) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
        face.px = px;
    } else if (face.px != px) {
        // One font object, resized: the rendered texts are cached anyway.
        TTF_SetFontSize(face.font, px);
        face.px = px;
    }
    return face.font;
}

SDL_Surface* Fonts::render(const std::string& text, int px, bool bold, TextAlign align, int boxWidth) {
    TTF_Font* font = at(bold ? bold_ : regular_, std::max(px, 1));
    if (!font || text.empty()) return nullptr;
    auto measure = [font](std::string_view s) {
        if (s.empty()) return 0.0f;
        int w = 0, h = 0;
        TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h);
        return float(w);
    };
    std::vector<std::string> lines = wrapText(text, float(boxWidth), measure);
    std::vector<SDL_Surface*> rendered;
    int widest = 0;
    for (auto& line : lines) {
        // An empty line gets a null entry, so its index still counts and it keeps its height in
        // the block.
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255});
        if (s) widest = std::max(widest, s->w);
        rendered.push_back(s);
    }
    int skip = TTF_FontLineSkip(font);
    int width = boxWidth > 0 ? boxWidth : widest;
    // With a line skip of 40, three lines make a block 120 high and the third starts at y = 80.
    int height = skip * int(lines.size());
    SDL_Surface* block = width > 0 && height > 0
                             ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                             : nullptr;
    if (block) SDL_FillRect(block, nullptr, 0);
    for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (!s) continue;
        if (block) {
            // In a block 200 wide, a line of 150 starts at 0, 50 or 25 for left, right or centre.
            int x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? width - s->w : (width - s->w) / 2;
            SDL_Rect to{x, int(i) * skip, s->w, s->h};
            // Lines never overlap: copy their alpha as it is.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, block, &to);
        }
        // Freed even when no block could be made, since the line surfaces are owned here.
        SDL_FreeSurface(s);
    }
    return block;
}

}  // namespace engine::sdl
