/*
 * Turns SVG files into SDL textures keyed by id and rounded size, along three routes: at once
 * inside texture(), in a batch noted by a collecting pass, or one by one on a worker thread. Each
 * route gets its path from fileOf() and ends in upload(); an id either of them finds unusable goes
 * into missing_ and is not tried again. The worker shares only the Streaming block, under its
 * mutex, while textures_, missing_ and frame_ have no lock. endFrame() advances frame_, the clock
 * by which unused textures are freed.
 */
#include <cstdlib>
#include "backends/sdl/ArtCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <system_error>
#include <vector>

#include "backends/sdl/RasterCache.h"
#include "platform/Log.h"

namespace glim {
namespace {

// Frames a texture may go undrawn before it is freed, and the most kept at once.
constexpr std::uint64_t kUnusedFrames = 600;
constexpr std::size_t kMaxTextures = 512;
// Limit for either side of a rounded size; a larger request gets a texture of 4096, scaled up when
// drawn.
constexpr int kMaxPixels = 4096;

} // namespace

namespace {
// Gives nullptr when the file cannot be opened or parsed; otherwise the caller owns the surface.
// IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here in both cases.
SDL_Surface* rasterise(const std::filesystem::path& file, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    return surface;
}
} // namespace

ArtCache::ArtCache(SDL_Renderer* renderer, std::filesystem::path assetsDir)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)) {}

// One worker and its queues; surfaces come back to the main thread, which makes the textures.
struct ArtCache::Streaming {
    struct Job {
        Key key;
        std::filesystem::path file;
        // Null until the worker has run the job; still null in done means rasterising failed,
        // which upload() reports.
        SDL_Surface* surface = nullptr;
    };
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queued;
    std::vector<Job> done;
    std::set<Key, std::less<>> pending;  // queued, in work or done but not uploaded
    bool stop = false;
    std::thread worker;

    // Holds the mutex except while rasterising, so the main thread can queue jobs and take
    // finished ones meanwhile.
    void run() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stop || !queued.empty(); });
            // Stopping wins over waiting jobs: those left in queued are dropped, and they hold no
            // surface yet.
            if (stop) return;
            Job job = std::move(queued.front());
            queued.pop_front();
            lock.unlock();
            job.surface = rasterise(job.file, std::get<1>(job.key), std::get<2>(job.key));
            lock.lock();
            done.push_back(std::move(job));
        }
    }
};

ArtCache::~ArtCache() {
    if (streaming_) {
        {
            // Setting stop under the lock keeps the worker from missing it between testing its
            // condition and falling asleep.
            std::lock_guard lock(streaming_->mutex);
            streaming_->stop = true;
        }
        streaming_->wake.notify_all();
        // Waits for a picture in work to finish; after that done can be read without the lock.
        streaming_->worker.join();
        for (auto& job : streaming_->done) SDL_FreeSurface(job.surface);
    }
    // The renderer must still exist here, because destroying it frees its textures too.
    for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
}

void ArtCache::streamFromNowOn() {
    if (streaming_) return;
    streaming_ = std::make_unique<Streaming>();
    // The thread keeps a plain pointer to the block, so the destructor has to join it before
    // streaming_ goes.
    streaming_->worker = std::thread([s = streaming_.get()] { s->run(); });
}

// A finished picture still counts as pending until a texture() call that misses the cache uploads
// it.
bool ArtCache::hasPending() const {
    if (!streaming_) return false;
    std::lock_guard lock(streaming_->mutex);
    return !streaming_->pending.empty();
}

void ArtCache::uploadStreamed() {
    std::vector<Streaming::Job> arrived;
    {
        std::lock_guard lock(streaming_->mutex);
        // Taking the whole list in one swap keeps the lock short: the textures are made after it
        // is released.
        arrived.swap(streaming_->done);
        // The key leaves pending whether or not its upload works, so a texture that could not be
        // made can be queued again.
        for (const auto& job : arrived) streaming_->pending.erase(job.key);
    }
    for (auto& job : arrived)
        if (SDL_Texture* texture = upload(std::get<0>(job.key), job.surface))
            textures_[job.key] = Entry{texture, frame_};
}

int ArtCache::roundUpSize(int pixels) {
    if (pixels <= 16) return 16;
    pixels = std::min(pixels, kMaxPixels);
    // Steps of a quarter of the power of two below: 16, 20, 24, 28, 32, 40, 48, ...
    int power = 1;
    while (power * 2 <= pixels) power *= 2;
    // For 100 pixels the power is 64 and the step 16, giving 112; for 33 they are 32 and 8, giving
    // 40. The clamp above keeps the result at 4096 or less.
    const int step = std::max(1, power / 4);
    return (pixels + step - 1) / step * step;
}

SDL_Texture* ArtCache::texture(std::string_view id, int width, int height) {
    // Cleared on each call, so lastWasPending() speaks only of the latest one.
    lastWasPending_ = false;
    if (id.empty() || missing_.count(id)) return nullptr;
    // Backdrops are soft gradients over the whole screen: at half size they look the same
    // scaled up, and rasterise four times faster.
    const bool soft = id.starts_with("backdrop/");
    // Adding one before halving rounds odd sizes up. A backdrop 1080 wide asks for 540, which
    // becomes 640.
    const int w = roundUpSize(soft ? (width + 1) / 2 : width);
    const int h = roundUpSize(soft ? (height + 1) / 2 : height);
    auto found = textures_.find(std::make_tuple(std::string(id), w, h));
    if (found != textures_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    // Tested before streaming, so a collecting pass queues nothing for the worker; the set merges
    // repeated requests.
    if (collecting_) {
        collected_.insert(Key{std::string(id), w, h});
        return nullptr;
    }
    if (streaming_) {
        // Finished surfaces become textures first, so the second lookup may find this very key.
        uploadStreamed();
        Key key{std::string(id), w, h};
        if (auto arrived = textures_.find(key); arrived != textures_.end()) {
            arrived->second.lastUsed = frame_;
            return arrived->second.texture;
        }
        // The upload just made may have found this id unreadable.
        if (missing_.count(id)) return nullptr;
        std::unique_lock lock(streaming_->mutex);
        if (!streaming_->pending.count(key)) {
            // fileOf() goes to the disk, so the lock is let go meanwhile. The gap does no harm,
            // since the worker never touches pending.
            lock.unlock();
            const auto file = fileOf(std::string(id));
            if (!file) return nullptr;
            lock.lock();
            // Entered together with the job under one lock; later requests for the same key then
            // skip queueing.
            streaming_->pending.insert(key);
            streaming_->queued.push_back({key, *file});
            streaming_->wake.notify_one();
        }
        // While the exact size rasterises, the same picture at another size stands in, scaled:
        // a popup growing in asks for a new size each frame and would otherwise flicker.
        if (SDL_Texture* standIn = nearestSize(key)) return standIn;
        lastWasPending_ = true;
        return nullptr;
    }
    SDL_Texture* texture = load(std::string(id), w, h);
    // When only the texture could not be made, the id is not in missing_, so the next call loads
    // it again.
    if (!texture) return nullptr;
    textures_[Key{std::string(id), w, h}] = Entry{texture, frame_};
    return texture;
}

// The map sorts by id, then width, then height, so the sizes of one picture lie side by side. Just
// the two neighbours of key are compared: for 48x48 between 40x40 and 64x64 the distances are 16
// and 32, and 40x40 is taken.
SDL_Texture* ArtCache::nearestSize(const Key& key) {
    const std::string& id = std::get<0>(key);
    const int w = std::get<1>(key);
    const int h = std::get<2>(key);
    const auto after = textures_.lower_bound(key);
    const auto distance = [&](const auto& it) {
        return std::abs(std::get<1>(it->first) - w) + std::abs(std::get<2>(it->first) - h);
    };
    auto best = textures_.end();
    if (after != textures_.end() && std::get<0>(after->first) == id) best = after;
    if (after != textures_.begin()) {
        const auto before = std::prev(after);
        if (std::get<0>(before->first) == id && (best == textures_.end() || distance(before) < distance(best)))
            best = before;
    }
    if (best == textures_.end()) return nullptr;
    best->second.lastUsed = frame_;
    return best->second.texture;
}

std::optional<std::filesystem::path> ArtCache::fileOf(const std::string& id) {
    const std::filesystem::path file = assetsDir_ / (id + ".svg");
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    if (id.find("..") != std::string::npos || !std::filesystem::is_regular_file(file, ec)) {
        Log::warning("art", "no art for \"" + id + "\" (" + file.string() + "); drawing a placeholder");
        missing_.insert(id);
        return std::nullopt;
    }
    return file;
}


// Takes over the surface and frees it on success and failure alike. A null surface rules out the
// id at every size, a failed texture does not.
SDL_Texture* ArtCache::upload(const std::string& id, SDL_Surface* surface) {
    if (!surface) {
        Log::warning("art", "cannot read the art of \"" + id + "\": " + SDL_GetError() + "; drawing a placeholder");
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
    // Textures are often drawn at another size than their own (rounded up, halved or standing in),
    // so they are filtered smoothly.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* ArtCache::load(const std::string& id, int width, int height) {
    const auto file = fileOf(id);
    return file ? upload(id, rasterise(*file, width, height)) : nullptr;
}

// Ends the collecting pass. The caller owns the surfaces returned, some perhaps null, and hands
// them to adopt() or frees them.
std::vector<ArtCache::Rasterised> ArtCache::rasteriseCollected() {
    collecting_ = false;
    struct Job {
        Key key;
        std::filesystem::path file;
    };
    std::vector<Job> jobs;
    for (const Key& key : collected_) {
        if (textures_.count(key) || missing_.count(std::get<0>(key))) continue;
        // Looked up on the calling thread before the pool starts, because fileOf() writes
        // missing_.
        if (auto file = fileOf(std::get<0>(key))) jobs.push_back({key, *file});
    }
    collected_.clear();
    // Sized beforehand, so each thread writes its own slots without a lock and nothing moves.
    std::vector<Rasterised> pictures(jobs.size());
    // Rasterising touches no shared state; textures are made on the renderer's thread later.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic counter gives each index out once, and a thread that finishes early simply
        // takes the next.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const auto& [id, w, h] = jobs[i].key;
            SDL_Surface* surface =
                rasterCache_ ? rasterCache_->rasterise(jobs[i].file, w, h) : rasterise(jobs[i].file, w, h);
            pictures[i] = {id, w, h, surface};
        }
    };
    // hardware_concurrency() may answer 0, which becomes 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: three jobs on eight cores start two
    // threads.
    for (unsigned t = 1; t < threads && t < jobs.size(); ++t) pool.emplace_back(work);
    work();
    for (auto& thread : pool) thread.join();
    return pictures;
}

void ArtCache::adopt(std::vector<Rasterised> pictures) {
    for (Rasterised& picture : pictures) {
        Key key{picture.id, picture.width, picture.height};
        // The key may have been loaded since it was collected; the spare surface is freed here as
        // upload() will not see it.
        if (textures_.count(key)) {
            SDL_FreeSurface(picture.surface);
            continue;
        }
        if (SDL_Texture* texture = upload(picture.id, picture.surface)) textures_[key] = Entry{texture, frame_};
    }
}

std::string ArtCache::describe() const {
    std::string out;
    long long bytes = 0;
    for (const auto& [key, entry] : textures_) {
        int w = 0, h = 0;
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
        // An estimate at four bytes a pixel.
        bytes += 4LL * w * h;
        out += std::get<0>(key) + " " + std::to_string(w) + "x" + std::to_string(h) + " unused " +
               std::to_string(frame_ - entry.lastUsed) + "\n";
    }
    return out + std::to_string(textures_.size()) + " textures, " + std::to_string(bytes / 1024) + " kB";
}

void ArtCache::loadCollected() { adopt(rasteriseCollected()); }

void ArtCache::endFrame() {
    ++frame_;
    std::erase_if(textures_, [this](auto& item) {
        // A texture last drawn in frame 0 is kept up to frame 600 and freed at 601.
        if (frame_ - item.second.lastUsed <= kUnusedFrames) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
    if (textures_.size() <= kMaxTextures) return;
    // Over the cap: the least recently drawn go first.
    std::vector<std::pair<std::uint64_t, Key>> byAge;
    for (const auto& [key, entry] : textures_) byAge.emplace_back(entry.lastUsed, key);
    std::sort(byAge.begin(), byAge.end());
    // With 515 textures the three oldest go; equal ages fall back to key order.
    for (std::size_t i = 0; i + kMaxTextures < byAge.size(); ++i) {
        auto it = textures_.find(byAge[i].second);
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
}

} // namespace glim
