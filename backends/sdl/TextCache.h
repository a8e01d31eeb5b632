#pragma once
// Labels rasterised with SDL2_ttf. Each text is drawn once in white at a pixel size rounded to
// a coarse step and kept as a texture; the renderer tints it with the label's colour and scales
// it to the exact size, so a counter changing colour or a label in a pop animation reuses what
// is there. Textures not drawn for a while are let go. Without a font, text is skipped.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "backends/sdl/FontFinder.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace glim {

enum class TextAlign;

class TextCache {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int pixelSize = 0;  // the size it was drawn at; the caller scales to what it wants
    };

    // The fonts opened so far, by pixel size and boldness.
    using OpenFonts = std::map<std::pair<int, bool>, TTF_Font*>;

    // Finds the font through fontconfig, saying so on stderr when there is none; TTF_Init
    // must have been called.
    explicit TextCache(SDL_Renderer* renderer);
    // With the fonts given, or with none and quietly (a pass that only collects art). Fonts of
    // those files that another cache opened may come along, so they are not opened again.
    TextCache(SDL_Renderer* renderer, std::optional<FontFiles> fonts, OpenFonts opened = {});
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    [[nodiscard]] bool hasFont() const { return fonts_.has_value(); }
    // text at about pixelSize pixels, lines wrapped to wrapWidth pixels (0: only at newlines).
    [[nodiscard]] Rendered render(const std::string& text, int pixelSize, bool bold, TextAlign align, int wrapWidth);
    // The size of text on one line drawn at pixelSize pixels; nothing without a font.
    [[nodiscard]] std::optional<std::pair<int, int>> measure(const std::string& text, int pixelSize, bool bold);
    // Opens the font a label at about pixelSize pixels is drawn with, so drawing it later does
    // not have to.
    void openFont(int pixelSize, bool bold);
    void endFrame();
    // Gives up the fonts opened so far (they then belong to the caller), for another cache of
    // the same files: start-up opens them on a worker while the window opens.
    [[nodiscard]] OpenFonts releaseFonts();

    [[nodiscard]] std::size_t textureCount() const { return textures_.size(); }
    // What the textures hold, one "WxH text" a line (for the verbose log).
    [[nodiscard]] std::string describe() const;
    [[nodiscard]] static int roundSize(int pixels);

private:
    using Key = std::tuple<std::string, int, bool, int, int>;
    struct Entry {
        Rendered rendered;
        std::uint64_t lastUsed = 0;
    };

    TTF_Font* font(int pixelSize, bool bold);

    SDL_Renderer* renderer_;
    std::optional<FontFiles> fonts_;
    OpenFonts fontsBySize_;
    std::map<Key, Entry> textures_;
    std::uint64_t frame_ = 0;
};

} // namespace glim
