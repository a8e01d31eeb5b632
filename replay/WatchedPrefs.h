#pragma once
// The save, with every write reported by key: the recorder writes down what changed in each
// step, and a replay checks the same keys against the recording.
#include <functional>
#include <memory>

#include "platform/Prefs.h"

namespace glim::replay {

class WatchedPrefs final : public Prefs {
public:
    using Watcher = std::function<void(std::string_view key)>;
    WatchedPrefs(std::unique_ptr<Prefs> inner, Watcher watcher) : inner_(std::move(inner)), watcher_(std::move(watcher)) {}

    [[nodiscard]] std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const override {
        return inner_->getInt(key, defaultValue);
    }
    [[nodiscard]] std::string getString(std::string_view key, std::string_view defaultValue = {}) const override {
        return inner_->getString(key, defaultValue);
    }
    void setInt(std::string_view key, std::int32_t value) override {
        inner_->setInt(key, value);
        watcher_(key);
    }
    void setString(std::string_view key, std::string_view value) override {
        inner_->setString(key, value);
        watcher_(key);
    }
    [[nodiscard]] std::optional<PrefValue> find(std::string_view key) const override { return inner_->find(key); }
    [[nodiscard]] std::vector<std::string> keys() const override { return inner_->keys(); }
    Result<void> flush() override { return inner_->flush(); }

    [[nodiscard]] Prefs& inner() { return *inner_; }

private:
    std::unique_ptr<Prefs> inner_;
    Watcher watcher_;
};

} // namespace glim::replay
