#include "scene/MainScreen.h"

#include "core/SlotMachine.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/Text.h"
#include "rules/SpriteManager.h"
#include "scene/SceneBuilder.h"
#include "scene/SceneArt.h"

namespace glim {

namespace {

constexpr Color kGold{1.0f, 0.84f, 0.35f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

SpriteManager& buildSpriteManager(SceneObject& root) {
    SpriteManager& rules = root.createChild("spriteManager").addComponent<SpriteManager>();
    assignRulesArt(rules);
    return rules;
}

AudioSource& addSound(SceneObject& parent, std::string name, std::string clip) {
    AudioSource& source = parent.createChild(std::move(name)).addComponent<AudioSource>();
    source.clip = std::move(clip);
    return source;
}

// The reel window: three reels, each a main strip and an end strip, under one mask.
void buildReels(SceneObject& root, SlotMachine& game) {
    SceneObject& window = place(root, "reels", {540.0f, 1150.0f}, {960.0f, 720.0f});
    addImage(window, art("panel/reels", 960.0f, 720.0f));
    window.addComponent<Mask>();
    const float columns[3] = {-310.0f, 0.0f, 310.0f};
    const char* mains[3] = {"scrollerLeft", "scrollerMiddle", "scrollerRight"};
    const char* ends[3] = {"scrollerLeftEnd", "scrollerMiddleEnd", "scrollerRightEnd"};
    SceneObject* strips[6] = {};
    for (int i = 0; i < 3; ++i) {
        strips[i] = &place(window, mains[i], {columns[i], 0.0f}, {kSymbolSize, kSymbolSize * 3.0f});
        strips[3 + i] = &place(window, ends[i], {columns[i], 0.0f}, {kSymbolSize, kSymbolSize * 3.0f});
    }
    game.scrollerLeft = strips[0];
    game.scrollerMiddle = strips[1];
    game.scrollerRight = strips[2];
    game.scrollerLeftEnd = strips[3];
    game.scrollerMiddleEnd = strips[4];
    game.scrollerRightEnd = strips[5];

    // Measured at start for the symbol height; never drawn.
    SceneObject& sample = place(window, "positionImage", {0.0f, 0.0f}, {kSymbolSize, kSymbolSize});
    game.positionImage = &addImage(sample, symbolArt(0));
    sample.setActive(false);
}

void buildLabels(SceneObject& root, SlotMachine& game) {
    SceneObject& winnings = place(root, "winnings", {540.0f, 700.0f}, {900.0f, 110.0f});
    game.winnings = &addText(winnings, "", 88.0f, kGold);
    SceneObject& multiplier = place(root, "multiplierText", {540.0f, 560.0f}, {360.0f, 90.0f});
    game.multiplierText = &addText(multiplier, "", 64.0f, kWhite);
    SceneObject& percentage = place(root, "winningPercentageText", {540.0f, 1560.0f}, {600.0f, 60.0f});
    game.winningPercentageText = &addText(percentage, "", 40.0f, kWhite);
    SceneObject& crypto = place(root, "cryptoImage", {540.0f, 1660.0f}, {150.0f, 150.0f});
    game.cryptoImage = &addImage(crypto, currencyArt(0));
}

// The row of round buttons along the bottom and the panels they open.
void buildMenu(SceneObject& root, SlotMachine& game) {
    const float y = 110.0f;
    game.cryptoMapButton = &addButton(place(root, "cryptoMapButton", {120.0f, y}, {150.0f, 150.0f}), art("button/map", 150, 150));
    game.coinCollectionButton =
        &addButton(place(root, "coinCollectionButton", {290.0f, y}, {150.0f, 150.0f}), art("button/collection", 150, 150));
    SceneObject& daily = place(root, "dailyChallengeButton", {460.0f, y}, {150.0f, 150.0f});
    game.dailyChallengeButton = &addButton(daily, art("button/challenge", 150, 150));
    game.dailyChallengeActiveImage =
        &addImage(place(daily, "dailyChallengeActiveImage", {55.0f, 55.0f}, {44.0f, 44.0f}), art("icon/dot", 44, 44));
    game.trophyModalIconButton =
        &addButton(place(root, "trophyModalIconButton", {630.0f, y}, {150.0f, 150.0f}), art("button/trophy", 150, 150));
    game.creditsButton = &addButton(place(root, "creditsButton", {800.0f, y}, {150.0f, 150.0f}), art("button/credits", 150, 150));
    game.cheatsButton = &addButton(place(root, "cheatsButton", {970.0f, y}, {110.0f, 110.0f}), art("button/cheats", 110, 110));

    game.buyButton = &addButton(place(root, "buyButton", {120.0f, 1820.0f}, {120.0f, 120.0f}), art("button/store", 120, 120));
    game.piggyBankButton = &addButton(place(root, "piggyBankButton", {960.0f, 1660.0f}, {140.0f, 140.0f}), art("button/piggy", 140, 140));
    game.freeCoinsButton = &addButton(place(root, "freeCoinsButton", {120.0f, 1660.0f}, {140.0f, 140.0f}), art("button/freeMana", 140, 140));
    game.freeCoinsDot = &place(root, "freeCoinsDot", {165.0f, 1705.0f}, {40.0f, 40.0f});
    addImage(*game.freeCoinsDot, art("icon/dot", 40, 40));

    SceneObject& credits = place(root, "creditsModal", {540.0f, 960.0f}, {900.0f, 1200.0f});
    addImage(credits, art("panel/popup", 900, 1200));
    addText(place(credits, "title", {0.0f, 480.0f}, {800.0f, 100.0f}), "Glimmerhold", 72.0f, kGold);
    game.creditsCloseButton = &addButton(place(credits, "creditsCloseButton", {380.0f, 530.0f}, {100.0f, 100.0f}), art("button/close", 100, 100));
    game.creditsModal = &credits;
    credits.setActive(false);

    SceneObject& cheats = place(root, "cheatLayer", {540.0f, 960.0f}, {1000.0f, 1400.0f});
    game.cheatLayer = &addImage(cheats, art("panel/popup", 1000, 1400));
    cheats.setActive(false);
}

void buildSounds(SceneObject& root, SlotMachine& game) {
    SceneObject& sounds = root.createChild("sounds");
    game.buttonAudiosource = &addSound(sounds, "buttonAudiosource", "click");
    game.reachedEndAudioSource = &addSound(sounds, "reachedEndAudioSource", "reelStop");
    game.rollSoundAudioSource = &addSound(sounds, "rollSoundAudioSource", "reelSpin");
    game.coinAudioSource = &addSound(sounds, "coinAudioSource", "coinWin");
    game.winningAudioSource = &addSound(sounds, "winningAudioSource", "bigWin");
}

} // namespace

MainScreen buildMainScreen(Engine& engine, const MainScreenSettings& settings) {
    SceneObject& root = engine.root();
    MainScreen screen;
    // The rules service is created first so its shared instance exists before anyone starts.
    screen.spriteManager = &buildSpriteManager(root);

    addImage(place(root, "background", {540.0f, 960.0f}, Engine::kCanvasSize), art("background", 1080, 1920));
    SlotMachine& game = root.createChild("slotMachine").addComponent<SlotMachine>();
    game.cheatMode = settings.cheatMode;
    game.noAds = settings.noAds;
    buildReels(root, game);
    buildLabels(root, game);
    buildMenu(root, game);
    buildSounds(root, game);
    screen.slotMachine = &game;
    return screen;
}

} // namespace glim
