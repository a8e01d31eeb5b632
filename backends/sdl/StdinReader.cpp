/*
 * A background thread moves lines from a stream into a mutex-guarded queue, and the main loop,
 * woken by an SDL event, takes them out through next(). Both sides hold the shared state by
 * shared_ptr, so neither one's exit frees it under the other. The stream is held only by
 * reference, so it must outlive a thread that the destructor has detached.
 */
#include "backends/sdl/StdinReader.h"

#include <SDL.h>

#include "common/BoundedLineReader.h"

namespace glim {
namespace {

void wake(std::uint32_t type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

} // namespace

StdinReader::StdinReader(std::istream& in, std::uint32_t wakeEvent, std::size_t maxLineBytes)
    : shared_(std::make_shared<Shared>()),
      thread_(&StdinReader::read, std::ref(in), wakeEvent, maxLineBytes, shared_) {}

StdinReader::~StdinReader() {
    bool ended = false;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->closed = true;
        ended = shared_->ended;
    }
    shared_->taken.notify_all();
    // Once ended is set the thread reads no more, so the join is brief.
    if (ended) thread_.join();
    else thread_.detach();
}

void StdinReader::read(std::istream& in, std::uint32_t wakeEvent, std::size_t maxLineBytes,
                       std::shared_ptr<Shared> shared) {
    BoundedLineReader reader(in, maxLineBytes);
    for (;;) {
        Line line;
        // The blocking read comes before the lock; otherwise next() and the destructor would hang
        // until input arrived.
        const auto status = reader.next(line.text);
        std::unique_lock lock(shared->mutex);
        const bool got = status != BoundedLineReader::Status::End;
        if (got) {
            line.tooLong = status == BoundedLineReader::Status::TooLong;
            // So "quit\r" from a stream with CRLF endings is handed over as "quit".
            if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
            shared->lines.push_back(std::move(line));
        } else {
            shared->ended = true;
        }
        // Pushed under the lock, so never after the loop has said it is gone.
        if (!shared->closed) wake(wakeEvent);
        if (!got) return;
        // With 256 lines queued the thread sleeps here; taking one leaves 255 and lets it read
        // again.
        shared->taken.wait(lock, [&] { return shared->closed || shared->lines.size() < kMaxWaiting; });
        if (shared->closed) return;
    }
}

std::optional<StdinReader::Line> StdinReader::next() {
    std::optional<Line> line;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->lines.empty()) return std::nullopt;
        line = std::move(shared_->lines.front());
        shared_->lines.pop_front();
    }
    shared_->taken.notify_one();
    return line;
}

bool StdinReader::finished() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->ended && shared_->lines.empty();
}

} // namespace glim
