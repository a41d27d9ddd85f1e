// The yardsticks for the window's idle cost: a bare SDL2 program that
// redraws a still window 60 times a second (clear, a few rectangles,
// present), the way a loop without change tracking would; or, with --wait,
// one that draws once and then sleeps in SDL's event wait (the floor of a
// still window). Runs for the seconds given (default: until the window
// closes).
//
//   hk_bare_loop [--wait] [SECONDS]

#include <SDL.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    bool wait = argc > 1 && std::strcmp(argv[1], "--wait") == 0;
    double seconds = argc > 1 + wait ? std::atof(argv[1 + wait]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 518, 922,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!r) return 1;
    Uint64 start = SDL_GetTicks64(), frames = 0;
    for (bool quit = false; !quit;) {
        SDL_Event ev;
        if (wait && frames > 0) {
            Uint64 now = SDL_GetTicks64();
            int left = seconds > 0 ? int(start + Uint64(seconds * 1000) - now) : -1;
            if (seconds > 0 && left <= 0) break;
            if (left < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, left))
                if (ev.type == SDL_QUIT) quit = true;
            continue;
        }
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_QUIT) quit = true;
        SDL_SetRenderDrawColor(r, 35, 64, 79, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawColor(r, 140, 90, 60, 255);
        SDL_Rect door{150, 180, 200, 400}, floor{0, 580, 518, 160};
        SDL_RenderFillRect(r, &door);
        SDL_RenderFillRect(r, &floor);
        SDL_RenderPresent(r);
        ++frames;
        Uint64 next = start + frames * 1000 / 60, now = SDL_GetTicks64();
        if (next > now) SDL_Delay(Uint32(next - now));
        if (seconds > 0 && now - start > seconds * 1000) quit = true;
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
