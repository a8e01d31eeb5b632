// The floor under the game's window figures: the smallest SDL2 program that opens the same window
// with the same renderer and draws one full-window texture. What it costs (start to first frame,
// resident memory) is SDL's and the GL driver's, which the game cannot go below.
// Usage: minimal_window [--no-texture] [--first-frame-only]; it reports "first frame after N ms"
// on stderr, as the game does, and then exits (--first-frame-only) or waits for the window to be
// closed or for SIGINT / SIGTERM.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    bool texture = true;
    bool firstFrameOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-texture") == 0) texture = false;
        else if (std::strcmp(argv[i], "--first-frame-only") == 0) firstFrameOnly = true;
        else {
            std::fprintf(stderr, "usage: minimal_window [--no-texture] [--first-frame-only]\n");
            return 2;
        }
    }
    // The game asks Mesa's software GL for the same number of rasteriser threads.
    setenv("LP_NUM_THREADS", "4", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "minimal_window: cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "minimal_window: cannot open a window and renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 20, 16, 40, 255);
    SDL_RenderClear(renderer);

    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_Texture* picture = nullptr;
    if (texture) {
        // A gradient rather than one colour, so nothing can be skipped as uniform.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                    0xff000000u | static_cast<std::uint32_t>(x * 255 / width) << 16 |
                    static_cast<std::uint32_t>(y * 255 / height) << 8 | 0x60u;
        picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!picture || SDL_UpdateTexture(picture, nullptr, pixels.data(), width * 4) != 0) {
            std::fprintf(stderr, "minimal_window: cannot make the texture: %s\n", SDL_GetError());
            return 1;
        }
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "first frame after %.3f ms\n", ms);

    // Idle as the game idles: asleep until the window is closed; SDL turns SIGTERM into a quit.
    SDL_Event event;
    while (!firstFrameOnly && SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_RenderClear(renderer);
            if (picture) SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
    }
    if (picture) SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
