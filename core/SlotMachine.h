#pragma once
// The controller of the game screen: it holds every screen element, wires their events to its
// handlers at start, and refreshes the displays from the save. It keeps only what a launch may
// forget (the flags of a spin in flight, the bet list); everything else is read from the save
// when it is needed.
//
// Handlers that belong to another subsystem live in core/SlotMachine<Subsystem>.cpp.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "common/Result.h"
#include "core/PayLine.h"
#include "platform/Analytics.h"
#include "platform/Behaviour.h"
#include "rules/PositionData.h"
#include "rules/PredeterminedWinnings.h"
#include "rules/eCryptoCurrency.h"
#include "rules/eRewardType.h"

namespace glim {

class AudioSource;
class Button;
class CheatL;
class CoinCollectionButton;
class CoinProgressionModal;
class CoinScript;
class DailyChallengeModal;
class DailyComponent;
class ExtraManaComponent;
class FreeManaComponent;
class Image;
class Liner;
class PressAbleButton;
class Rater;
class SceneObject;
class Scroller;
class SpinCounter;
class Text;
class TrophyModal;
class WheelComponent;
class WheelGame;
class WinModal;

class SlotMachine : public Behaviour {
public:
    SlotMachine();
    [[nodiscard]] std::string_view typeName() const override { return "SlotMachine"; }

    void start() override;
    // Going to the background asks the time server again; coming back does nothing.
    void onApplicationPause(bool paused) override;

    // Fields set with the scene, in the order the scene sets them.
    Button* buyButton = nullptr;
    bool noAds = false;
    Button* maxBetButton = nullptr;
    Button* creditsButton = nullptr;
    Button* creditsCloseButton = nullptr;
    SceneObject* scrollerLeft = nullptr;
    SceneObject* scrollerRight = nullptr;
    SceneObject* coinsWinAnimationComponent = nullptr;
    SceneObject* scrollerMiddle = nullptr;
    SceneObject* scrollerLeftEnd = nullptr;
    SceneObject* scrollerRightEnd = nullptr;
    SceneObject* creditsModal = nullptr;
    AudioSource* buttonAudiosource = nullptr;
    AudioSource* reachedEndAudioSource = nullptr;
    AudioSource* rollSoundAudioSource = nullptr;
    AudioSource* coinAudioSource = nullptr;
    AudioSource* winningAudioSource = nullptr;
    Button* piggyBankButton = nullptr;
    Button* dailyChallengeButton = nullptr;
    Liner* goldLine = nullptr;
    SpinCounter* spinCounter = nullptr;
    ExtraManaComponent* extraManaComponent = nullptr;
    SceneObject* scrollerMiddleEnd = nullptr;
    Scroller* positionsLeftScroll = nullptr;
    Scroller* positionsMiddleScroll = nullptr;
    CheatL* cheatLayer = nullptr;
    Scroller* positionsRightScroll = nullptr;
    float originalScrollPosition = 0.0f;
    float originalScrollEndPosition = 0.0f;
    bool cheatMode = false;
    SceneObject* freeCoinsDot = nullptr;
    std::int32_t lastChallengeWon = 0;
    WinModal* winModal = nullptr;
    TrophyModal* trophyModal = nullptr;
    float spinDorationSeconds = 0.8f;
    float gapBetweenScrollRolls = 0.3f;
    Image* cryptoImage = nullptr;
    PressAbleButton* spinButton = nullptr;
    Button* freeCoinsButton = nullptr;
    Button* coinCollectionButton = nullptr;
    Button* cheatsButton = nullptr;
    DailyComponent* dailyComponent = nullptr;
    WheelComponent* wheelComponent = nullptr;
    FreeManaComponent* freeManaComponent = nullptr;
    CoinCollectionButton* coinCollectionModal = nullptr;
    CoinProgressionModal* coinProgressionModal = nullptr;
    WheelGame* wheelGame = nullptr;
    Button* trophyModalIconButton = nullptr;
    Button* cryptoMapButton = nullptr;
    DailyChallengeModal* dailyChallengeModal = nullptr;
    bool isAbleToSpin = true;
    Text* winnings = nullptr;
    Image* positionImage = nullptr;
    Text* multiplierText = nullptr;
    Text* winningPercentageText = nullptr;
    std::int32_t maxPityGivingTimes = 8;
    std::vector<std::int32_t> multiplierArray;
    std::int32_t currentMultiplierIndex = 0;
    float imageHeight = 0.0f;
    float startingPosition = 0.0f;
    bool hasRolledOnce = false;
    bool playAuto = false;
    bool gotServerTime = false;
    Image* dailyChallengeActiveImage = nullptr;
    Rater* rater = nullptr;
    std::int32_t counter = 8;
    std::int32_t SHOW_COUNTER_ON = 10;
    std::int32_t OFFER_PACKAGE_ON = 13;
    bool hasAskedToRate = false;
    bool hasOfferedWelcomePackageLastMinutes = false;
    CoinScript* coinScript = nullptr;
    // The five drawable symbols: the shared table records, not copies.
    std::vector<const PositionData*> positionsDataList;

    void addListners();
    void setCachedData();
    void updateData();
    void resetAllData();
    void addToCoinCount(std::int32_t coinCount);
    void updateCoinCount();

    // The spin (SlotMachineSpin.cpp).
    void rigAndSpin();
    void PlayAuto();
    void StopPlayAuto();
    [[nodiscard]] std::int32_t getManaCostToSpin() const;
    [[nodiscard]] bool isThereEnoughManaToSpin() const;
    void payforRoll();
    void startRoll();
    void hideMiddle();
    void moveScroll(SceneObject& scrollToMove, SceneObject& scrollEndToMove, const std::string& type);
    void moveMiddle();
    void moveRight();
    void playScrollStopSound();
    void handleSpinEnded();
    void resetRollers();
    void adjustBackScroller(Scroller& scroller);

    // Scripted and forced outcomes (SlotMachineOutcome.cpp).
    void rigAWinning(const PredeterminedWinnings& winnings);
    void rig(int num, int position);
    void SpinAndRig(int num, int position);
    int RollAndGetReward();
    void LogWinningProbability(int numberOfRolls);

    // The payout (SlotMachinePayout.cpp).
    void showMiddle();
    [[nodiscard]] bool checkIfNeedsUnlockInstructions() const;
    void UpdatePercentages();
    // Left, middle and right symbols on the pay line.
    [[nodiscard]] std::array<int, 3> payLine() const;
    // What the last evaluated spin paid, for the simulator and tests.
    PayLineResult lastPayLine;

    // The bet (SlotMachineBets.cpp).
    [[nodiscard]] std::int32_t currentBet() const;
    void updateMultiplier(std::int32_t index);
    void MaxBetClicked();
    void IncreaseMultiplier();
    void DecreaseMultiplier();

    // The presentation widgets (SlotMachineWidgets.cpp).
    void toggleCredits();
    void hideWinModal();
    void showTrophyModal();
    void hideTrophyModal();

    // The crypto map and the collection (SlotMachineProgression.cpp).
    void updateCryptoImage();
    void updateCoinCollection();
    void showProgressionModalAndInstruct(int index);
    void toggleCryptoMapModal();
    void handleLock(eCryptoCurrency type);
    void handleSwitchCrypto(eCryptoCurrency newCurrent);
    void toggleCoinCollectionModal();

    // The daily challenges (SlotMachineChallenges.cpp).
    void showDailyChallengeModal();
    void playerFinishedChallenge(std::int32_t coins);
    void timeChanged(DateTime time);

    // The store and outside services (SlotMachineServices.cpp).
    void showStore();
    void Share();
    void toggleFreeCoins();

    // First launch and every launch (SlotMachineStore.cpp).
    void initFirstTime();
    void initUninitedThings();

    // The developer panel's button.
    void toggleCheatLayer();

    // The clock and the timed rewards (SlotMachineTimed.cpp).
    // Where the game clock is asked for: a setting, the root path of the time server.
    std::string timeServerUrl;
    void updateTimeFromServer();
    void GetRequest(const std::string& uri);
    // Applies a server time given as text: the clock, the reference dates still empty, and the
    // daily gift's offer. An error when the text is not a usable time; nothing changes then.
    Result<void> saveDateString(std::string_view dateString);
    void addExtraMana();
    void givePlayerDaily();
    void showWheelGame();
    void wheelGameFinished(std::int32_t coinsWon, eRewardType typeOfReward);
    void playerCollectedFreeCoins();

    // The notifications that call the player back (SlotMachineNotifications.cpp).
    void sendGiftNotification();
    void sendWheelNotification();
    void sendDailyNotification(std::int32_t days);
    void sendReminder(std::int32_t days);
    // The reminder series, from two days to a year after the first launch.
    void sendNotifications();
    void sendSpinFullNotification();

private:
    void keepBetIndexInList();
    // "No time server answers" is said once a run, not at every pause.
    bool warnedNoTimeServer_ = false;
    void sendAnalytics(std::string_view name, const AnalyticsParameters& parameters);
};

} // namespace glim
