#pragma once
// The desktop's ads: house ads of the game's own art, drawn in the scene on the modal layer,
// so the whole ad flow can be played. An ad takes a moment to load (or is set never to load);
// an interstitial is a full-screen panel whose close button appears after a few seconds; a
// rewarded video is a full-screen panel with a countdown whose reward is earned only when the
// countdown ends. While a panel is up, play time is held: the game beneath stands still.
#include <memory>
#include <string>

#include "platform/AdsSdk.h"

namespace glim {

class Engine;
class SceneObject;

struct HouseAdsOptions {
    // Seconds of play an ad takes to load.
    float loadSeconds = 2.0f;
    // Every ad fails to load, as with no network.
    bool failToLoad = false;
    // Seconds before an interstitial's close button appears.
    float closeAfterSeconds = 3.0f;
    // Length of a rewarded video.
    float videoSeconds = 5.0f;
};

class HouseAdsSdk final : public AdsSdk {
public:
    explicit HouseAdsSdk(HouseAdsOptions options = {});
    ~HouseAdsSdk() override;

    // Where the panels open and whose clock loads them; before this, ads never load.
    void attach(Engine& engine, SceneObject& layer);

    void initialize(std::string_view appId) override;
    [[nodiscard]] std::shared_ptr<InterstitialAd> loadInterstitial(std::string_view unitId) override;
    [[nodiscard]] std::shared_ptr<RewardedAd> loadRewarded(std::string_view unitId) override;

    [[nodiscard]] const HouseAdsOptions& options() const { return options_; }

    // The pieces the ads share; public for the ad classes in the source file.
    struct Stage;

private:
    HouseAdsOptions options_;
    std::shared_ptr<Stage> stage_;
};

} // namespace glim
