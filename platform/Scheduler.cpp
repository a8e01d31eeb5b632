#include "platform/Scheduler.h"

#include <algorithm>

namespace glim {

void Scheduler::schedule(const void* owner, std::string_view name, double dueTime, std::function<void()> fn) {
    calls_.emplace_back(owner, name, dueTime, nextSequence_++, std::move(fn));
}

void Scheduler::cancel(const void* owner, std::string_view name) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == owner && c.name == name; });
}

void Scheduler::cancelAll(const void* owner) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == owner; });
}

bool Scheduler::isScheduled(const void* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner == owner && c.name == name; });
}

std::optional<double> Scheduler::nextDueTime() const {
    if (calls_.empty()) return std::nullopt;
    double best = calls_.front().due;
    for (const Call& c : calls_) best = std::min(best, c.due);
    return best;
}

void Scheduler::runDue(double now) {
    const std::uint64_t limit = nextSequence_;
    for (;;) {
        // The earliest due call made before this pass began; a call may cancel or add others,
        // so look again after each one.
        auto next = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (it->due > now || it->sequence >= limit) continue;
            if (next == calls_.end() || it->due < next->due || (it->due == next->due && it->sequence < next->sequence))
                next = it;
        }
        if (next == calls_.end()) return;
        std::function<void()> fn = std::move(next->fn);
        // The list's order means nothing (due time and sequence decide), so the last call
        // fills the gap rather than every later one moving up.
        if (next != calls_.end() - 1) *next = std::move(calls_.back());
        calls_.pop_back();
        fn();
    }
}

} // namespace glim
