#pragma once
// An ordered list of listeners; raising it calls each listener in the order it was added.
#include <functional>
#include <utility>
#include <vector>

namespace glim {

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        // A listener may add listeners while we raise; iterate over a snapshot so those
        // new ones wait for the next raise, as engines do.
        const auto snapshot = listeners_;
        for (const auto& listener : snapshot) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

} // namespace glim
