#pragma once
// Float and 3-vector tweens: a value moved between two ends over a duration with an ease,
// reported by a step callback each frame and a completion callback at the end. A tween may
// chain another that starts from its end value when it completes; the time left over in that
// frame carries into the next one, so a chain lasts exactly the sum of its durations.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ease.h"
#include "platform/Vec.h"

namespace glim {

class Tweens;

class Tween {
public:
    Tween& setEase(Ease ease) { ease_ = ease; return *this; }
    // Copied into the tween's own text, which a recycled tween keeps the room of.
    Tween& setKey(std::string_view key) { key_.assign(key); return *this; }
    // Adds to the key, in the same room: a key built of parts needs no text of its own.
    Tween& appendKey(std::string_view more) { key_.append(more); return *this; }
    Tween& onStep(std::function<void(float)> fn) {
        ownSteps();
        onStepFloat_ = std::move(fn);
        stepInherited_ = false;
        return *this;
    }
    Tween& onStep(std::function<void(Vec3)> fn) {
        ownSteps();
        onStepVec_ = std::move(fn);
        stepInherited_ = false;
        return *this;
    }
    // For a step callback that only places something, where a frame shows only the last value,
    // and completion callbacks that do not look at it: a link that ends inside a frame does not
    // report its end value when the next link, stepping with the same callback, reports over it
    // in that frame. Its completion callback still runs; one that cancels the chain gets the end
    // reported after it. Links added later by then() take it on.
    Tween& placesOnly() { placesOnly_ = true; return *this; }
    Tween& onComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
    // The next tween of the chain, from this one's end value; same owner, same step callback
    // unless it is given its own.
    Tween& then(float to, float duration);
    Tween& then(Vec3 to, float duration);

    [[nodiscard]] const std::string& key() const { return key_; }
    [[nodiscard]] float duration() const { return duration_; }
    [[nodiscard]] const void* owner() const { return owner_; }

private:
    friend class Tweens;
    // Advances by dt; returns the time left over once it completes, or a negative number.
    float advance(float dt);
    // The next link reports over this one's end in the same frame, when this one ends with time
    // left over: see placesOnly.
    [[nodiscard]] bool endCoveredByNext() const {
        return placesOnly_ && next_ && next_->stepInherited_;
    }
    void report(float progress);
    // The link before hands its step callbacks over when it is done, moved, not copied: a chain
    // of links stepping with one callback holds one copy of it. See stepsPending_.
    // A waiting link holds none of its own, so a swap hands them over whole.
    void takeStepsFrom(Tween& before) {
        if (before.onStepFloat_) onStepFloat_.swap(before.onStepFloat_);
        if (before.onStepVec_) onStepVec_.swap(before.onStepVec_);
        stepsPending_ = false;
        previous_ = nullptr;
    }
    // Before this link's callbacks change, it and the next link waiting for them get their own
    // copies of those they were made with: this link's, or while this one waits too, those of
    // the link up the chain that holds them.
    void ownSteps() {
        const Tween* holder = this;
        while (holder->stepsPending_ && holder->previous_) holder = holder->previous_;
        if (next_ && next_->stepsPending_) {
            next_->onStepFloat_ = holder->onStepFloat_;
            next_->onStepVec_ = holder->onStepVec_;
            next_->stepsPending_ = false;
            next_->previous_ = nullptr;
        }
        if (!stepsPending_) return;
        onStepFloat_ = holder->onStepFloat_;
        onStepVec_ = holder->onStepVec_;
        stepsPending_ = false;
        previous_ = nullptr;
    }
    // Empty again for its next use, keeping the room its key and callbacks had.
    void reset();

    // The list that made it, which also makes its chain's links.
    Tweens* home_ = nullptr;
    const void* owner_ = nullptr;
    std::string key_;
    Vec3 from_;
    Vec3 to_;
    bool isVector_ = false;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    Ease ease_ = Ease::Linear;
    bool cancelled_ = false;
    bool placesOnly_ = false;
    // The step callbacks were taken on from the link before and not replaced.
    bool stepInherited_ = false;
    // Taken on, but still held by the link before: they come over when it is done.
    bool stepsPending_ = false;
    // The link before, while this one waits for its callbacks: it is alive until it hands them over.
    const Tween* previous_ = nullptr;
    std::function<void(float)> onStepFloat_;
    std::function<void(Vec3)> onStepVec_;
    std::function<void()> onComplete_;
    std::unique_ptr<Tween> next_;
};

class Tweens {
public:
    Tween& value(const void* owner, float from, float to, float duration);
    Tween& value(const void* owner, Vec3 from, Vec3 to, float duration);

    void cancel(const void* owner);
    void cancel(const void* owner, std::string_view key);
    [[nodiscard]] bool isTweening(const void* owner) const;
    [[nodiscard]] std::size_t activeCount() const;

    void step(float dt);

private:
    friend class Tween;
    Tween& add(std::unique_ptr<Tween> tween);
    // Finished tweens are kept for the next ones: the reels start a chain of five or six links
    // on each of six strips every spin.
    [[nodiscard]] std::unique_ptr<Tween> fresh();
    void recycle(std::unique_ptr<Tween> tween);
    std::vector<std::unique_ptr<Tween>> spare_;
    std::vector<std::unique_ptr<Tween>> running_;
    std::vector<std::unique_ptr<Tween>> added_;
    bool stepping_ = false;
};

} // namespace glim
