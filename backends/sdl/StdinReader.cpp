#include "backends/sdl/StdinReader.h"

#include <SDL.h>

namespace glim {
namespace {

void wake(std::uint32_t type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

} // namespace

StdinReader::StdinReader(std::istream& in, std::uint32_t wakeEvent)
    : shared_(std::make_shared<Shared>()), thread_(&StdinReader::read, std::ref(in), wakeEvent, shared_) {}

StdinReader::~StdinReader() {
    bool ended = false;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->closed = true;
        ended = shared_->ended;
    }
    if (ended) thread_.join();
    else thread_.detach();
}

void StdinReader::read(std::istream& in, std::uint32_t wakeEvent, std::shared_ptr<Shared> shared) {
    std::string line;
    for (;;) {
        const bool got = static_cast<bool>(std::getline(in, line));
        std::lock_guard lock(shared->mutex);
        if (got) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            shared->lines.push_back(line);
        } else {
            shared->ended = true;
        }
        // Pushed under the lock, so never after the loop has said it is gone.
        if (!shared->closed) wake(wakeEvent);
        if (!got) return;
    }
}

std::optional<std::string> StdinReader::next() {
    std::lock_guard lock(shared_->mutex);
    if (shared_->lines.empty()) return std::nullopt;
    std::string line = std::move(shared_->lines.front());
    shared_->lines.pop_front();
    return line;
}

bool StdinReader::finished() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->ended && shared_->lines.empty();
}

} // namespace glim
