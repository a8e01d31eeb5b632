// The timed rewards' launchers and the screens that open over the main one.
#include "challenges/DailyChallengeModal.h"
#include "core/SlotMachine.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "progression/CoinCollectionButton.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneAnimations.h"
#include "scene/SceneBuilder.h"
#include "timed/DailyComponent.h"
#include "timed/ExtraManaComponent.h"
#include "timed/FreeManaComponent.h"
#include "timed/WheelComponent.h"
#include "timed/WheelGame.h"
#include "widgets/TrophyModal.h"
#include "widgets/WinModal.h"

namespace glim {

namespace {

constexpr Color kGold{1.0f, 0.84f, 0.35f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kMint{0.55f, 1.0f, 0.85f, 1.0f};

// A pill-shaped launcher between the spin button and the menu, tapped to open its reward.
SceneObject& buildLauncher(SceneObject& root, std::string name, float x, std::string label) {
    SceneObject& launcher = place(root, std::move(name), {x, 270.0f}, {280.0f, 80.0f});
    addButton(launcher, art("panel/tooltip", 280, 80));
    addText(place(launcher, "label", {0.0f, 0.0f}, {260.0f, 70.0f}), std::move(label), 36.0f, kWhite);
    return launcher;
}

// One group of n stars side by side, hidden until the banner picks it.
SceneObject& buildStars(SceneObject& banner, std::string name, int count) {
    SceneObject& group = place(banner, std::move(name), {0.0f, 80.0f}, {700.0f, 140.0f});
    const float step = 140.0f;
    const float first = -step * static_cast<float>(count - 1) / 2.0f;
    for (int i = 0; i < count; ++i) {
        SceneObject& star = place(group, "star" + std::to_string(i + 1), {first + step * static_cast<float>(i), 0.0f},
                                  {120.0f, 120.0f});
        addImage(star, art("trophy/gold", 120, 120)).raycastTarget = false;
    }
    group.setActive(false);
    return group;
}

void buildWinModal(SceneObject& root, SlotMachine& game) {
    SceneObject& banner = place(root, "winModal", {540.0f, 1150.0f}, {900.0f, 560.0f});
    addImage(banner, art("panel/popup", 900, 560));
    addText(place(banner, "title", {0.0f, 200.0f}, {760.0f, 100.0f}), "Big Win!", 80.0f, kGold);
    WinModal& modal = banner.addComponent<WinModal>();
    addWinModalStates(banner.addComponent<Animator>());
    modal.twoStars = &buildStars(banner, "twoStars", 2);
    modal.threeStars = &buildStars(banner, "threeStars", 3);
    modal.fourStars = &buildStars(banner, "fourStars", 4);
    modal.fiveStars = &buildStars(banner, "fiveStars", 5);
    SceneObject& share = place(banner, "shareButton", {0.0f, -170.0f}, {260.0f, 100.0f});
    modal.shareButton = &addButton(share, art("panel/bet", 260, 100));
    addText(place(share, "label", {0.0f, 0.0f}, {240.0f, 80.0f}), "Share", 48.0f, kWhite);
    banner.setActive(false);
    game.winModal = &modal;
}

} // namespace

void buildLaunchers(SceneObject& root, SlotMachine& game) {
    // The refill countdown sits under the mana bar; it must start active to subscribe to the clock.
    SceneObject& refill = place(root, "extraManaComponent", {830.0f, 1740.0f}, {400.0f, 50.0f});
    game.extraManaComponent = &refill.addComponent<ExtraManaComponent>();
    game.extraManaComponent->timeLeftText =
        &addText(place(refill, "timeLeftText", {0.0f, 0.0f}, {400.0f, 50.0f}), "", 34.0f, kMint);

    game.dailyComponent = &buildLauncher(root, "dailyComponent", 180.0f, "Daily Coins").addComponent<DailyComponent>();
    game.wheelComponent = &buildLauncher(root, "wheelComponent", 540.0f, "Wheel").addComponent<WheelComponent>();
    game.freeManaComponent =
        &buildLauncher(root, "freeManaComponent", 900.0f, "Free Mana").addComponent<FreeManaComponent>();
}

void buildModals(SceneObject& root, SlotMachine& game) {
    Button* close = nullptr;
    SceneObject& trophies = buildPanel(root, "trophyModal", "Trophies", &close);
    game.trophyModal = &trophies.addComponent<TrophyModal>();
    game.trophyModal->closeButton = close;

    SceneObject& collection = buildPanel(root, "coinCollectionModal", "Collection", &close);
    game.coinCollectionModal = &collection.addComponent<CoinCollectionButton>();
    game.coinCollectionModal->closeButton = close;

    SceneObject& challenges = buildPanel(root, "dailyChallengeModal", "Daily Challenges", &close);
    DailyChallengeModal& challengeModal = challenges.addComponent<DailyChallengeModal>();
    close->onClick.addListener([&challengeModal] { challengeModal.hide(); });
    game.dailyChallengeModal = &challengeModal;

    // The wheel opens only when a spin is due; it closes itself after the spin.
    SceneObject& wheel = place(root, "wheelGame", {540.0f, 960.0f}, {920.0f, 1300.0f});
    addImage(wheel, art("panel/popup", 920, 1300));
    addText(place(wheel, "title", {0.0f, 540.0f}, {760.0f, 110.0f}), "Fortune Wheel", 72.0f, kGold);
    game.wheelGame = &wheel.addComponent<WheelGame>();
    wheel.setActive(false);

    buildWinModal(root, game);
}

} // namespace glim
