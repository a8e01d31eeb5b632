#pragma once
// The first frame's rasterised art kept on disk, so a start after the first reads the pixels
// instead of rasterising dozens of SVG files. An entry is "art-<digest>.pixels" in the cache's
// folder, named and checked by everything that decides its pixels: the art file's bytes, the
// size asked for, the SDL_image and SDL versions and the pixel format SDL_image gives. Anything
// that does not match (or a file cut short or damaged, a folder that cannot be read) is simply
// rasterised as without the cache, and stored afresh; a failure to store never stops the game.
// After a start, entries it did not use are removed, so the folder holds one frame's worth.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

struct SDL_Surface;

namespace glim {

class RasterCache {
public:
    // Creates the folder when it is missing (a failure only means nothing is kept).
    explicit RasterCache(std::filesystem::path folder);

    // The SVG file rasterised with SDL2_image at width x height, as IMG_LoadSizedSVG_RW makes it;
    // nullptr, with SDL's error set, when the file cannot be read or rasterised. Safe to call from
    // several threads at once.
    [[nodiscard]] SDL_Surface* rasterise(const std::filesystem::path& svg, int width, int height);

    // Removes the folder's entries (and stray temporary files) that no rasterise call of this
    // cache used; other files, and links, are left alone.
    void removeUnused();

    struct Counts {
        std::size_t read = 0;
        std::size_t stored = 0;
        std::size_t notStored = 0;
        std::size_t removed = 0;
    };
    [[nodiscard]] Counts counts() const;
    // One line for the debug log: what came from the folder, what was stored, what went.
    [[nodiscard]] std::string describe() const;

private:
    std::filesystem::path folder_;
    // The pixel format SDL_image gives, learnt from a tiny picture; 0 turns the cache off.
    std::uint32_t format_ = 0;
    std::uint32_t rasteriserVersion_ = 0;
    std::uint32_t libraryVersion_ = 0;
    mutable std::mutex mutex_;
    std::set<std::string> used_;
    Counts counts_;
};

} // namespace glim
