// Rasterises every SVG of the art folder the way the game does (SDL2_image's nanosvg) and
// writes one PNG per sprite plus a contact sheet, so art can be checked without the game.
// Run: artpreview <art-dir> <out-dir> [scale]   (scale 0.5 previews the 540x960 window)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// nanosvg ignores these (or we cannot rely on them), so a file using one renders wrong.
const char* const kForbidden[] = {"<text", "<filter", "<mask", "<clipPath", "<pattern",
                                  "<image", "<use", "<symbol", "<style", "href="};

// The surface is owned by main's list, which frees it once it is drawn on the contact sheet;
// copying a Sprite copies only the pointer.
struct Sprite {
    std::string id;
    SDL_Surface* surface = nullptr;
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Reads width="N" from the root element; the game rasterises at that size.
int attrInt(const std::string& svg, const std::string& name) {
    // The leading space keeps "stroke-width" from matching "width". The first match in the text
    // counts, so the root element has to carry the attribute ahead of its children.
    const std::string key = " " + name + "=\"";
    const auto at = svg.find(key);
    if (at == std::string::npos) return 0;
    // atoi stops at the first character that is not a digit, so "64px" gives 64 and "12.5" gives
    // 12.
    return std::atoi(svg.c_str() + at + key.size());
}

long opaquePixels(SDL_Surface* s) {
    // RGBA32 puts alpha in the fourth byte of each pixel on any byte order, which the count below
    // relies on. The converted copy is freed here; the caller keeps its own surface.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    long count = 0;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond its four bytes per
        // pixel.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] > 16) ++count;
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return count;
}

void fillChecker(SDL_Surface* sheet, SDL_Rect cell) {
    for (int y = 0; y < cell.h; y += 16)
        for (int x = 0; x < cell.w; x += 16) {
            // The last tile is trimmed to the cell: 200 pixels are twelve tiles of 16 and one of
            // 8.
            SDL_Rect r{cell.x + x, cell.y + y, std::min(16, cell.w - x), std::min(16, cell.h - y)};
            const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            SDL_FillRect(sheet, &r, dark ? SDL_MapRGB(sheet->format, 60, 60, 70)
                                         : SDL_MapRGB(sheet->format, 90, 90, 100));
        }
}

} // namespace

int main(int argc, char** argv) {
    // Exit status 2 means wrong usage, 1 that at least one problem was counted, 0 that there were
    // none.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <art-dir> <out-dir> [scale]\n", argv[0]);
        return 2;
    }
    const fs::path artDir = argv[1];
    const fs::path outDir = argv[2];
    const double scale = argc > 3 ? std::atof(argv[3]) : 1.0;
    fs::create_directories(outDir);

    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(artDir))
        if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
    // Directory iteration has no fixed order; sorting keeps the listing numbers and sheet
    // positions the same from run to run.
    std::sort(files.begin(), files.end());

    int failures = 0;
    std::vector<Sprite> sprites;
    for (const auto& f : files) {
        // The id is the path below the art folder without its extension, with forward slashes:
        // "ui/coin.svg" becomes "ui/coin".
        std::string id = fs::relative(f, artDir).replace_extension().generic_string();
        const std::string text = readAll(f);
        // A plain text search, so a match inside an XML comment counts too. Each listed pattern
        // found adds one problem, and the sprite is still rendered.
        for (const char* bad : kForbidden)
            if (text.find(bad) != std::string::npos) {
                std::printf("FORBIDDEN %s uses %s\n", id.c_str(), bad);
                ++failures;
            }
        const int w = attrInt(text, "width");
        const int h = attrInt(text, "height");
        // The stream reads straight from text without copying it, so text has to outlive it. The
        // SVG loader leaves the stream open, hence the close below.
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        // Sizes are cut to whole pixels and kept at one or more: 135x75 at scale 0.5 is rendered
        // at 67x37.
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, std::max(1, int(w * scale)), std::max(1, int(h * scale)));
        SDL_RWclose(rw);
        if (!s) {
            std::printf("FAIL %s: %s\n", id.c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        const long opaque = opaquePixels(s);
        // The number printed is the sprite's place on the contact sheet, since failed files never
        // enter the list: number 10 is in the second row, third column.
        std::printf("%-3zu %-24s %4dx%-4d opaque %5.1f%%%s\n", sprites.size(), id.c_str(), s->w, s->h,
                    100.0 * opaque / (s->w * s->h), opaque == 0 ? "  EMPTY" : "");
        // An empty sprite is a problem, but it still gets its PNG and its cell.
        if (opaque == 0) ++failures;
        std::string flat = id;
        std::replace(flat.begin(), flat.end(), '/', '_');
        IMG_SavePNG(s, (outDir / (flat + ".png")).string().c_str());
        sprites.push_back({id, s});
    }

    // Contact sheet: each sprite fitted into a square cell over a checkerboard, in listing order.
    const int cell = 200, pad = 8, cols = 8;
    // Rounds up: 9 sprites give (9 + 7) / 8 = 2 rows.
    const int rows = (static_cast<int>(sprites.size()) + cols - 1) / cols;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * (cell + pad) + pad,
                                                        rows * (cell + pad) + pad, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 20, 20, 24));
    for (size_t i = 0; i < sprites.size(); ++i) {
        SDL_Surface* s = sprites[i].surface;
        SDL_Rect box{pad + int(i % cols) * (cell + pad), pad + int(i / cols) * (cell + pad), cell, cell};
        fillChecker(sheet, box);
        // The tighter side decides, and small sprites are enlarged: 400x100 gives k = 0.5, so
        // 200x50, centred 75 pixels below the cell's top.
        const double k = std::min(double(cell) / s->w, double(cell) / s->h);
        SDL_Rect dst{0, 0, std::max(1, int(s->w * k)), std::max(1, int(s->h * k))};
        dst.x = box.x + (cell - dst.w) / 2;
        dst.y = box.y + (cell - dst.h) / 2;
        // With blending on, the checkerboard shows through the transparent parts.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(s, nullptr, sheet, &dst);
        SDL_FreeSurface(s);
    }
    const fs::path sheetPath = outDir / "contact_sheet.png";
    IMG_SavePNG(sheet, sheetPath.string().c_str());
    SDL_FreeSurface(sheet);
    std::printf("%zu sprites, %d problems, contact sheet %s\n", sprites.size(), failures,
                sheetPath.string().c_str());
    return failures == 0 ? 0 : 1;
}
