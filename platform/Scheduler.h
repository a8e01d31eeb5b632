#pragma once
// Named delayed calls owned by an object. Calls run in the order they fall due (ties in the
// order they were made); cancelling by owner and name, or by owner alone, drops them. A name
// is a string literal: the scheduler keeps only a view of it, so a spin's calls copy no text.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace glim {

class Scheduler {
public:
    void schedule(const void* owner, std::string_view name, double dueTime, std::function<void()> fn);
    void cancel(const void* owner, std::string_view name);
    void cancelAll(const void* owner);
    [[nodiscard]] bool isScheduled(const void* owner, std::string_view name) const;
    [[nodiscard]] std::optional<double> nextDueTime() const;
    [[nodiscard]] std::size_t pendingCount() const { return calls_.size(); }

    // Runs every call due at or before now. Calls made while running wait for the next pass,
    // even with no delay, so a call that reschedules itself cannot stall a frame.
    void runDue(double now);

private:
    struct Call {
        // Made in place in the list (emplace_back), without a temporary to move from.
        Call(const void* owner_, std::string_view name_, double due_, std::uint64_t sequence_, std::function<void()> fn_)
            : owner(owner_), name(name_), due(due_), sequence(sequence_), fn(std::move(fn_)) {}
        const void* owner = nullptr;
        std::string_view name;
        double due = 0.0;
        std::uint64_t sequence = 0;
        std::function<void()> fn;
    };
    std::vector<Call> calls_;
    std::uint64_t nextSequence_ = 0;
};

} // namespace glim
