#include "backends/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "backends/sdl/Letterbox.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

// Only a regular file (or a new name) may be replaced: moving a picture over a FIFO, a device
// node or a folder would break whatever lives there.
std::string refusal(const fs::path& file) {
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(file, ec);
    if (ec || !fs::exists(own)) return {};
    const fs::file_status target = fs::status(file, ec);
    if (fs::is_directory(target)) return "screenshot: " + file.string() + " is a folder; nothing was written";
    if (!fs::is_regular_file(target))
        return "screenshot: " + file.string() + " is not a regular file (a FIFO, device or socket); nothing was written";
    return {};
}

} // namespace

Result<void> Screenshot::save(SDL_Renderer* renderer, const Letterbox& canvas, const fs::path& file) {
    if (file.empty()) return fail("screenshot: no file name given");
    std::error_code ec;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return fail("screenshot: no folder " + folder.string());
    if (auto why = refusal(file); !why.empty()) return fail(why);

    const SDL_Rect area{canvas.x(), canvas.y(), canvas.width(), canvas.height()};
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
    if (!surface) return fail(std::string("screenshot: ") + SDL_GetError());
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0)
        return fail(std::string("screenshot: cannot read the frame: ") + SDL_GetError());

    // A fresh file of our own beside the target (never an existing name, which could be a FIFO
    // left there), then moved into place, so a failed write never leaves half a picture.
    std::string partial = file.string() + ".partial-XXXXXX";
    const int fd = ::mkstemp(partial.data());
    if (fd < 0) return fail("screenshot: cannot write " + file.string() + ": " + std::generic_category().message(errno));
    ::fchmod(fd, 0644);
    const auto discard = [&partial] {
        std::error_code ignored;
        fs::remove(partial, ignored);
    };
    FILE* stream = ::fdopen(fd, "wb");
    if (!stream) {
        ::close(fd);
        discard();
        return fail("screenshot: cannot write " + file.string());
    }
    SDL_RWops* out = SDL_RWFromFP(stream, SDL_TRUE);
    if (!out) {
        std::fclose(stream);
        discard();
        return fail(std::string("screenshot: cannot write ") + file.string() + ": " + SDL_GetError());
    }
    if (IMG_SavePNG_RW(surface.get(), out, 1) != 0) {
        const std::string why = IMG_GetError();
        discard();
        return fail("screenshot: cannot write " + file.string() + ": " + why);
    }
    // Looked at again: the name may have changed hands while the picture was written.
    if (auto why = refusal(file); !why.empty()) {
        discard();
        return fail(why);
    }
    fs::rename(partial, file, ec);
    if (ec) {
        const std::string why = ec.message();
        discard();
        return fail("screenshot: cannot write " + file.string() + ": " + why);
    }
    return {};
}

} // namespace glim
