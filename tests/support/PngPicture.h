#pragma once
// A PNG the game wrote, read back as RGB pixels for the tests that look at whole frames.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace glim::testing {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel
};

// An empty picture when the file cannot be read.
inline Picture loadPicture(const std::filesystem::path& file) {
    Picture picture;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!raw) return picture;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface);
    if (!surface) return picture;
    picture.width = surface->w;
    picture.height = surface->h;
    picture.rgb.resize(static_cast<std::size_t>(surface->w * surface->h * 3));
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(&picture.rgb[static_cast<std::size_t>(y * surface->w * 3)],
                    static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    static_cast<std::size_t>(surface->w * 3));
    return picture;
}

} // namespace glim::testing
