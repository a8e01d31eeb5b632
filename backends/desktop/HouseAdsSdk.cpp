/*
 * Plays an ad's whole life inside the scene: a timer on the engine stands in for loading, and a
 * panel built from child objects stands in for the ad itself. The load calls make an ad and start
 * its timer; when that ends the ad becomes Loaded, show builds the panel, and the panel's
 * callbacks pass the reward and the closing back to the ad's listeners. The ads reach the engine,
 * the layer and the options through one shared Stage, which attach must fill before an ad is
 * requested.
 */
#include "backends/desktop/HouseAdsSdk.h"

#include <type_traits>

#include "backends/desktop/HouseAdPanel.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/ModalLayer.h"
#include "platform/SceneObject.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace glim {

// Held by shared_ptr, so an ad can outlive the HouseAdsSdk that made it. The engine and layer are
// bare pointers, null until attach, and are not owned.
struct HouseAdsSdk::Stage {
    Engine* engine = nullptr;
    SceneObject* layer = nullptr;
    HouseAdsOptions options;
};

namespace {

constexpr std::string_view kTag = "ads";
constexpr Color kGold{1.0f, 0.84f, 0.35f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kMint{0.55f, 1.0f, 0.85f, 1.0f};

SceneObject& part(SceneObject& parent, std::string name, Vec2 at, Vec2 size) {
    SceneObject& object = parent.createChild(std::move(name));
    object.setLocalPosition({at.x, at.y, 0.0f});
    object.setSize(size);
    return object;
}

Image& picture(SceneObject& object, std::string id, Vec2 size) {
    Image& image = object.addComponent<Image>();
    image.setSprite(Sprite{std::move(id), size.x, size.y});
    return image;
}

Text& label(SceneObject& object, std::string text, float fontSize, Color color) {
    Text& t = object.addComponent<Text>();
    t.setText(std::move(text));
    t.fontSize = fontSize;
    t.setColor(color);
    return t;
}

// The panel: the game's backdrop and art, a headline, a line of text and the countdown.
HouseAdPanel& buildPanel(SceneObject& layer, bool rewarded, const HouseAdsOptions& options) {
    SceneObject& panel = part(layer, rewarded ? "houseRewardedVideo" : "houseInterstitial", {540.0f, 960.0f},
                              {1080.0f, 1920.0f});
    picture(panel, "backdrop/glow", {1080.0f, 1920.0f});
    picture(part(panel, "detail", {0.0f, 0.0f}, {1080.0f, 1920.0f}), "background", {1080.0f, 1920.0f}).setRaycastTarget(false);
    label(part(panel, "title", {0.0f, 560.0f}, {960.0f, 140.0f}), rewarded ? "Free Reward Video" : "Glimmerhold", 96.0f,
          kGold)
        .bestFit = true;
    // start() hooks up closeButton and update() reads rewarded, so the fields below must be set
    // before either runs.
    HouseAdPanel& ad = panel.addComponent<HouseAdPanel>();
    const char* const symbols[] = {"reel/symbol7", "reel/symbol4", "reel/symbol6"};
    for (int i = 0; i < 3; ++i) {
        // The x positions come out as -300, 0 and 300; at 260 wide, that leaves 40 between
        // neighbours.
        Image& symbol = picture(part(panel, "symbol" + std::to_string(i + 1),
                                     {-300.0f + 300.0f * static_cast<float>(i), 180.0f}, {260.0f, 260.0f}),
                                symbols[i], {260.0f, 260.0f});
        symbol.setRaycastTarget(false);
        // Without reels the interstitial's symbols stand still. In a video, playVideo soon
        // replaces these opening symbols: near time 0 it shows 1, 4 and 7.
        if (rewarded) ad.reels[static_cast<std::size_t>(i)] = &symbol;
    }
    label(part(panel, "text", {0.0f, -120.0f}, {900.0f, 200.0f}),
          rewarded ? "Watch to the end\nto earn your reward." : "Spin the reels and unlock all eight currencies!",
          56.0f, kWhite);
    if (rewarded) {
        // The video's coin turns over the title, and its bar fills to the reward.
        SceneObject& coin = part(panel, "coin", {0.0f, 405.0f}, {150.0f, 150.0f});
        picture(coin, "icon/coin", {150.0f, 150.0f}).setRaycastTarget(false);
        ad.coin = &coin;
        SceneObject& bar = part(panel, "progress", {0.0f, -300.0f}, {720.0f, 60.0f});
        picture(bar, "panel/manaBar", {720.0f, 60.0f}).setRaycastTarget(false);
        ad.progress = &bar.addComponent<Slider>();
        ad.progress->fillSprite = Sprite{"panel/manaFill", 720.0f, 60.0f};
    }
    ad.rewarded = rewarded;
    ad.closeAfterSeconds = options.closeAfterSeconds;
    ad.videoSeconds = options.videoSeconds;
    // Starts empty; the panel's update() writes the text.
    ad.countdownText = &label(part(panel, "countdownText", {0.0f, -400.0f}, {960.0f, 100.0f}), "", 52.0f, kMint);
    ad.countdownText->bestFit = true;
    SceneObject& close = part(panel, "closeButton", {430.0f, 850.0f}, {120.0f, 120.0f});
    picture(close, "button/close", {120.0f, 120.0f});
    ad.closeButton = &close.addComponent<Button>();
    // An interstitial can be closed only after a while; a video at any time, for nothing.
    close.setActive(rewarded);
    // The layer closes the panel through the same closeByPlayer as the button, so an interstitial
    // refuses while its button is hidden. The closer holds a plain reference and must not be
    // called once the panel is gone.
    if (ModalLayer* modals = layer.getComponent<ModalLayer>())
        modals->setCloser(panel, [&ad] { ad.closeByPlayer(); });
    return ad;
}

// One ad of either kind. Its state goes from Loading to Loaded, Showing and Closed, or from
// Loading to FailedToLoad, and never back, so an ad is shown at most once and the next one needs a
// new load.
template <class Base>
class HouseAd final : public Base, public std::enable_shared_from_this<HouseAd<Base>> {
public:
    explicit HouseAd(std::shared_ptr<HouseAdsSdk::Stage> stage) : stage_(std::move(stage)) {}

    // Must be called after a shared_ptr owns the ad: before that weak_from_this() is empty and the
    // timer would find nothing to finish.
    void startLoading() {
        if (!stage_->engine) {
            // The ad stays in Loading for good, since no timer is set, and show() ignores it.
            Log::warning(kTag, "an ad was requested before the ads had a screen to show on");
            return;
        }
        // Loads run on play time, so an ad asked for while another is up waits until it closes.
        stage_->engine->invoke(stage_.get(), "loadAd", stage_->options.loadSeconds,
                               [weak = this->weak_from_this()] {
                                   // The timer holds the ad weakly, so an ad dropped while loading
                                   // is freed and its timer does nothing.
                                   if (auto ad = weak.lock()) ad->finishLoading();
                               });
    }

    [[nodiscard]] AdState state() const override { return state_; }

    void show() override {
        if (state_ != AdState::Loaded || !stage_->layer) return;
        state_ = AdState::Showing;
        constexpr bool kRewarded = std::is_same_v<Base, RewardedAd>;
        HouseAdPanel& panel = buildPanel(*stage_->layer, kRewarded, stage_->options);
        // The panel keeps the ad alive until it closes, whoever else drops it.
        auto self = this->shared_from_this();
        // Only a RewardedAd has onUserEarnedReward, so this must be compiled out for
        // interstitials.
        if constexpr (kRewarded) panel.onEarned = [self] { self->onUserEarnedReward.invoke(); };
        // The ad keeps no pointer to its panel, so these callbacks make no ownership cycle. The
        // state changes before the listeners run, so they already see Closed, and closeByPlayer
        // has given up its hold on play time by then.
        panel.onClosed = [self] {
            self->state_ = AdState::Closed;
            self->onAdClosed.invoke();
        };
    }

private:
    void finishLoading() {
        if (state_ != AdState::Loading) return;
        // Fails after the same delay as a successful load; onAdLoaded is not raised.
        if (stage_->options.failToLoad) {
            state_ = AdState::FailedToLoad;
            Log::debug(kTag, "house ad failed to load (set to fail)");
            return;
        }
        // Set before the event, so a listener may call show() at once.
        state_ = AdState::Loaded;
        this->onAdLoaded.invoke();
    }

    std::shared_ptr<HouseAdsSdk::Stage> stage_;
    AdState state_ = AdState::Loading;
};

template <class Base>
std::shared_ptr<Base> load(const std::shared_ptr<HouseAdsSdk::Stage>& stage) {
    // Two steps, because startLoading cannot run in the constructor, where no shared_ptr owns the
    // ad yet.
    auto ad = std::make_shared<HouseAd<Base>>(stage);
    ad->startLoading();
    return ad;
}

} // namespace

HouseAdsSdk::HouseAdsSdk(HouseAdsOptions options) : options_(options), stage_(std::make_shared<Stage>()) {
    stage_->options = options_;
}

HouseAdsSdk::~HouseAdsSdk() = default;

// Ads already requested share this Stage but are not started by it: one asked for earlier stays in
// Loading.
void HouseAdsSdk::attach(Engine& engine, SceneObject& layer) {
    stage_->engine = &engine;
    stage_->layer = &layer;
}

void HouseAdsSdk::initialize(std::string_view appId) { Log::debug(kTag, "house ads for app " + std::string(appId)); }

std::shared_ptr<InterstitialAd> HouseAdsSdk::loadInterstitial(std::string_view /*unitId*/) {
    return load<InterstitialAd>(stage_);
}

std::shared_ptr<RewardedAd> HouseAdsSdk::loadRewarded(std::string_view /*unitId*/) { return load<RewardedAd>(stage_); }

} // namespace glim
