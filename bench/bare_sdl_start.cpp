// The yardstick for the game's start: a bare SDL2 program that opens the
// same window (a GPU renderer, as a plain SDL program would), finds and opens
// the game's font through fontconfig, draws one line of text and presents
// it, then prints how long after the process started that picture was
// drawn, measured as the game measures it, and exits.

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// Milliseconds since the kernel started this process (field 22 of
// /proc/self/stat, after the command name's closing parenthesis).
double sinceStart() {
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    for (int i = 3; i < 22 && fields >> f; ++i) {
    }
    unsigned long long start = 0;
    timespec now{};
    if (!(fields >> start) || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    return (now.tv_sec + now.tv_nsec / 1e9 - double(start) / double(sysconf(_SC_CLK_TCK))) * 1000;
}

std::string fontFile() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Noto Sans CJK JP"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    FcChar8* name = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch) file = reinterpret_cast<char*>(name);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont(fontFile().c_str(), 40);
    SDL_Window* w = SDL_CreateWindow("bare start", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 518, 922,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!font || !r) return 1;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Loading…", {250, 246, 238, 255});
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_Rect to{(518 - s->w) / 2, 440, s->w, s->h};
    SDL_SetRenderDrawColor(r, 35, 64, 79, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, t, nullptr, &to);
    SDL_RenderPresent(r);
    std::printf("First frame drawn %.0f ms after the process started.\n", sinceStart());
    SDL_FreeSurface(s);
    SDL_DestroyTexture(t);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
