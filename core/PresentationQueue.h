#pragma once
// The one place that decides what is over the reels. Everything the game puts over the main
// screen (the win presentation, reward and challenge popups, the level-up, the unlock guidance,
// the rating prompt, the offers, interstitials) asks here for its turn with a kind and a
// priority. One is shown at a time: the highest priority first, equal priorities in the order
// they asked. While the reels turn the queue is held: what a spin brings waits until the spin's
// result is presented. Each frame, update() sees whether the shown one is still up and, once it
// is down, shows the next; when nothing is shown or queued the screen is clear.
//
// Ads the game puts up on its own (after a collect, on a timer) follow one rule: at most one ad
// between two clear screens, none within kAdSpacingSeconds of the previous ad of any kind, none
// in the first kFirstAdAfterSeconds of a run, and a timed one only once the screen has stayed
// clear and the reels idle for kQuietSeconds. An ad the rule refuses is dropped, not kept for
// later. The ad a spin's counter brings keeps its counter and is shown before the reels start;
// of the rule it keeps only the spacing. A rewarded video the player asks for on a popup plays
// over that popup, which stays the shown one meanwhile.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "common/Event.h"

namespace glim {

enum class PresentationKind {
    SpinAd,
    WinBanner,
    CurrencySwitch,
    RewardPopup,
    ChallengePopup,
    LevelUp,
    StarReward,
    UnlockGuidance,
    Rating,
    DailyOffer,
    WelcomePackage,
    CollectAd,
    TimedAd,
};

[[nodiscard]] std::string_view presentationKindName(PresentationKind kind);
// The stated order: the spin ad comes before the reels, the win before what the spin caused (a
// currency switched meanwhile shows its new coin after the win), an unlock's level-up before the
// level-up challenge it finished, a reward before the guidance that could spend it, the offers
// after, the timed ad last.
[[nodiscard]] std::int32_t defaultPriority(PresentationKind kind);
[[nodiscard]] bool isAd(PresentationKind kind);
// A presentation that asks the player to act; it stops autoplay rather than pause it.
[[nodiscard]] bool asksToAct(PresentationKind kind);

class PresentationQueue {
public:
    static constexpr double kAdSpacingSeconds = 60.0;
    static constexpr double kFirstAdAfterSeconds = 60.0;
    static constexpr double kQuietSeconds = 1.0;

    struct Presentation {
        PresentationKind kind = PresentationKind::RewardPopup;
        std::int32_t priority = 0;
        // Puts it on the screen; its turn has come.
        std::function<void()> show;
        // Asked once a frame while it is shown; false once it is down. Left empty, it is down
        // as soon as it was shown.
        std::function<bool()> stillShown;
        // Runs once it is down (a spin waiting for its ad starts here).
        std::function<void()> closed;
    };

    struct Entry {
        bool shown = false;
        PresentationKind kind = PresentationKind::RewardPopup;
        std::int32_t priority = 0;
    };

    // now gives the run's play time in seconds.
    explicit PresentationQueue(std::function<double()> now);

    // Queues it, and shows it at once when the screen is free. False when the ad rule refuses
    // an ad; nothing is queued then (closed does not run).
    bool request(Presentation presentation);
    // Queues it with the kind's own priority.
    bool request(PresentationKind kind, std::function<void()> show, std::function<bool()> stillShown,
                 std::function<void()> closed = {});

    // The reels turn from hold() to release(); nothing new is shown between.
    void hold();
    void release();
    [[nodiscard]] bool held() const { return held_; }

    // Once a frame: finishes the shown one when it is down and shows the next.
    void update();
    // Finishes the shown one when it is down, as update() does, but shows nothing next: the
    // caller asks for its own turn first.
    void dropFinished();

    // Nothing shown, nothing queued.
    [[nodiscard]] bool clear() const { return !current_ && waiting_.empty(); }
    [[nodiscard]] bool has(PresentationKind kind) const;
    // The shown one first, then the queued ones in the order they will show.
    [[nodiscard]] std::vector<Entry> entries() const;
    // Whether an ad of this kind would be let through now.
    [[nodiscard]] bool adAllowed(PresentationKind kind) const;

    // Raised when the screen becomes clear.
    Event<> onClear;
    // Raised when one that asks the player to act is shown.
    Event<PresentationKind> onAsksToAct;

private:
    struct Item {
        Presentation presentation;
        std::uint64_t order = 0;
    };
    void pump();
    void showNext();
    void adShown();

    std::function<double()> now_;
    std::vector<Item> waiting_;
    std::optional<Item> current_;
    std::uint64_t nextOrder_ = 0;
    bool held_ = false;
    // Play time of the last ad shown; negative before the first.
    double lastAdAt_ = -1.0;
    bool adSinceClear_ = false;
    // Play time the screen became clear and the reels idle; negative while it is not.
    double quietSince_ = 0.0;
    // The screen is clear and onClear has said so.
    bool announcedClear_ = true;
};

} // namespace glim
