#pragma once
// Sprite art: "<assetsDir>/<id>.svg" rasterised with SDL2_image at about the size it is drawn,
// so it stays sharp at any window size. Sizes are rounded up to coarse steps, so a growing
// pop-up or a window being dragged larger rasterises a few times, not every frame; textures
// not drawn for a while are let go. Art that is missing or unreadable is reported once and
// answered with no texture: the renderer draws a placeholder and the game runs on.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace glim {

class RasterCache;

class ArtCache {
public:
    ArtCache(SDL_Renderer* renderer, std::filesystem::path assetsDir);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // The art for id rasterised to fit at least width x height pixels (its own proportions
    // kept), or nullptr when there is none.
    [[nodiscard]] SDL_Texture* texture(std::string_view id, int width, int height);
    // Called after each drawn frame: forgets textures unused for a while.
    void endFrame();

    // While collecting, texture() only notes what is not cached yet and answers nullptr;
    // loadCollected() then rasterises all of it on several threads. The first frame needs
    // dozens of pictures at once, and rasterising them one by one is most of the start-up.
    void beginCollecting() { collecting_ = true; }
    void loadCollected();

    // The same split in two, so the rasterising can run before the window exists: what a
    // collecting pass noted, rasterised into surfaces on several threads, and those surfaces
    // made into textures (on the renderer's thread).
    struct Rasterised {
        std::string id;
        int width = 0;
        int height = 0;
        SDL_Surface* surface = nullptr;
    };
    [[nodiscard]] std::vector<Rasterised> rasteriseCollected();
    // From then on rasteriseCollected takes its pictures through cache (kept on disk between
    // starts); it must outlive its use here.
    void rasteriseThrough(RasterCache& cache) { rasterCache_ = &cache; }
    void adopt(std::vector<Rasterised> pictures);

    // After start-up, art first needed mid-game (a win's icons, a popup) is rasterised on a
    // worker thread rather than in the frame that wants it: texture() answers nullptr and
    // lastWasPending() tells the renderer to leave the picture out until it arrives, a frame
    // or two later. Until then the loop keeps drawing (hasPending()).
    void streamFromNowOn();
    [[nodiscard]] bool lastWasPending() const { return lastWasPending_; }
    [[nodiscard]] bool hasPending() const;

    [[nodiscard]] std::size_t textureCount() const { return textures_.size(); }
    // What the textures hold, one "id WxH" a line (for the verbose log).
    [[nodiscard]] std::string describe() const;
    // The pixel size a request is rasterised at: up to a quarter larger, never smaller.
    [[nodiscard]] static int roundUpSize(int pixels);

private:
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };

    SDL_Texture* load(const std::string& id, int width, int height);
    // The closest size of the same picture already made, or nullptr.
    SDL_Texture* nearestSize(const Key& key);
    // The file of an id, or nothing (reported once) when there is no readable art for it.
    std::optional<std::filesystem::path> fileOf(const std::string& id);
    SDL_Texture* upload(const std::string& id, SDL_Surface* surface);

    SDL_Renderer* renderer_;
    std::filesystem::path assetsDir_;
    std::map<Key, Entry, std::less<>> textures_;
    std::set<std::string, std::less<>> missing_;
    std::uint64_t frame_ = 0;
    bool collecting_ = false;
    std::set<Key, std::less<>> collected_;
    RasterCache* rasterCache_ = nullptr;

    struct Streaming;
    std::unique_ptr<Streaming> streaming_;
    bool lastWasPending_ = false;
    void uploadStreamed();
};

} // namespace glim
