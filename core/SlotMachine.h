#pragma once
// The controller of the game screen: it holds every screen element, wires their events to its
// handlers at start, and refreshes the displays from the save. It keeps only what a launch may
// forget (the flags of the spin, the bet list) and a copy of the spin in flight, which the
// save also holds; everything else is read from the save when it is needed.
//
// Handlers that belong to another subsystem live in core/SlotMachine<Subsystem>.cpp.
//
// Sections, in order: the start and the trip to the background; the fields, by subsystem (reels
// and spin, payout, bet, counters and trophies, clock and timed rewards, crypto map and
// collection with the level-up, daily challenges, ads/store/rating, developer panel); then the
// public operations, each group naming the file that defines it (SlotMachine, Spin, Outcome,
// Payout, Bets, Widgets, Progression, Levels, Trophies, Challenges, Services, Seeding, Timed,
// Notifications); last the private helpers, grouped the same way (with Resume), and the private
// state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "common/Result.h"
#include "core/LifeFlag.h"
#include "core/PayLine.h"
#include "core/PresentationQueue.h"
#include "core/SpinRecord.h"
#include "platform/Analytics.h"
#include "platform/Behaviour.h"
#include "platform/CachedComponent.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Tweens.h"
#include "rules/CryptoData.h"
#include "rules/PositionData.h"
#include "rules/PredeterminedWinnings.h"
#include "rules/eChallengeType.h"
#include "rules/eCryptoCurrency.h"
#include "rules/eRewardType.h"

namespace glim {

class Animator;
class AudioSource;
class Button;
class CheatL;
class CoinCollectionButton;
class CoinProgressionModal;
class CoinScript;
class CryptoSwitchAnimationComponent;
class coinCollectionComponent;
class DailyChallengeModal;
class DailyComponent;
class DailyModal;
class ExtraManaComponent;
class FreeCoinsModal;
class FreeManaComponent;
class GoldStoreModal;
class Image;
class LevelingUpModal;
class ModalLayer;
class Liner;
class NoticeLine;
class NoticeModal;
class PayTable;
class PiggyBankModal;
class PressAbleButton;
class Rater;
class SceneObject;
class Scroller;
class SymbolPictures;
class SpinCounter;
class Text;
class TrophyLiner;
class TrophyModal;
class WheelComponent;
class WheelGame;
class WelcomePackageModal;
class WinModal;

class SlotMachine : public Behaviour {
public:
    SlotMachine();
    [[nodiscard]] std::string_view typeName() const override { return "SlotMachine"; }

    // Checks the references the game cannot run without (the reels and their strips, the
    // rules service) and throws std::logic_error naming every one the scene left out. Then
    // wires the screen, seeds or repairs the save, pays a spin the last run left in flight and
    // refreshes every display. From then on the spin button's look follows the mana and the
    // bet at the end of every frame.
    void start() override;
    // Going to the background asks the time server again; coming back does nothing
    // (SlotMachineTimed.cpp).
    void onApplicationPause(bool paused) override;

    // The fields, grouped by the subsystem that uses them: the references and tuning values the
    // scene sets, and the state a launch may forget. A reference that start() does not require
    // may be left out: its row of wiring and its display are skipped.

    // The reels and the spin: strips, tuning, sounds and the spin's own flags.
    SceneObject* scrollerLeft = nullptr;
    SceneObject* scrollerRight = nullptr;
    SceneObject* scrollerMiddle = nullptr;
    SceneObject* scrollerLeftEnd = nullptr;
    SceneObject* scrollerRightEnd = nullptr;
    SceneObject* scrollerMiddleEnd = nullptr;
    Scroller* positionsLeftScroll = nullptr;
    Scroller* positionsMiddleScroll = nullptr;
    Scroller* positionsRightScroll = nullptr;
    float originalScrollPosition = 0.0f;
    float originalScrollEndPosition = 0.0f;
    float spinDorationSeconds = 0.8f;
    float gapBetweenScrollRolls = 0.3f;
    Image* positionImage = nullptr;
    float imageHeight = 0.0f;
    float startingPosition = 0.0f;
    PressAbleButton* spinButton = nullptr;
    AudioSource* reachedEndAudioSource = nullptr;
    AudioSource* rollSoundAudioSource = nullptr;
    bool isAbleToSpin = true;
    bool hasRolledOnce = false;
    bool playAuto = false;
    std::int32_t maxPityGivingTimes = 8;
    // The five drawable symbols of Constants::drawableSymbols: the shared table records, not copies.
    std::vector<const PositionData*> positionsDataList;

    // The payout and its presentation.
    // What the last evaluated spin paid, for the simulator and tests.
    PayLineResult lastPayLine;
    SceneObject* coinsWinAnimationComponent = nullptr;
    AudioSource* coinAudioSource = nullptr;
    AudioSource* winningAudioSource = nullptr;
    Text* winnings = nullptr;
    WinModal* winModal = nullptr;
    // Its crypto card shows the played currency's coin.
    PayTable* payTable = nullptr;
    // The reward popup's template and the layer its copies open on, above the screen.
    Prefab rewardPopupTemplate;
    SceneObject* popupLayer = nullptr;
    // The same layer's bookkeeping: autoplay waits while the player has a panel open on it.
    ModalLayer* modalLayer = nullptr;

    // The bet.
    Button* maxBetButton = nullptr;
    Button* increaseMultiplierButton = nullptr;
    Button* decreaseMultiplierButton = nullptr;
    AudioSource* buttonAudiosource = nullptr;
    Text* multiplierText = nullptr;
    std::vector<std::int32_t> multiplierArray;
    std::int32_t currentMultiplierIndex = 0;

    // The counters, statistics and trophies.
    Liner* goldLine = nullptr;
    CoinScript* coinScript = nullptr;
    SpinCounter* spinCounter = nullptr;
    Text* winningPercentageText = nullptr;
    TrophyModal* trophyModal = nullptr;
    TrophyLiner* trophyLine = nullptr;
    Button* trophyModalIconButton = nullptr;
    Button* creditsButton = nullptr;
    Button* creditsCloseButton = nullptr;
    SceneObject* creditsModal = nullptr;

    // The clock and the timed rewards.
    // Where the game clock is asked for: a setting, the root path of the time server.
    std::string timeServerUrl;
    ExtraManaComponent* extraManaComponent = nullptr;
    FreeManaComponent* freeManaComponent = nullptr;
    DailyComponent* dailyComponent = nullptr;
    WheelComponent* wheelComponent = nullptr;
    WheelGame* wheelGame = nullptr;
    SceneObject* freeCoinsDot = nullptr;
    // The free mana offer and the daily gift's screen, on the modal layer.
    FreeCoinsModal* freeCoinsModal = nullptr;
    DailyModal* dailyModal = nullptr;
    bool gotServerTime = false;

    // The crypto map and the collection, with the level-up that an unlock is.
    Image* cryptoImage = nullptr;
    Button* cryptoMapButton = nullptr;
    CoinProgressionModal* coinProgressionModal = nullptr;
    Button* coinCollectionButton = nullptr;
    CoinCollectionButton* coinCollectionModal = nullptr;
    class coinCollectionComponent* coinCollectionComponent = nullptr;
    // The switch animation's template; each switch plays a fresh copy on the popup layer.
    Prefab cryptoSwitchAnimationComponent;
    // The played currency's collected amount, with the unlock price it counts towards.
    Text* cryptoCountText = nullptr;
    // "+3,000": the crypto a spin won, on its way to the currency.
    Text* cryptoWonText = nullptr;
    // The level-up announcement, shown after the switch that an unlock plays.
    LevelingUpModal* levelingUpModal = nullptr;

    // The daily challenges.
    Button* dailyChallengeButton = nullptr;
    DailyChallengeModal* dailyChallengeModal = nullptr;
    Image* dailyChallengeActiveImage = nullptr;
    std::int32_t lastChallengeWon = 0;
    // The finished challenge's popup; each one is a copy on the popup layer.
    Prefab dailyChallengePopup;

    // Ads, the store, offers and rating; the interstitial pacing is the ad manager's.
    bool noAds = false;
    Button* buyButton = nullptr;
    Button* piggyBankButton = nullptr;
    Button* freeCoinsButton = nullptr;
    Rater* rater = nullptr;
    bool hasAskedToRate = false;
    std::int32_t OFFER_PACKAGE_ON = 13;
    // The welcome package has been offered this run: it is offered once a run at most.
    bool hasOfferedWelcomePackageLastMinutes = false;
    GoldStoreModal* goldStoreModal = nullptr;
    PiggyBankModal* piggyBankModal = nullptr;
    WelcomePackageModal* welcomePackageModal = nullptr;
    // Says what a share or an unavailable purchase did.
    NoticeModal* noticeModal = nullptr;
    // Says in one line why a press changed nothing, and what to do.
    NoticeLine* noticeLine = nullptr;
    // Played when mana is given: a refill, a star reward.
    AudioSource* rewardAudioSource = nullptr;
    // The store web page the share text points to, a setting.
    std::string storeWebLink = "https://play.google.com/store/apps/details?id=com.glimmerhold.gamble";

    // The developer panel.
    bool cheatMode = false;
    CheatL* cheatLayer = nullptr;
    Button* cheatsButton = nullptr;

    // The wiring, the refresh of every display from the save, and the coin balance that
    // components change (SlotMachine.cpp).
    void addListners();
    void setCachedData();
    void updateData();
    void resetAllData();
    void addToCoinCount(std::int32_t coinCount);
    void updateCoinCount();
    // The developer panel's button.
    void toggleCheatLayer();

    // The spin, in the order it happens (SlotMachineSpin.cpp).
    void rigAndSpin();
    void PlayAuto();
    void StopPlayAuto();
    void resetRollers();
    void adjustBackScroller(Scroller& scroller, const SymbolPictures* pictures);
    [[nodiscard]] std::int32_t getManaCostToSpin() const;
    [[nodiscard]] bool isThereEnoughManaToSpin() const;
    // Checks the mana, the one check of a spin, then pays and starts the reels.
    void startRoll();
    // A spin the mana does not cover: the notice line says when mana comes, and the free mana
    // offer opens when it is due.
    void refuseSpinForMana();
    // Takes the mana and saves the spin; only startRoll calls it, once the mana covers the cost.
    void payforRoll();
    void hideMiddle();
    void moveScroll(SceneObject& scrollToMove, SceneObject& scrollEndToMove, const std::string& type);
    // The reels' tween chains, kept after the first spin: each reel's end strip's and main strip's.
    std::array<KeptChainId, 6> reelChains_{};
    void moveMiddle();
    void moveRight();
    void playScrollStopSound();
    // The right reel has stopped: the payout, then the finish of a spin that was paid for.
    void handleSpinEnded();
    // Greys the spin button while the mana does not cover the bet; the button stays pressable.
    // Run at the end of every frame, whatever changed the mana or the bet.
    void updateSpinButtonLook();
    // What is over the reels: everything the main screen puts over them takes its turn here.
    [[nodiscard]] PresentationQueue& presentations() { return presentations_; }
    [[nodiscard]] const PresentationQueue& presentations() const { return presentations_; }
    // How long a win holds what the spin brought: the banner's entrance and the coin flight,
    // as long as autoplay's pause between spins, so autoplay keeps its pace.
    static constexpr double kWinPresentationSeconds = 1.0;
    // A spin is paid for and waits for its interstitial to close before the reels start.
    [[nodiscard]] bool spinWaitsForAd() const { return spinWaitsForAd_; }
    // The spin paid for and not yet paid out; empty between spins.
    [[nodiscard]] const std::optional<SpinRecord>& spinInFlight() const { return spinInFlight_; }

    // Scripted and forced outcomes (SlotMachineOutcome.cpp).
    void rigAWinning(const PredeterminedWinnings& winnings);
    void rig(int num, int position);
    void SpinAndRig(int num, int position);
    int RollAndGetReward();
    void LogWinningProbability(int numberOfRolls);

    // The payout (SlotMachinePayout.cpp); its credit and finish are private helpers, below.
    void showMiddle();
    [[nodiscard]] bool checkIfNeedsUnlockInstructions() const;
    // Opens the currency's star rewards in their turn when one of them can be collected.
    void offerStarRewardOf(const CryptoData& currency);
    void UpdatePercentages();
    // What the label under the reels says a spin won: the coins alone as a number, otherwise
    // each kind by name ("3,000 Shiba", "6 Mana + 200 coins"); "0" for nothing.
    [[nodiscard]] static std::string wonText(const PayLineResult& won, eCryptoCurrency currency);
    // Left, middle and right symbols on the pay line.
    [[nodiscard]] std::array<int, 3> payLine() const;

    // The bet (SlotMachineBets.cpp).
    [[nodiscard]] std::int32_t currentBet() const;
    void updateMultiplier(std::int32_t index);
    void MaxBetClicked();
    void IncreaseMultiplier();
    void DecreaseMultiplier();
    [[nodiscard]] bool onHighestBet() const;
    // What the notice line says when the bet cannot go higher: the level that opens the next.
    [[nodiscard]] std::string highestBetReason() const;
    // Raise and max bet look unavailable on the highest bet, lower with one bet open; run with
    // the spin button's look.
    void updateBetButtonsLook();
    // The shade of a button whose press would change nothing; it stays pressable, to say why.
    static constexpr float kUnavailableShade = 0.45f;
    // Shades the picture on the button's object as available or not (a repeat changes nothing).
    // Inline: five buttons are shaded at the end of every frame, nearly always as they were.
    static void showAvailable(CachedComponent<Image>& picture, const Component* button, bool available) {
        Image* image = picture.of(button ? &button->object() : nullptr);
        if (!image) return;
        const float shade = available ? 1.0f : kUnavailableShade;
        const Color now = image->color();
        // setColor's own compare, with the alpha it keeps compared to itself: only a NaN differs.
        const bool same = (now.r == shade) & (now.g == shade) & (now.b == shade) & (now.a == now.a);
        if (!same) image->setColor({shade, shade, shade, now.a});
    }
    // One line on the notice line: why a press changed nothing.
    void sayWhy(std::string line);

    // The presentation widgets (SlotMachineWidgets.cpp).
    void toggleCredits();
    void hideWinModal();
    void showTrophyModal();
    void hideTrophyModal();

    // The crypto map and the collection (SlotMachineProgression.cpp).
    // Makes the currency at this place in the unlock order the played one, and shows its coin
    // at once: an unlock and a switch both end here.
    void playCurrency(std::int32_t position);
    // Every picture of the played currency, from the save: the HUD's coin and count, the reels'
    // crypto cells, the pay table's crypto card and the best reward's symbols. The reels of a
    // spin in flight keep the coin it was paid with until it is paid out.
    void showPlayedCurrency();
    void updateCryptoImage();
    void updateCoinCollection();
    void showProgressionModalAndInstruct(int index);
    void toggleCryptoMapModal();
    void handleLock(eCryptoCurrency type);
    void handleSwitchCrypto(eCryptoCurrency newCurrent);
    void toggleCoinCollectionModal();
    void updateCryptoCount();
    void showCryptoWon(std::int32_t amount);

    // Levels (SlotMachineLevels.cpp).
    void handleLeveledUp(std::int32_t newLevel);
    void giveLevelUpItems();

    // Trophies and statistics (SlotMachineTrophies.cpp).
    void UpdateTopEarnings(std::int32_t winnings, std::int32_t coinsWon, std::int32_t symbol);
    void updateBestReward(std::int32_t winnings, std::int32_t position, std::int32_t coinNumber);

    // The daily challenges (SlotMachineChallenges.cpp).
    void showDailyChallengeModal();
    void playerFinishedChallenge(std::int32_t coins);
    // Pays a collected challenge and makes the next one of the chain current.
    void playerCollectedChallenge(std::int32_t coinsWon);
    void timeChanged(DateTime time);
    // Play that counts for the current challenge: an amount of its type (a level-up, the
    // coins paid for an unlock), or a completed spin with its bet and the coins it paid.
    void countChallenge(eChallengeType type, std::int32_t amount);
    void countChallengeSpin(std::int32_t bet, std::int32_t coinsWon);

    // The store and outside services (SlotMachineServices.cpp).
    void showStore();
    void closeStore();
    // A purchase went through: counted and reported. This edition takes no payment, so nothing
    // calls it yet.
    void updateGoldOnPurchase(const std::string& purchase);
    void userBrokePiggy();
    void showPiggyBank();
    // The offer runs while it is not bought and the game clock, set by the server, is within
    // three days of "startingDate".
    [[nodiscard]] bool isWelcomePackageDue() const;
    // Puts the share text on the clipboard and says so.
    void Share();
    void toggleFreeCoins();
    void showFreeCoinsAd();
    // The free mana gift can be taken now: its launcher is pressable on a server time.
    [[nodiscard]] bool freeManaDue() const;
    // The gift icon: the free mana offer when the gift is due; otherwise no video, and the
    // notice line says when it will be.
    void offerFreeMana();
    // The gift icon looks unavailable while the gift is not due; run with the other looks.
    void updateGiftIconLook();

    // First launch and every launch (SlotMachineSeeding.cpp).
    void initFirstTime();
    void initUninitedThings();

    // The clock and the timed rewards (SlotMachineTimed.cpp).
    void updateTimeFromServer();
    void GetRequest(const std::string& uri);
    // Offers a server time given as text to the game clock. Trusted: the clock, the reference
    // dates still empty, and the daily gift's offer; otherwise a warning and nothing moves (a
    // held answer is asked again at once). An error when the text is not a usable time.
    Result<void> saveDateString(std::string_view dateString);
    // The guard of every path that pays a timed reward, at the moment it pays: the game clock is
    // trusted. When it is not, says so and asks the time server again; the reward waits.
    bool clockLetsPay(std::string_view what);
    // Brings a stored reward date that lies ahead of the trusted time back to it, so a save left
    // by a bad answer or an older build never locks the player out.
    void bringStoredDatesBackTo(DateTime now);
    void addExtraMana();
    void givePlayerDaily();
    void showWheelGame();
    void wheelGameFinished(std::int32_t coinsWon, eRewardType typeOfReward);
    void playerCollectedFreeCoins();
    // The free mana popup; collecting it pays the mana and restarts the hour.
    void instanciateManaReward();
    // The free gift's dot, from the stored date.
    void SetDot(DateTime time);
    // The four-hour coin gift's step; the game does not offer that gift.
    void playerCollectedGift();
    void hideGiftModal();
    // The daily coins: offered when due, paid once per calendar day of the game clock however
    // the buttons are pressed, and never from a clock that holds no server time.
    void showDailyModal();
    void hideDailyModal();
    void playerCollectedDaily();
    // The daily gift's video button: twice the amount once the player watched the video to its end.
    void watchDailyVideo();
    void playerCollectedDailyDouble();

    // The notifications that call the player back (SlotMachineNotifications.cpp).
    void sendGiftNotification();
    void sendWheelNotification();
    void sendDailyNotification(std::int32_t days);
    void sendReminder(std::int32_t days);
    // The reminder series, from two days to a year after the first launch.
    void sendNotifications();
    void sendSpinFullNotification();

private:
    // The wiring (SlotMachine.cpp).
    void requireScene() const;

    // The payout's credit and finish (SlotMachinePayout.cpp).
    // Credits what the record's pay line won to the save and counts its stake; no display.
    PayLineResult creditSpin(const SpinRecord& spin);
    // The end of a spin's payout: counted, and its record cleared, in the same frame.
    void finishSpin();

    // Pays a spin the last run paid for and never paid out, without the reels (SlotMachineResume.cpp).
    void paySpinLeftInFlight();

    // The bet (SlotMachineBets.cpp).
    void keepBetIndexInList();

    // The crypto map (SlotMachineProgression.cpp).
    // Plays the switch animation for the currency now stored as played, in its turn over the
    // reels, then runs `then` (at once without an animation).
    void playSwitchAnimation(std::function<void()> then = {});

    // Levels (SlotMachineLevels.cpp).
    // The level-up modal for a level just reached; prevBets is the bet count before it.
    void announceLevelUp(std::int32_t newLevel, std::size_t prevBets);

    // Statistics (SlotMachineTrophies.cpp).
    // Counts a spin's coins as won and offers them to the best earnings and the best reward.
    void recordWinStatistics(const PayLineResult& won, const SpinRecord& spin);

    // The daily challenges (SlotMachineChallenges.cpp).
    // Pays the open popup once, times 1 or 2, and destroys it; nothing when none is out.
    void collectChallengePopup(std::int32_t times, bool withInterstitial);
    // Puts the popup of a finished challenge on the popup layer, in its turn.
    void openChallengePopup(std::int32_t coins, const std::string& day, std::int32_t step);

    // The store and outside services (SlotMachineServices.cpp).
    // The store's, the piggy bank's and the welcome package's buttons.
    void addServiceListners();
    void checkIfToOfferWelcomePackage();
    void offerWelcomePackage();
    void sendAnalytics(std::string_view name, const AnalyticsParameters& parameters);

    // The timed rewards (SlotMachineTimed.cpp).
    // The daily modal's buttons.
    void wireDailyModal();
    void payDaily(std::int32_t times);

    // The private state.

    // The queue's frame and its wiring (SlotMachine.cpp).
    void wirePresentations();
    // Asks for a turn for something already on the screen or about to be, and down once
    // stillShown says so; a popup that cannot wait has shown itself already.
    void present(PresentationKind kind, std::function<void()> show, std::function<bool()> stillShown);

    // The spin (SlotMachineSpin.cpp): the reels start, after the spin's ad when one was due.
    void runReels();
    // Autoplay's next spin, once the screen is clear.
    void autoSpin();
    // Nothing shown or queued over the reels and no panel open.
    [[nodiscard]] bool screenClearForAutoplay() const;

    // What is over the reels, and autoplay waiting for it to clear.
    [[nodiscard]] double playTime() const;
    PresentationQueue presentations_{[this] { return playTime(); }};
    bool autoplayWaiting_ = false;
    // The spin waits for its interstitial to close.
    bool spinWaitsForAd_ = false;
    // The play time the shown win stops holding the screen.
    double winPresentedUntil_ = 0.0;
    // The switch animation on the screen, until it ends.
    CryptoSwitchAnimationComponent* switchShown_ = nullptr;

    // The spin in flight and the spin button's look.
    std::optional<SpinRecord> spinInFlight_;
    // What the end of every frame shades, and the controller's own spin animation.
    CachedComponent<Image> spinButtonImage_;
    CachedComponent<Image> freeCoinsImage_;
    CachedComponent<Image> increaseImage_;
    CachedComponent<Image> maxBetImage_;
    CachedComponent<Image> decreaseImage_;
    // The free-mana launcher's button, which the gift icon's shade asks every frame.
    mutable CachedComponent<Button> freeManaButton_;
    CachedComponent<Animator> animator_;
    // The win animation's animator, found once rather than searched for on every win.
    CachedComponent<Animator> winAnimator_;
    // The ads' timed call and the end-of-frame listener outlive the controller in the engine;
    // these tell them when it has.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    LifeFlag frameListenerAlive_;

    // The popup of a finished challenge while it is out: what it pays, and the day and step it
    // was finished on, so a popup collected after midnight pays without moving the new chain.
    struct OpenChallengePopup {
        SceneObject* popup = nullptr;
        std::int32_t coins = 0;
        std::string day;
        std::int32_t step = 0;
    };
    OpenChallengePopup openChallengePopup_;

    // The time server.
    // "No time server answers" is said once a run, not at every pause.
    bool warnedNoTimeServer_ = false;
    // Requests sent in a row to confirm a held answer; a server that never agrees with itself
    // is asked again at the next trip to the background.
    std::int32_t confirmationsAsked_ = 0;
    static constexpr std::int32_t kMaxConfirmations = 3;
};

} // namespace glim
