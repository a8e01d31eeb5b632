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

// Names a chain kept for Tweens::rerun: its place in the list, and which use of that place.
struct KeptChainId {
    int chain = -1;
    unsigned use = 0;
};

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
    // On a chain's first link: once the whole chain is done, its links are kept as they were
    // made (key, eases, callbacks) for Tweens::rerun under the name put in `as`, not handed out
    // for other tweens. A cancelled chain is not kept; past the most kept, none is.
    Tween& keep(KeptChainId& as);
    // In a chain Tweens::rerun gave back: the next link, made to run from this one's end value
    // to `to` over duration, as then() would have made it.
    // Inline: the reels give a dozen links new ends every spin.
    Tween& again(float to, float duration) {
        if (!next_) return then(to, duration);
        Tween& next = *next_;
        next.from_ = to_;
        next.to_ = Vec3{to, 0.0f, 0.0f};
        next.duration_ = duration;
        return next;
    }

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
        stepsTaken_ = true;
        previous_ = nullptr;
    }
    // Gives them back for the chain to run again.
    void giveStepsBackTo(Tween& before) {
        if (onStepFloat_) before.onStepFloat_.swap(onStepFloat_);
        if (onStepVec_) before.onStepVec_.swap(onStepVec_);
        stepsPending_ = true;
        stepsTaken_ = false;
        previous_ = &before;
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
    // They came over from the link before when it was done.
    bool stepsTaken_ = false;
    // Which of the list's kept chains this link belongs to, or -1.
    int keptIn_ = -1;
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

    // The first link of the finished chain this owner kept as `kept` (Tween::keep), started
    // again from `from` to `to` over duration as value() would start a new one; its links
    // follow with again(). Null when that chain is not kept and done.
    [[nodiscard]] Tween* rerun(const KeptChainId& kept, const void* owner, float from, float to, float duration);

private:
    friend class Tween;
    // A kept chain's finished links, the last to finish first, each holding the one before
    // it in its next_; done once the chain's last link has finished.
    struct KeptChain {
        std::unique_ptr<Tween> finished;
        // Counts the chains this place has held, so a name of one let go finds nothing.
        unsigned use = 0;
        bool used = false;
        bool done = false;
    };
    // The reels keep one chain for each of six strips; more than this are not kept.
    static constexpr std::size_t kMostKeptChains = 16;
    [[nodiscard]] int keepChain();
    // A link is done: kept with its chain, or handed out again.
    // Inline: every link of the reels' chains ends here. link is left empty.
    void finished(std::unique_ptr<Tween>& link, bool last) {
        if (link->keptIn_ < 0) {
            recycle(std::move(link));
            return;
        }
        KeptChain& chain = kept_[static_cast<std::size_t>(link->keptIn_)];
        // Its next_ was handed on to the link after it, so it is free to hold those before.
        Tween* held = chain.finished.release();
        chain.finished.reset(link.release());
        chain.finished->next_.reset(held);
        chain.done = last;
    }
    // The chain is no longer kept: its links so far are handed out again.
    void dropKept(int chain);
    void dropKeptOf(const void* owner, const std::string_view* key);
    std::vector<KeptChain> kept_;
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
