#include "backends/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <system_error>

#include "backends/sdl/Letterbox.h"

namespace glim {

Result<void> Screenshot::save(SDL_Renderer* renderer, const Letterbox& canvas, const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    if (file.empty()) return fail("screenshot: no file name given");
    std::error_code ec;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return fail("screenshot: no folder " + folder.string());
    if (fs::is_directory(file, ec)) return fail("screenshot: " + file.string() + " is a folder");

    const SDL_Rect area{canvas.x(), canvas.y(), canvas.width(), canvas.height()};
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
    if (!surface) return fail(std::string("screenshot: ") + SDL_GetError());
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0)
        return fail(std::string("screenshot: cannot read the frame: ") + SDL_GetError());

    fs::path partial = file;
    partial += ".partial";
    if (IMG_SavePNG(surface.get(), partial.c_str()) != 0) {
        const std::string why = IMG_GetError();
        fs::remove(partial, ec);
        return fail("screenshot: cannot write " + file.string() + ": " + why);
    }
    fs::rename(partial, file, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(partial, ec);
        return fail("screenshot: cannot write " + file.string() + ": " + why);
    }
    return {};
}

} // namespace glim
