#include "backends/sdl/ArtCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/Log.h"

namespace glim {
namespace {

// Frames a texture may go undrawn before it is freed, and the most kept at once.
constexpr std::uint64_t kUnusedFrames = 600;
constexpr std::size_t kMaxTextures = 512;
constexpr int kMaxPixels = 4096;

} // namespace

ArtCache::ArtCache(SDL_Renderer* renderer, std::filesystem::path assetsDir)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)) {}

ArtCache::~ArtCache() {
    for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
}

int ArtCache::roundUpSize(int pixels) {
    if (pixels <= 16) return 16;
    pixels = std::min(pixels, kMaxPixels);
    // Steps of a quarter of the power of two below: 16, 20, 24, 28, 32, 40, 48, ...
    int power = 1;
    while (power * 2 <= pixels) power *= 2;
    const int step = std::max(1, power / 4);
    return (pixels + step - 1) / step * step;
}

SDL_Texture* ArtCache::texture(std::string_view id, int width, int height) {
    if (id.empty() || missing_.count(id)) return nullptr;
    const int w = roundUpSize(width);
    const int h = roundUpSize(height);
    auto found = textures_.find(std::make_tuple(std::string(id), w, h));
    if (found != textures_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    SDL_Texture* texture = load(std::string(id), w, h);
    if (!texture) return nullptr;
    textures_[Key{std::string(id), w, h}] = Entry{texture, frame_};
    return texture;
}

SDL_Texture* ArtCache::load(const std::string& id, int width, int height) {
    const std::filesystem::path file = assetsDir_ / (id + ".svg");
    std::error_code ec;
    if (id.find("..") != std::string::npos || !std::filesystem::is_regular_file(file, ec)) {
        Log::warning("art", "no art for \"" + id + "\" (" + file.string() + "); drawing a placeholder");
        missing_.insert(id);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        Log::warning("art", "cannot read " + file.string() + ": " + SDL_GetError() + "; drawing a placeholder");
        missing_.insert(id);
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        // Not the file's fault (out of texture memory, say): try again another frame.
        Log::warning("art", "cannot make a texture for \"" + id + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void ArtCache::endFrame() {
    ++frame_;
    std::erase_if(textures_, [this](auto& item) {
        if (frame_ - item.second.lastUsed <= kUnusedFrames) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
    if (textures_.size() <= kMaxTextures) return;
    // Over the cap: the least recently drawn go first.
    std::vector<std::pair<std::uint64_t, Key>> byAge;
    for (const auto& [key, entry] : textures_) byAge.emplace_back(entry.lastUsed, key);
    std::sort(byAge.begin(), byAge.end());
    for (std::size_t i = 0; i + kMaxTextures < byAge.size(); ++i) {
        auto it = textures_.find(byAge[i].second);
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
}

} // namespace glim
