/*
 * Turns text into white SDL textures and keeps them by text, rounded size, weight, alignment and
 * rounded wrap width, so near-equal requests share one. render() looks there first, then gets a
 * font from font(), which opens each size and weight on first need. endFrame() advances the frame
 * count that ages the textures, so it belongs at the end of each frame. The cache owns its
 * textures, so callers must not destroy what render() returns; fonts are its own too until
 * releaseFonts() hands them over.
 */
#include "backends/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Log.h"
#include "platform/Text.h"

namespace glim {
namespace {

// Counted in endFrame() calls: a texture survives 300 of them after its last use and goes at the
// 301st.
constexpr std::uint64_t kUnusedFrames = 300;
constexpr int kMaxPixelSize = 1024;

int wrappedAlign(TextAlign align) {
    switch (align) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

} // namespace

TextCache::TextCache(SDL_Renderer* renderer) : TextCache(renderer, FontFinder::find()) {
    if (!fonts_) Log::error("text", "fontconfig found no font; labels will not be drawn");
}

TextCache::TextCache(SDL_Renderer* renderer, std::optional<FontFiles> fonts, OpenFonts opened)
    : renderer_(renderer), fonts_(std::move(fonts)), fontsBySize_(std::move(opened)) {}

// Leaves an empty map, so the destructor does not close fonts that the caller now owns.
TextCache::OpenFonts TextCache::releaseFonts() { return std::exchange(fontsBySize_, {}); }

TextCache::~TextCache() {
    // The textures belong to the renderer and the fonts to SDL2_ttf, so the cache must go before
    // either is shut down.
    for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.rendered.texture);
    for (auto& [key, f] : fontsBySize_) TTF_CloseFont(f);
}

int TextCache::roundSize(int pixels) {
    pixels = std::clamp(pixels, 1, kMaxPixelSize);
    if (pixels <= 16) return pixels;
    // About 6 % apart, so scaling the texture to the exact size stays crisp.
    int step = 1;
    while (step * 16 < pixels) step *= 2;
    // 100 gives step 8 and (100 + 4) / 8 * 8 = 104, which all sizes from 100 to 107 share.
    return (pixels + step / 2) / step * step;
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fontsBySize_.find(key); it != fontsBySize_.end()) return it->second;
    const std::filesystem::path& file = bold ? fonts_->bold : fonts_->regular;
    TTF_Font* opened = TTF_OpenFont(file.c_str(), pixelSize);
    if (!opened) {
        Log::error("text", "cannot open " + file.string() + ": " + TTF_GetError() + "; labels will not be drawn");
        // One file that fails to open drops both, so later calls return early instead of logging
        // the same error for each label.
        fonts_.reset();
        return nullptr;
    }
    fontsBySize_[key] = opened;
    return opened;
}

TextCache::Rendered TextCache::render(const std::string& text, int pixelSize, bool bold, TextAlign align,
                                      int wrapWidth) {
    if (!fonts_ || text.empty() || pixelSize <= 0) return {};
    const int size = roundSize(pixelSize);
    // The wrap width in the rounded size's pixels, itself rounded so small changes reuse a texture.
    int wrap = 0;
    if (wrapWidth > 0) {
        wrap = static_cast<int>(static_cast<double>(wrapWidth) * size / pixelSize);
        // At size 104 for a wanted 100, a width of 205 becomes 213 and then 208. The floor of 8
        // keeps a narrow width from becoming 0, which would mean wrapping only at newlines.
        wrap = std::max(8, wrap / 8 * 8);
    }
    Key key{text, size, bold, static_cast<int>(align), wrap};
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.rendered;
    }
    TTF_Font* f = font(size, bold);
    if (!f) return {};
    // Alignment is a setting of the font, which labels of different alignment share, so it is set
    // before each drawing.
    TTF_SetFontWrappedAlign(f, wrappedAlign(align));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                         static_cast<Uint32>(wrap));
    if (!surface) {
        Log::warning("text", "cannot draw \"" + text + "\": " + TTF_GetError());
        return {};
    }
    Rendered rendered{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, size};
    SDL_FreeSurface(surface);
    if (!rendered.texture) return {};
    SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(rendered.texture, SDL_ScaleModeLinear);
    textures_[std::move(key)] = Entry{rendered, frame_};
    return rendered;
}

std::optional<std::pair<int, int>> TextCache::measure(const std::string& text, int pixelSize, bool bold) {
    if (!fonts_ || text.empty() || pixelSize <= 0) return std::nullopt;
    // Measured at the size the label will be drawn at, then scaled as the drawing is.
    const int size = roundSize(pixelSize);
    TTF_Font* f = font(size, bold);
    if (!f) return std::nullopt;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return std::nullopt;
    // A width of 200 at size 104 is 192.3 at a wanted 100 and comes back as 193; rounding down
    // could make the box narrower than the text.
    const double k = static_cast<double>(pixelSize) / size;
    return std::make_pair(static_cast<int>(std::ceil(w * k)), static_cast<int>(std::ceil(h * k)));
}

std::string TextCache::describe() const {
    std::string out;
    long long bytes = 0;
    for (const auto& [key, entry] : textures_) {
        bytes += 4LL * entry.rendered.width * entry.rendered.height;
        out += std::to_string(entry.rendered.width) + "x" + std::to_string(entry.rendered.height) + " unused " +
               std::to_string(frame_ - entry.lastUsed) + " " + std::get<0>(key) + "\n";
    }
    return out + std::to_string(textures_.size()) + " textures, " + std::to_string(bytes / 1024) + " kB";
}

void TextCache::openFont(int pixelSize, bool bold) {
    if (fonts_ && pixelSize > 0) (void)font(roundSize(pixelSize), bold);
}

void TextCache::endFrame() {
    ++frame_;
    std::erase_if(textures_, [this](auto& item) {
        if (frame_ - item.second.lastUsed <= kUnusedFrames) return false;
        SDL_DestroyTexture(item.second.rendered.texture);
        return true;
    });
}

} // namespace glim
