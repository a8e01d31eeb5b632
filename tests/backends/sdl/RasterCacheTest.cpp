#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/RasterCache.h"
#include "support/TempFolder.h"

namespace glim::test {
namespace {

using glim::testing::TempFolder;
namespace fs = std::filesystem;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Soft edges and a gradient with alpha, wider than tall: pixels worth comparing, and a picture
// that comes out smaller than the box asked for.
std::string svgText(const std::string& stop = "#ff8800") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\" viewBox=\"0 0 40 30\">"
           "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"" +
           stop +
           "\"/><stop offset=\"1\" stop-color=\"#2040ff\" stop-opacity=\"0.3\"/></linearGradient></defs>"
           "<circle cx=\"18\" cy=\"15\" r=\"13\" fill=\"url(#g)\"/></svg>";
}

void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

Surface fresh(const fs::path& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
    Surface surface(rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr, SDL_FreeSurface);
    if (rw) SDL_RWclose(rw);
    return surface;
}

::testing::AssertionResult samePixels(SDL_Surface* actual, SDL_Surface* expected) {
    if (!actual || !expected) return ::testing::AssertionFailure() << "no surface";
    if (actual->format->format != expected->format->format || actual->w != expected->w || actual->h != expected->h ||
        actual->pitch != expected->pitch)
        return ::testing::AssertionFailure() << SDL_GetPixelFormatName(actual->format->format) << " " << actual->w
                                             << "x" << actual->h << " pitch " << actual->pitch << ", wanted "
                                             << SDL_GetPixelFormatName(expected->format->format) << " " << expected->w
                                             << "x" << expected->h << " pitch " << expected->pitch;
    if (std::memcmp(actual->pixels, expected->pixels, static_cast<std::size_t>(actual->pitch) * actual->h) != 0)
        return ::testing::AssertionFailure() << "the pixels differ";
    return ::testing::AssertionSuccess();
}

std::vector<fs::path> entries(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path());
    return found;
}

// One start of the game: a cache over the folder, pictures asked of it, unused entries let go.
struct Start {
    RasterCache::Counts counts;
    Surface surface{nullptr, SDL_FreeSurface};
};
Start start(const fs::path& folder, const fs::path& svg, int width, int height) {
    RasterCache cache(folder);
    Start s;
    s.surface.reset(cache.rasterise(svg, width, height));
    cache.removeUnused();
    s.counts = cache.counts();
    return s;
}

class RasterCacheTest : public ::testing::Test {
protected:
    void SetUp() override { writeFile(svg, svgText()); }
    TempFolder temp;
    fs::path svg = temp / "coin.svg";
    fs::path folder = temp / "art-cache";
};

TEST_F(RasterCacheTest, ALaterStartReadsExactlyThePixelsRasterisingGives) {
    const Start first = start(folder, svg, 100, 100);
    EXPECT_EQ(first.counts.stored, 1u);
    EXPECT_EQ(first.counts.read, 0u);
    const Surface expected = fresh(svg, 100, 100);
    EXPECT_TRUE(samePixels(first.surface.get(), expected.get()));

    const Start second = start(folder, svg, 100, 100);
    EXPECT_EQ(second.counts.read, 1u);
    EXPECT_EQ(second.counts.stored, 0u);
    EXPECT_TRUE(samePixels(second.surface.get(), expected.get()));
    EXPECT_EQ(entries(folder).size(), 1u);
}

TEST_F(RasterCacheTest, WhatDecidesThePixelsChangingIsAMiss) {
    struct Case {
        const char* what;
        std::string text;
        int width;
        int height;
    };
    const Case cases[] = {
        {"the art edited, same length", svgText("#ff8801"), 100, 100},
        {"the art edited, longer", svgText("#ff8800") + "\n", 100, 100},
        {"wider", svgText(), 120, 100},
        {"taller", svgText(), 100, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        writeFile(svg, svgText());
        (void)start(folder, svg, 100, 100);
        writeFile(svg, c.text);
        const Start changed = start(folder, svg, c.width, c.height);
        EXPECT_EQ(changed.counts.read, 0u);
        EXPECT_EQ(changed.counts.stored, 1u);
        EXPECT_TRUE(samePixels(changed.surface.get(), fresh(svg, c.width, c.height).get()));
        // The old size's entry went: the folder holds what the last start drew.
        EXPECT_EQ(entries(folder).size(), 1u);
    }
}

TEST_F(RasterCacheTest, ADamagedEntryIsRasterisedAgainAndRepaired) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    const Case cases[] = {
        {"empty", [](std::string& bytes) { bytes.clear(); }},
        {"cut inside the header", [](std::string& bytes) { bytes.resize(20); }},
        {"cut in the pixels", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
        {"one byte too many", [](std::string& bytes) { bytes.push_back('x'); }},
        {"a pixel changed", [](std::string& bytes) { bytes[bytes.size() - 300] ^= 0x10; }},
        {"the size in the header changed", [](std::string& bytes) { bytes[48] ^= 0x01; }},
        {"the checksum changed", [](std::string& bytes) { bytes[62] ^= 0x01; }},
        {"another format version", [](std::string& bytes) { bytes[8] ^= 0x02; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        (void)start(folder, svg, 100, 100);
        const auto stored = entries(folder);
        ASSERT_EQ(stored.size(), 1u);
        std::string bytes;
        {
            std::ifstream in(stored[0], std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        c.damage(bytes);
        writeFile(stored[0], bytes);

        const Start damaged = start(folder, svg, 100, 100);
        EXPECT_EQ(damaged.counts.read, 0u);
        EXPECT_EQ(damaged.counts.stored, 1u);
        EXPECT_TRUE(samePixels(damaged.surface.get(), fresh(svg, 100, 100).get()));
        EXPECT_EQ(start(folder, svg, 100, 100).counts.read, 1u);
    }
}

TEST_F(RasterCacheTest, AFolderThatCannotBeMadeStillGivesThePicture) {
    // A file where the folder should be: nothing can be read or written there (also as root).
    writeFile(folder, "not a folder");
    const Start s = start(folder, svg, 100, 100);
    EXPECT_EQ(s.counts.stored, 0u);
    EXPECT_EQ(s.counts.notStored, 1u);
    EXPECT_TRUE(samePixels(s.surface.get(), fresh(svg, 100, 100).get()));
    EXPECT_TRUE(fs::is_regular_file(folder));
}

TEST_F(RasterCacheTest, MissingArtIsNoPictureAndNoEntry) {
    const Start s = start(folder, temp / "none.svg", 100, 100);
    EXPECT_EQ(s.surface, nullptr);
    EXPECT_TRUE(entries(folder).empty());
}

TEST_F(RasterCacheTest, OnlyItsOwnUnusedFilesAreRemoved) {
    const fs::path other = temp / "other.svg";
    writeFile(other, svgText("#00ff00"));
    {
        RasterCache cache(folder);
        SDL_FreeSurface(cache.rasterise(svg, 100, 100));
        SDL_FreeSurface(cache.rasterise(other, 100, 100));
    }
    ASSERT_EQ(entries(folder).size(), 2u);
    const fs::path outside = temp / "outside.pixels";
    writeFile(outside, "kept");
    const std::vector<std::string> kept = {"save.db", "art-notes.txt", "art-0123456789abcdef.pixels.bak",
                                           "art-0123456789ABCDEF.pixels"};
    for (const auto& name : kept) writeFile(folder / name, "x");
    fs::create_symlink(outside, folder / "art-00000000000000aa.pixels");
    writeFile(folder / "art-00000000000000bb.pixels.tmp-123-4", "left by a crash");

    RasterCache cache(folder);
    SDL_FreeSurface(cache.rasterise(svg, 100, 100));
    cache.removeUnused();
    EXPECT_EQ(cache.counts().removed, 2u);  // the other picture's entry and the stray temporary file
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::is_symlink(folder / "art-00000000000000aa.pixels"));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(folder / "art-00000000000000bb.pixels.tmp-123-4"));
    EXPECT_EQ(entries(folder).size(), kept.size() + 2);  // those, the link and the used entry
}

} // namespace
} // namespace glim::test
