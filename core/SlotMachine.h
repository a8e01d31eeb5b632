#pragma once
// The controller of the game screen: it holds every screen element, wires their events to its
// handlers at start, and refreshes the displays from the save. It keeps only what a launch may
// forget (the flags of a spin in flight, the bet list); everything else is read from the save
// when it is needed.
//
// Handlers that belong to another subsystem live in core/SlotMachine<Subsystem>.cpp.
#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "rules/PositionData.h"

namespace glim {

class AudioSource;
class Button;
class Component;
class Image;
class SceneObject;
class Text;

class SlotMachine : public Behaviour {
public:
    SlotMachine();
    [[nodiscard]] std::string_view typeName() const override { return "SlotMachine"; }

    void start() override;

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
    SceneObject* scrollerMiddleEnd = nullptr;
    // The developer panel; any component on the panel's object until the panel itself exists.
    Component* cheatLayer = nullptr;
    float originalScrollPosition = 0.0f;
    float originalScrollEndPosition = 0.0f;
    bool cheatMode = false;
    SceneObject* freeCoinsDot = nullptr;
    std::int32_t lastChallengeWon = 0;
    float spinDorationSeconds = 0.8f;
    float gapBetweenScrollRolls = 0.3f;
    Image* cryptoImage = nullptr;
    Button* freeCoinsButton = nullptr;
    Button* coinCollectionButton = nullptr;
    Button* cheatsButton = nullptr;
    Button* trophyModalIconButton = nullptr;
    Button* cryptoMapButton = nullptr;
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
    std::int32_t counter = 8;
    std::int32_t SHOW_COUNTER_ON = 10;
    std::int32_t OFFER_PACKAGE_ON = 13;
    bool hasAskedToRate = false;
    bool hasOfferedWelcomePackageLastMinutes = false;
    // The five drawable symbols: the shared table records, not copies.
    std::vector<const PositionData*> positionsDataList;

    void addListners();
    void setCachedData();
    void updateData();
    void resetAllData();
    void addToCoinCount(std::int32_t coinCount);

    // First launch and every launch (SlotMachineStore.cpp).
    void initFirstTime();
    void initUninitedThings();
    void sendNotifications();

    // The developer panel's button.
    void toggleCheatLayer();

    // The time request (SlotMachineTimed.cpp).
    void updateTimeFromServer();
};

} // namespace glim
