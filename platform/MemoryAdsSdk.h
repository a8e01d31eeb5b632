#pragma once
// Ads kept in memory, for tests and the simulator: nothing is drawn. An ad loads at once unless
// loadsAtOnce is off, in which case a test finishes (or fails) its load; a shown ad stays up until
// a test earns its reward and closes it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdsSdk.h"

namespace glim {

class MemoryAd {
public:
    virtual ~MemoryAd() = default;
    [[nodiscard]] virtual const std::string& unitId() const = 0;
    [[nodiscard]] virtual AdState state() const = 0;
    virtual void finishLoading() = 0;
    virtual void failLoading() = 0;
    // The player closes the ad; a rewarded one earns its reward first when earned is set.
    virtual void close(bool earned) = 0;
    [[nodiscard]] virtual bool isRewarded() const = 0;
};

class MemoryAdsSdk final : public AdsSdk {
public:
    void initialize(std::string_view appId) override;
    [[nodiscard]] std::shared_ptr<InterstitialAd> loadInterstitial(std::string_view unitId) override;
    [[nodiscard]] std::shared_ptr<RewardedAd> loadRewarded(std::string_view unitId) override;

    bool loadsAtOnce = true;

    [[nodiscard]] const std::string& appId() const { return appId_; }
    [[nodiscard]] std::size_t initializeCount() const { return initializations_; }
    // Every ad ever requested, oldest first.
    [[nodiscard]] const std::vector<std::shared_ptr<MemoryAd>>& ads() const { return ads_; }
    // The ads shown so far, oldest first.
    [[nodiscard]] std::vector<std::shared_ptr<MemoryAd>> shown() const;
    // The ad up now, or nothing.
    [[nodiscard]] std::shared_ptr<MemoryAd> showing() const;

private:
    std::string appId_;
    std::size_t initializations_ = 0;
    std::vector<std::shared_ptr<MemoryAd>> ads_;
};

} // namespace glim
