#include "platform/Tweens.h"

#include <algorithm>

namespace glim {

Tween& Tween::then(float to, float duration) { return then(Vec3{to, 0.0f, 0.0f}, duration); }

Tween& Tween::then(Vec3 to, float duration) {
    // Append at the end of the chain, so then().then() and t.then(); t.then() agree.
    Tween* last = this;
    while (last->next_) last = last->next_.get();
    auto next = home_ ? home_->fresh() : std::make_unique<Tween>();
    next->home_ = home_;
    next->owner_ = last->owner_;
    next->from_ = last->to_;
    next->to_ = to;
    next->isVector_ = last->isVector_;
    next->duration_ = duration;
    next->placesOnly_ = last->placesOnly_;
    // The step callbacks stay with the link before until it is done (see takeStepsFrom).
    next->stepInherited_ = true;
    next->stepsPending_ = true;
    next->previous_ = last;
    next->keptIn_ = last->keptIn_;
    last->next_ = std::move(next);
    return *last->next_;
}

Tween& Tween::keep(KeptChainId& as) {
    as = KeptChainId{};
    if (!home_) return *this;
    // Kept already: the name stays the one it has.
    if (keptIn_ >= 0) {
        as = {keptIn_, home_->kept_[static_cast<std::size_t>(keptIn_)].use};
        return *this;
    }
    const int chain = home_->keepChain();
    if (chain < 0) return *this;
    as = {chain, home_->kept_[static_cast<std::size_t>(chain)].use};
    for (Tween* link = this; link; link = link->next_.get()) link->keptIn_ = chain;
    return *this;
}

void Tween::reset() {
    owner_ = nullptr;
    key_.clear();
    from_ = Vec3{};
    to_ = Vec3{};
    isVector_ = false;
    duration_ = 0.0f;
    elapsed_ = 0.0f;
    ease_ = Ease::Linear;
    cancelled_ = false;
    placesOnly_ = false;
    stepInherited_ = false;
    stepsPending_ = false;
    previous_ = nullptr;
    stepsTaken_ = false;
    keptIn_ = -1;
    onStepFloat_ = nullptr;
    onStepVec_ = nullptr;
    onComplete_ = nullptr;
    next_.reset();
}

void Tween::report(float progress) {
    const float e = easeProgress(ease_, progress);
    // A float tween's value is the first component alone, worked out the same way.
    if (!onStepVec_) {
        if (onStepFloat_) onStepFloat_(from_.x + (to_.x - from_.x) * e);
        return;
    }
    const Vec3 value = from_ + (to_ - from_) * e;
    if (onStepFloat_) onStepFloat_(value.x);
    onStepVec_(value);
}

float Tween::advance(float dt) {
    elapsed_ += dt;
    const bool done = elapsed_ >= duration_;
    if (!done) {
        report(duration_ <= 0.0f ? 1.0f : elapsed_ / duration_);
        return -1.0f;
    }
    const float leftover = elapsed_ - duration_;
    // With time left over the next link steps in this frame too (see Tweens::step).
    const bool covered = leftover > 0.0f && endCoveredByNext();
    if (!covered) report(1.0f);
    if (onComplete_ && !cancelled_) onComplete_();
    // A completion that cancelled the chain stops it here: its end is placed after all.
    if (covered && cancelled_) report(1.0f);
    return leftover;
}

std::unique_ptr<Tween> Tweens::fresh() {
    if (spare_.empty()) return std::make_unique<Tween>();
    std::unique_ptr<Tween> tween = std::move(spare_.back());
    spare_.pop_back();
    return tween;
}

void Tweens::recycle(std::unique_ptr<Tween> tween) {
    // Enough for every strip's chain at once; beyond it a burst of tweens is let go.
    constexpr std::size_t kMostKept = 64;
    if (!tween) return;
    // A kept chain cut short is not kept: its finished links go too.
    if (tween->keptIn_ >= 0) dropKept(tween->keptIn_);
    if (spare_.size() >= kMostKept) return;
    tween->reset();
    spare_.push_back(std::move(tween));
}

int Tweens::keepChain() {
    for (std::size_t i = 0; i < kept_.size(); ++i)
        if (!kept_[i].used) {
            kept_[i].used = true;
            return static_cast<int>(i);
        }
    if (kept_.size() >= kMostKeptChains) return -1;
    kept_.emplace_back().used = true;
    return static_cast<int>(kept_.size() - 1);
}

void Tweens::dropKept(int chain) {
    KeptChain& kept = kept_[static_cast<std::size_t>(chain)];
    std::unique_ptr<Tween> link = std::move(kept.finished);
    ++kept.use;
    kept.used = false;
    kept.done = false;
    while (link) {
        std::unique_ptr<Tween> before = std::move(link->next_);
        link->keptIn_ = -1;
        recycle(std::move(link));
        link = std::move(before);
    }
}

void Tweens::dropKeptOf(const void* owner, const std::string_view* key) {
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        const KeptChain& chain = kept_[i];
        if (!chain.done || chain.finished->owner_ != owner) continue;
        const Tween* first = chain.finished.get();
        while (first->next_) first = first->next_.get();
        if (key && first->key_ != *key) continue;
        dropKept(static_cast<int>(i));
    }
}

Tween* Tweens::rerun(const KeptChainId& kept, const void* owner, float from, float to, float duration) {
    if (kept.chain < 0 || static_cast<std::size_t>(kept.chain) >= kept_.size()) return nullptr;
    KeptChain& chain = kept_[static_cast<std::size_t>(kept.chain)];
    if (!chain.done || chain.use != kept.use || chain.finished->owner_ != owner) return nullptr;
    chain.done = false;
    // Linked up again from the last: each link that took the step callbacks over hands them
    // back, so the chain starts as it was made.
    Tween* after = nullptr;
    Tween* link = chain.finished.release();
    while (link) {
        Tween* before = link->next_.release();
        link->next_.reset(after);
        if (link->stepsTaken_ && before) link->giveStepsBackTo(*before);
        link->elapsed_ = 0.0f;
        link->cancelled_ = false;
        after = link;
        link = before;
    }
    std::unique_ptr<Tween> head(after);
    head->from_ = Vec3{from, 0.0f, 0.0f};
    head->to_ = Vec3{to, 0.0f, 0.0f};
    head->duration_ = duration;
    return &add(std::move(head));
}

Tween& Tweens::add(std::unique_ptr<Tween> tween) {
    auto& list = stepping_ ? added_ : running_;
    list.push_back(std::move(tween));
    return *list.back();
}

Tween& Tweens::value(const void* owner, float from, float to, float duration) {
    return value(owner, Vec3{from, 0.0f, 0.0f}, Vec3{to, 0.0f, 0.0f}, duration).setEase(Ease::Linear);
}

Tween& Tweens::value(const void* owner, Vec3 from, Vec3 to, float duration) {
    auto tween = fresh();
    tween->home_ = this;
    tween->owner_ = owner;
    tween->from_ = from;
    tween->to_ = to;
    tween->duration_ = duration;
    return add(std::move(tween));
}

void Tweens::cancel(const void* owner) {
    dropKeptOf(owner, nullptr);
    for (auto* list : {&running_, &added_})
        for (auto& t : *list)
            if (t && t->owner_ == owner) t->cancelled_ = true;
}

void Tweens::cancel(const void* owner, std::string_view key) {
    dropKeptOf(owner, &key);
    for (auto* list : {&running_, &added_})
        for (auto& t : *list)
            if (t && t->owner_ == owner && t->key_ == key) t->cancelled_ = true;
}

bool Tweens::isTweening(const void* owner) const {
    for (const auto* list : {&running_, &added_})
        for (const auto& t : *list)
            if (t && !t->cancelled_ && t->owner_ == owner) return true;
    return false;
}

std::size_t Tweens::activeCount() const {
    std::size_t n = 0;
    for (const auto* list : {&running_, &added_})
        for (const auto& t : *list)
            if (t && !t->cancelled_) ++n;
    return n;
}

void Tweens::step(float dt) {
    stepping_ = true;
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Held by reference: the list neither grows nor moves while stepping, since tweens made
        // meanwhile wait in added_.
        std::unique_ptr<Tween>& slot = running_[i];
        float budget = dt;
        // A chain may finish several short links in one frame.
        while (slot && !slot->cancelled_) {
            const float leftover = slot->advance(budget);
            if (leftover < 0.0f) break;
            if (slot->cancelled_) break;
            std::unique_ptr<Tween> next = std::move(slot->next_);
            if (next && next->stepsPending_) next->takeStepsFrom(*slot);
            finished(slot, next == nullptr);
            slot = std::move(next);
            budget = leftover;
            if (slot && budget <= 0.0f) break;
        }
    }
    stepping_ = false;
    // One pass: the cancelled ones recycled, in order, and the list closed up behind them.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<Tween>& t = running_[i];
        if (t && t->cancelled_) recycle(std::move(t));
        if (!t) continue;
        if (kept != i) running_[kept] = std::move(t);
        ++kept;
    }
    running_.resize(kept);
    if (added_.empty()) return;
    for (auto& t : added_) running_.push_back(std::move(t));
    added_.clear();
}

} // namespace glim
