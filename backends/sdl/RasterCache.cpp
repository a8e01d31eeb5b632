/*
 * Turns SVG files into SDL surfaces, going to disk first and to SDL_image when no matching entry
 * exists. The constructor learns what identifies this rasteriser, and those values stay fixed, so
 * threads read them without a lock. Each request hashes the file's bytes into an entry name, marks
 * that name as used, then reads the entry or makes and stores it. The mutex guards the used names
 * and the counts, and is not held while a picture is read, rasterised or written. The clean-up
 * relies on those used names, so it belongs after the requests.
 */
#include "backends/sdl/RasterCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "backends/sdl/PixelFile.h"
#include "backends/sdl/WordHash.h"

namespace glim {
namespace {

const std::string kPrefix = "art-";

// One byte per part, so versions cannot collide: 2.6.3 becomes 0x020603.
std::uint32_t packed(const SDL_version& version) {
    return static_cast<std::uint32_t>(version.major) << 16 | static_cast<std::uint32_t>(version.minor) << 8 |
           version.patch;
}

// The stream points into bytes without copying them, so they must outlive the call.
// IMG_LoadSizedSVG_RW leaves the stream open, hence the close here. The caller owns the surface.
SDL_Surface* rasteriseBytes(const std::vector<char>& bytes, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    return surface;
}

std::uint32_t formatOfRasteriser() {
    const std::string tiny = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>";
    SDL_Surface* surface = rasteriseBytes(std::vector<char>(tiny.begin(), tiny.end()), 1, 1);
    if (!surface) return 0;
    const std::uint32_t format = surface->format->format;
    SDL_FreeSurface(surface);
    return format;
}

bool readAll(const std::filesystem::path& file, std::vector<char>& bytes) {
    // Opened at the end, so the first tellg gives the size; seekg then goes back to the start for
    // the read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(bytes.data(), size));
}

} // namespace

RasterCache::RasterCache(std::filesystem::path folder) : folder_(std::move(folder)), format_(formatOfRasteriser()) {
    rasteriserVersion_ = packed(*IMG_Linked_Version());
    SDL_version library{};
    SDL_GetVersion(&library);
    libraryVersion_ = packed(library);
    std::error_code ec;
    // The error is dropped: without the folder, each write fails and is counted as notStored,
    // while pictures are still returned.
    std::filesystem::create_directories(folder_, ec);
}

// The caller owns the returned surface; the cache keeps no pointer to it. Two threads asking for
// the same picture may both rasterise it, and the later rename simply replaces the earlier file.
SDL_Surface* RasterCache::rasterise(const std::filesystem::path& svg, int width, int height) {
    std::vector<char> bytes;
    if (!readAll(svg, bytes)) {
        SDL_SetError("cannot read %s", svg.c_str());
        return nullptr;
    }
    // The pixels are made from these bytes, the very ones hashed, even if the file changes now.
    if (format_ == 0 || width <= 0 || height <= 0) return rasteriseBytes(bytes, width, height);
    PixelSource source;
    source.contentHash = wordHash(std::as_bytes(std::span(bytes)));
    source.contentBytes = bytes.size();
    source.width = static_cast<std::uint32_t>(width);
    source.height = static_cast<std::uint32_t>(height);
    source.rasteriserVersion = rasteriserVersion_;
    source.libraryVersion = libraryVersion_;
    source.format = format_;
    const std::string name = PixelFile::nameFor(kPrefix, source);
    const std::filesystem::path entry = folder_ / name;
    {
        std::lock_guard lock(mutex_);
        // Marked before the outcome is known, so an entry read and one about to be written are
        // both kept by removeUnused.
        used_.insert(name);
    }

    SDL_Surface* surface = nullptr;
    const bool found = PixelFile::read(entry, source, [&](const PixelLayout& layout) -> std::byte* {
        surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(layout.width), static_cast<int>(layout.height),
                                                 SDL_BITSPERPIXEL(format_), format_);
        // Rows arrive as one block with the stored pitch, so a surface whose rows are spaced
        // differently cannot take them. It stays in surface and is freed after the failed read.
        if (!surface || surface->pitch != static_cast<int>(layout.pitch)) return nullptr;
        return static_cast<std::byte*>(surface->pixels);
    });
    if (found) {
        std::lock_guard lock(mutex_);
        ++counts_.read;
        return surface;
    }
    // A read can fail after the surface was made, for example on a wrong checksum. Freeing nullptr
    // does nothing.
    SDL_FreeSurface(surface);

    surface = rasteriseBytes(bytes, width, height);
    if (!surface) return nullptr;
    bool stored = false;
    // The entry's name promises format_, so pixels in another format must not be stored under it.
    // A surface that needs locking does not offer its pixels directly. Either case counts as
    // notStored.
    if (surface->format->format == format_ && SDL_MUSTLOCK(surface) == 0) {
        const PixelLayout layout{static_cast<std::uint32_t>(surface->w), static_cast<std::uint32_t>(surface->h),
                                 static_cast<std::uint32_t>(surface->pitch)};
        stored = PixelFile::write(entry, source, layout,
                                  std::span(static_cast<const std::byte*>(surface->pixels), layout.bytes()));
    }
    std::lock_guard lock(mutex_);
    ++(stored ? counts_.stored : counts_.notStored);
    return surface;
}

// Used names are final names, so a temporary file counts as unused even while it is being written;
// losing it makes that write's rename fail. Call this when no rasterise call is running.
void RasterCache::removeUnused() {
    std::error_code ec;
    // Only a real folder: a link in its place is not followed to delete what it points at.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder_, ec))) return;
    std::filesystem::directory_iterator it(folder_, ec);
    std::lock_guard lock(mutex_);
    // If the folder cannot be opened or a step fails, ec ends the loop without an exception.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!PixelFile::isOwnName(name, kPrefix) || used_.count(name)) continue;
        std::error_code statusError;
        if (it->symlink_status(statusError).type() != std::filesystem::file_type::regular) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++counts_.removed;
    }
}

RasterCache::Counts RasterCache::counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

std::string RasterCache::describe() const {
    // One copy taken under the lock, so the numbers in the line belong together.
    const Counts c = counts();
    std::string line = std::to_string(c.read) + " pictures read from " + folder_.string() + ", " +
                       std::to_string(c.stored) + " rasterised and stored";
    if (c.notStored > 0) line += ", " + std::to_string(c.notStored) + " could not be stored";
    if (c.removed > 0) line += ", " + std::to_string(c.removed) + " old ones removed";
    return line;
}

} // namespace glim
