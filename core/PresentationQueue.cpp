/*
 * Runs a one-at-a-time queue driven by requests, release() and a per-frame update(), which meet in
 * pump(). It moves the best waiting item into current_, where it stays until dropFinished() finds
 * it down. The same pass tracks how long the screen has been quiet and announces when it becomes
 * clear. Callbacks may call back into the queue, so state is changed before they run.
 */
#include "core/PresentationQueue.h"

#include <algorithm>
#include <utility>

namespace glim {

// The views point at string literals, so they stay valid for the whole run.
std::string_view presentationKindName(PresentationKind kind) {
    switch (kind) {
    case PresentationKind::SpinAd: return "spinAd";
    case PresentationKind::WinBanner: return "winBanner";
    case PresentationKind::CurrencySwitch: return "currencySwitch";
    case PresentationKind::RewardPopup: return "rewardPopup";
    case PresentationKind::ChallengePopup: return "challengePopup";
    case PresentationKind::LevelUp: return "levelUp";
    case PresentationKind::StarReward: return "starReward";
    case PresentationKind::UnlockGuidance: return "unlockGuidance";
    case PresentationKind::Rating: return "rating";
    case PresentationKind::DailyOffer: return "dailyOffer";
    case PresentationKind::WelcomePackage: return "welcomePackage";
    case PresentationKind::CollectAd: return "collectAd";
    case PresentationKind::TimedAd: return "timedAd";
    }
    return "unknown";
}

// Only the relative size matters, and a higher number goes first. The two offers share 20, so
// whichever asked first is shown first.
std::int32_t defaultPriority(PresentationKind kind) {
    switch (kind) {
    case PresentationKind::SpinAd: return 100;
    case PresentationKind::WinBanner: return 90;
    case PresentationKind::CurrencySwitch: return 85;
    case PresentationKind::CollectAd: return 80;
    case PresentationKind::RewardPopup: return 70;
    case PresentationKind::ChallengePopup: return 60;
    case PresentationKind::LevelUp: return 65;
    case PresentationKind::StarReward: return 50;
    case PresentationKind::UnlockGuidance: return 40;
    case PresentationKind::Rating: return 30;
    case PresentationKind::DailyOffer: return 20;
    case PresentationKind::WelcomePackage: return 20;
    case PresentationKind::TimedAd: return 0;
    }
    return 0;
}

bool isAd(PresentationKind kind) {
    return kind == PresentationKind::SpinAd || kind == PresentationKind::CollectAd || kind == PresentationKind::TimedAd;
}

bool asksToAct(PresentationKind kind) {
    return kind == PresentationKind::UnlockGuidance || kind == PresentationKind::LevelUp;
}

PresentationQueue::PresentationQueue(std::function<double()> now) : now_(std::move(now)) {}

bool PresentationQueue::adAllowed(PresentationKind kind) const {
    if (!isAd(kind)) return true;
    const double now = now_();
    // With the last ad at 100 seconds, one at 159 is refused and one at 160 passes. A negative
    // lastAdAt_ skips the test, as no ad has been shown yet.
    if (lastAdAt_ >= 0.0 && now - lastAdAt_ < kAdSpacingSeconds) return false;
    if (kind == PresentationKind::SpinAd) return true;
    return now >= kFirstAdAfterSeconds && !adSinceClear_;
}

bool PresentationQueue::request(Presentation presentation) {
    // A timed ad is judged when its turn comes; the others at once.
    if (presentation.kind != PresentationKind::TimedAd && !adAllowed(presentation.kind)) return false;
    // One timed ad waits at a time: the timer that brings another finds the first still there.
    if (presentation.kind == PresentationKind::TimedAd && has(PresentationKind::TimedAd)) return false;
    // The order number only grows, so it settles ties in favour of the earlier request. The pump
    // that follows may run show before this call returns.
    waiting_.push_back({std::move(presentation), nextOrder_++});
    pump();
    return true;
}

bool PresentationQueue::request(PresentationKind kind, std::function<void()> show, std::function<bool()> stillShown,
                                std::function<void()> closed) {
    return request(Presentation{kind, defaultPriority(kind), std::move(show), std::move(stillShown), std::move(closed)});
}

void PresentationQueue::hold() {
    held_ = true;
    quietSince_ = -1.0;
    // Forgetting the announcement lets onClear fire again after release(), even when the spin
    // queued nothing. A presentation already up is left alone.
    announcedClear_ = false;
}

void PresentationQueue::release() {
    held_ = false;
    pump();
}

void PresentationQueue::update() {
    dropFinished();
    // Runs on idle frames too, since a waiting timed ad needs its quiet time checked again.
    if (!current_) pump();
}

void PresentationQueue::dropFinished() {
    if (!current_) return;
    const auto& stillShown = current_->presentation.stillShown;
    if (stillShown && stillShown()) return;
    // Moved out first because the reset destroys the presentation. With current_ already empty,
    // closed may request another, which can then be shown at once.
    const std::function<void()> closed = std::move(current_->presentation.closed);
    current_.reset();
    if (closed) closed();
}

void PresentationQueue::pump() {
    // Goes round again when a timed ad was refused and erased, or when show took its own
    // presentation down.
    while (!current_ && !held_ && !waiting_.empty()) {
        const std::size_t before = waiting_.size();
        showNext();
        // A timed ad still waiting for quiet: nothing more to show this frame.
        if (!current_ && waiting_.size() == before) break;
    }
    // Quiet time depends on what is shown and on the hold, not on the queue, so it keeps running
    // while a timed ad waits.
    if (current_ || held_) quietSince_ = -1.0;
    else if (quietSince_ < 0.0) quietSince_ = now_();
    // A waiting timed ad keeps the screen from counting as clear.
    const bool clearNow = clear() && !held_;
    if (clearNow && !announcedClear_) {
        // Both flags change before the handlers run: a nested pump then does not announce twice,
        // and an ad requested from a handler is not refused for one shown before this clear
        // screen.
        announcedClear_ = true;
        adSinceClear_ = false;
        onClear.invoke();
    } else if (!clearNow) {
        announcedClear_ = false;
    }
}

void PresentationQueue::showNext() {
    // The comparison puts the higher priority first, so the minimum is the next to show. entries()
    // sorts by the same rule, and the two must stay in step.
    const auto next = std::min_element(waiting_.begin(), waiting_.end(), [](const Item& a, const Item& b) {
        if (a.presentation.priority != b.presentation.priority) return a.presentation.priority > b.presentation.priority;
        return a.order < b.order;
    });
    if (next->presentation.kind == PresentationKind::TimedAd) {
        // It comes only to a screen that has stayed clear, with the reels idle, for a moment.
        if (waiting_.size() > 1) return;
        // After a drop or a release, pump() gets here before it has restarted the quiet time, so
        // the wait begins now.
        if (quietSince_ < 0.0) quietSince_ = now_();
        if (now_() - quietSince_ < kQuietSeconds) return;
        if (!adAllowed(PresentationKind::TimedAd)) {
            // Refused for good, without running closed. The shorter queue tells pump() to carry on
            // rather than stop.
            waiting_.erase(next);
            return;
        }
    }
    // Moved out before the erase, which destroys the element and invalidates next.
    current_ = std::move(*next);
    waiting_.erase(next);
    quietSince_ = -1.0;
    // Recorded before show runs, so an ad requested from inside it is already held to the spacing.
    if (isAd(current_->presentation.kind)) adShown();
    // Copied: showing may ask for more, or find the presentation already down.
    const Presentation& shown = current_->presentation;
    const PresentationKind kind = shown.kind;
    if (shown.show) {
        // If show leads to dropFinished(), current_ is reset and the original function destroyed
        // while running; the copy survives. The reference shown may dangle afterwards, so only
        // kind is used below.
        const std::function<void()> show = shown.show;
        show();
    }
    if (asksToAct(kind)) onAsksToAct.invoke(kind);
}

void PresentationQueue::adShown() {
    lastAdAt_ = now_();
    adSinceClear_ = true;
}

bool PresentationQueue::has(PresentationKind kind) const {
    if (current_ && current_->presentation.kind == kind) return true;
    return std::any_of(waiting_.begin(), waiting_.end(), [kind](const Item& item) { return item.presentation.kind == kind; });
}

std::vector<PresentationQueue::Entry> PresentationQueue::entries() const {
    // Sorts pointers, which leaves waiting_ in place and avoids copying its callbacks.
    std::vector<Item const*> order;
    for (const Item& item : waiting_) order.push_back(&item);
    std::sort(order.begin(), order.end(), [](const Item* a, const Item* b) {
        if (a->presentation.priority != b->presentation.priority) return a->presentation.priority > b->presentation.priority;
        return a->order < b->order;
    });
    std::vector<Entry> list;
    if (current_) list.push_back({true, current_->presentation.kind, current_->presentation.priority});
    for (const Item* item : order) list.push_back({false, item->presentation.kind, item->presentation.priority});
    return list;
}

} // namespace glim
