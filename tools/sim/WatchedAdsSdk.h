#pragma once
// Ads for the model player: each loads at once, and the player watches whatever is shown to its
// end (a rewarded video pays) and closes it. Only the ads still unwatched are kept, so a year of
// visits holds a handful, not every ad ever requested.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/AdsSdk.h"

namespace glim::sim {

class WatchedAdsSdk final : public AdsSdk {
public:
    void initialize(std::string_view) override {}
    [[nodiscard]] std::shared_ptr<InterstitialAd> loadInterstitial(std::string_view unitId) override;
    [[nodiscard]] std::shared_ptr<RewardedAd> loadRewarded(std::string_view unitId) override;

    // Closes every ad up now, a rewarded one earning its reward first; the number closed.
    int watchShown();

    class Watchable {
    public:
        virtual ~Watchable() = default;
        [[nodiscard]] virtual bool isShowing() const = 0;
        [[nodiscard]] virtual bool isClosed() const = 0;
        virtual void watchToEnd() = 0;
    };

private:
    std::vector<std::shared_ptr<Watchable>> live_;
};

} // namespace glim::sim
