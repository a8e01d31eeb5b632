#pragma once
// An ordered list of listeners; raising it calls each listener in the order it was added.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace glim {

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener listener) { own().push_back(std::move(listener)); }
    void removeAllListeners() {
        if (listeners_) own().clear();
    }
    [[nodiscard]] std::size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }

    void invoke(Args... args) const {
        // A listener may add or drop listeners while we raise; the raise goes over the list as
        // it was, so new ones wait for the next raise, as engines do. Holding the list keeps it
        // as it was: a change made meanwhile copies it first.
        if (!listeners_ || listeners_->empty()) return;
        const std::shared_ptr<const List> snapshot = listeners_;
        for (const auto& listener : *snapshot) listener(args...);
    }

private:
    using List = std::vector<Listener>;

    // The list to change: a copy when a raise still holds the current one.
    List& own() {
        if (!listeners_) listeners_ = std::make_shared<List>();
        else if (listeners_.use_count() > 1) listeners_ = std::make_shared<List>(*listeners_);
        return *listeners_;
    }

    std::shared_ptr<List> listeners_;
};

} // namespace glim
