#pragma once
// Whether an object still lives, for a callback that may outlive it, in one pointer: a lambda
// holding the object and its flag stays trivially copyable, so a std::function keeps it without
// the heap, and copying it (the engine copies its frame listeners every frame) allocates nothing.
// The flags are never freed: one byte each, and a callback may ask after its object at any time.
#include <deque>
#include <mutex>

namespace glim {

class LifeFlag {
public:
    LifeFlag() : alive_(claim()) {}
    ~LifeFlag() { *alive_ = false; }
    LifeFlag(const LifeFlag&) = delete;
    LifeFlag& operator=(const LifeFlag&) = delete;

    // Reads true until the owner is destroyed.
    [[nodiscard]] const bool* get() const { return alive_; }

private:
    static bool* claim() {
        static std::mutex guard;
        // Never destroyed: an owner destroyed after static teardown still finds its flag.
        static auto* flags = new std::deque<bool>;
        const std::lock_guard lock(guard);
        // A deque keeps its elements where they are as it grows.
        return &flags->emplace_back(true);
    }
    bool* alive_;
};

} // namespace glim
