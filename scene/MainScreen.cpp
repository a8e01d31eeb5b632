/*
 * Assembles the whole screen under the engine's root in one call. The SlotMachine is created early
 * and passed to one builder after another, each of which makes its objects and stores pointers to
 * them in the machine's fields. The order of the calls matters twice: later children of the root
 * draw over earlier ones, and some builders look up objects that others have made. The menu, the
 * sounds and the services are built here. Most text settings replace a default only when they are
 * not empty.
 */
#include "scene/MainScreen.h"

#include "core/SlotMachine.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ModalLayer.h"
#include "platform/Text.h"
#include "progression/coinCollectionComponent.h"
#include "rules/SpriteManager.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneAnimations.h"
#include "scene/SceneArt.h"
#include "scene/SceneBuilder.h"
#include "services/AdsManager.h"
#include "timed/TimeService.h"

namespace glim {

namespace {

// glimmer-timeserver's own default address, for a player who runs it beside the game.
constexpr std::string_view kDefaultTimeServerUrl = "http://127.0.0.1:8787/";

// Each sound gets a child object and a source of its own, so two sources may name the same clip,
// as the coin and reward sounds do.
AudioSource& addSound(SceneObject& parent, std::string name, std::string clip) {
    AudioSource& source = parent.createChild(std::move(name)).addComponent<AudioSource>();
    source.clip = std::move(clip);
    return source;
}

void buildSounds(SceneObject& root, SlotMachine& game) {
    SceneObject& sounds = root.createChild("sounds");
    game.buttonAudiosource = &addSound(sounds, "buttonAudiosource", "click");
    game.reachedEndAudioSource = &addSound(sounds, "reachedEndAudioSource", "reelStop");
    game.rollSoundAudioSource = &addSound(sounds, "rollSoundAudioSource", "reelSpin");
    // The one source that loops; having no end of its own, it has to be stopped when the reels are
    // done.
    game.rollSoundAudioSource->loop = true;
    game.coinAudioSource = &addSound(sounds, "coinAudioSource", "coinWin");
    game.winningAudioSource = &addSound(sounds, "winningAudioSource", "bigWin");
    game.rewardAudioSource = &addSound(sounds, "rewardAudioSource", "coinWin");
}

} // namespace

// Places the bottom row, the store button and the gift and piggy bank icons. Only the gift icon
// gets its click listener here; the other buttons are just handed to the game. Root positions
// count up from the bottom of the canvas, so y 120 is the bottom row and 1820 is near the top.
void buildMenu(SceneObject& root, SlotMachine& game) {
    const float y = 120.0f;
    const Vec2 round{150.0f, 150.0f};
    // The row's centres are 170 apart, from 120 to 970, so buttons 150 wide have 20 between them.
    game.cryptoMapButton = &addButton(place(root, "cryptoMapButton", {120.0f, y}, round), art("button/map", 150, 150));
    SceneObject& collection = place(root, "coinCollectionButton", {290.0f, y}, round);
    game.coinCollectionButton = &addButton(collection, art("button/collection", 150, 150));
    // The dot: a star reward is waiting to be collected.
    game.coinCollectionComponent = &collection.addComponent<coinCollectionComponent>();
    // Placed relative to the button, so it moves along with it. At 55 with a width of 44 it
    // reaches 77, just past the button's corner at 75.
    game.coinCollectionComponent->dot = &addImage(place(collection, "dot", {55.0f, 55.0f}, {44.0f, 44.0f}), art("icon/dot", 44, 44));
    game.coinCollectionComponent->dot->setRaycastTarget(false);
    SceneObject& daily = place(root, "dailyChallengeButton", {460.0f, y}, round);
    game.dailyChallengeButton = &addButton(daily, art("button/challenge", 150, 150));
    game.dailyChallengeActiveImage =
        &addImage(place(daily, "dailyChallengeActiveImage", {55.0f, 55.0f}, {44.0f, 44.0f}), art("icon/dot", 44, 44));
    game.dailyChallengeActiveImage->setRaycastTarget(false);
    game.trophyModalIconButton =
        &addButton(place(root, "trophyModalIconButton", {630.0f, y}, round), art("button/trophy", 150, 150));
    game.creditsButton = &addButton(place(root, "creditsButton", {800.0f, y}, round), art("button/credits", 150, 150));
    game.cheatsButton = &addButton(place(root, "cheatsButton", {970.0f, y}, {110.0f, 110.0f}), art("button/cheats", 110, 110));

    game.buyButton = &addButton(place(root, "buyButton", {100.0f, 1820.0f}, {110.0f, 110.0f}), art("button/store", 110, 110));
    game.freeCoinsButton =
        &addButton(place(root, "freeCoinsButton", {130.0f, 1630.0f}, {150.0f, 150.0f}), art("button/freeMana", 150, 150));
    // The gift icon offers the free mana video when the gift is due, and only then.
    game.freeCoinsButton->onClick.addListener([&game] { game.offerFreeMana(); });
    // Unlike the menu dots this one is a child of the root, not of its button. Its position is the
    // button's (130, 1630) plus 55 each way, so moving the button means moving the dot by hand.
    game.freeCoinsDot = &place(root, "freeCoinsDot", {185.0f, 1685.0f}, {40.0f, 40.0f});
    addImage(*game.freeCoinsDot, art("icon/dot", 40, 40)).setRaycastTarget(false);
    game.piggyBankButton =
        &addButton(place(root, "piggyBankButton", {950.0f, 1630.0f}, {150.0f, 150.0f}), art("button/piggy", 150, 150));

}

// Called after the SlotMachine component is added, which works because behaviours start on the
// next frame, when both services already exist.
void buildServices(SceneObject& root, const MainScreenSettings& settings) {
    root.createChild("timeService").addComponent<TimeService>();
    AdsManager& ads = root.createChild("adsManager").addComponent<AdsManager>();
    // An empty setting leaves the value the ad manager came with, so an id cannot be cleared by
    // passing an empty string.
    const auto set = [](std::string& field, const std::string& value) {
        if (!value.empty()) field = value;
    };
    set(ads.appId, settings.adAppId);
    set(ads.interstitialUnitId, settings.interstitialUnitId);
    set(ads.wheelInterstitialUnitId, settings.wheelInterstitialUnitId);
    set(ads.rewardedVideoUnitId, settings.rewardedVideoUnitId);
}

MainScreen buildMainScreen(Engine& engine, const MainScreenSettings& settings) {
    SceneObject& root = engine.root();
    MainScreen screen;
    // The shared services are created first so their instances exist before anyone starts.
    SpriteManager& rules = root.createChild("spriteManager").addComponent<SpriteManager>();
    assignRulesArt(rules);
    screen.spriteManager = &rules;

    // Centred on the 1080 x 1920 canvas. The detail picture is its child at (0, 0), so the two
    // cover the same area, and both come before everything else that is drawn.
    SceneObject& backdrop = place(root, "background", {540.0f, 960.0f}, Engine::kCanvasSize);
    addImage(backdrop, art("backdrop/glow", 1080, 1920)).setRaycastTarget(false);
    addImage(place(backdrop, "detail", {0.0f, 0.0f}, Engine::kCanvasSize), art("background", 1080, 1920))
        .setRaycastTarget(false);
    // Holds the game's component and its animator. The menu and the other parts are placed under
    // the root beside it, so switching this object off would not hide them.
    SceneObject& machine = root.createChild("slotMachine");
    SlotMachine& game = machine.addComponent<SlotMachine>();
    addMachineStates(machine.addComponent<Animator>());
    // The two flags are copied as they are, so false also overwrites whatever the component
    // started with; the links below are replaced only by a value that is not empty.
    game.cheatMode = settings.cheatMode;
    game.noAds = settings.noAds;
    if (!settings.storeWebLink.empty()) game.storeWebLink = settings.storeWebLink;
    // The explicit std::string gives both branches one type, since the default is a string_view.
    game.timeServerUrl = settings.timeServerUrl.empty() ? std::string(kDefaultTimeServerUrl) : settings.timeServerUrl;
    buildServices(root, settings);
    buildReels(root, game);
    buildHud(root, game);
    buildBetControls(root, game);
    buildLaunchers(root, game);
    buildMenu(root, game);
    buildTrophyLine(root, game);
    buildPayTable(root, game);
    buildWinModal(root, game);
    // Takes no game because it finds its targets by name among the root's children: the spin and
    // bet buttons, the win modal and the pay table. It has to follow the calls that build those,
    // or the lookups come back null and the shortcuts have nothing to press.
    buildKeyboard(root);
    buildSounds(root, game);
    // Last but the notice line, so every modal draws over the screen and takes the pointer first.
    ModalLayer& modals = ModalLayer::create(root);
    // The settings go along as well, for the values that the modals need and that are not applied
    // in this function.
    buildModals(modals, game, settings);
    // Over the modals too, and taking no taps: the map's Unlock answers on it.
    buildNoticeLine(root, game);
    // The result holds plain pointers into the scene. The objects belong to the engine's tree, so
    // the pointers are good only as long as that tree is.
    screen.slotMachine = &game;
    return screen;
}

} // namespace glim
