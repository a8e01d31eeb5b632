// The timed rewards' launchers, the big-win banner, and the screens that open over the main
// one on its modal layer.
#include "core/SlotMachine.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ModalLayer.h"
#include "platform/Text.h"
#include "scene/MainScreen.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneAnimations.h"
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"
#include "timed/GameClock.h"
#include "timed/DailyComponent.h"
#include "timed/ExtraManaComponent.h"
#include "timed/FreeManaComponent.h"
#include "widgets/RewardPopup.h"
#include "widgets/SpinCounter.h"
#include "widgets/WinModal.h"

namespace glim {

namespace {

// A launcher between the spin button and the menu: its icon, a label for the countdown or
// "Collect", and a dot that lights when the reward is ready. Tapped to open its reward.
SceneObject& buildLauncher(SceneObject& root, std::string name, float x, std::string icon, std::string label) {
    SceneObject& launcher = place(root, std::move(name), {x, 270.0f}, {320.0f, 110.0f});
    addButton(launcher, art("panel/tooltip", 320, 110));
    addImage(place(launcher, "icon", {-108.0f, 0.0f}, {90.0f, 90.0f}), art(std::move(icon), 90, 90)).setRaycastTarget(false);
    Text& text = addText(place(launcher, "timeLeftText", {42.0f, 0.0f}, {200.0f, 70.0f}), std::move(label), 44.0f, kWhite);
    text.bestFit = true;
    SceneObject& dot = place(launcher, "dot", {142.0f, 42.0f}, {44.0f, 44.0f});
    addImage(dot, art("icon/dot", 44, 44)).setRaycastTarget(false);
    dot.setActive(false);
    return launcher;
}

Text& launcherText(SceneObject& launcher) { return *launcher.child("timeLeftText")->getComponent<Text>(); }

// One group of n stars side by side, hidden until the banner picks it.
SceneObject& buildStars(SceneObject& banner, std::string name, int count) {
    SceneObject& group = place(banner, std::move(name), {0.0f, 62.0f}, {700.0f, 110.0f});
    const float step = 124.0f;
    const float first = -step * static_cast<float>(count - 1) / 2.0f;
    for (int i = 0; i < count; ++i) {
        SceneObject& star = place(group, "star" + std::to_string(i + 1), {first + step * static_cast<float>(i), 0.0f},
                                  {104.0f, 104.0f});
        addImage(star, art("trophy/gold", 104, 104)).setRaycastTarget(false);
    }
    group.setActive(false);
    return group;
}

} // namespace

void buildWinModal(SceneObject& root, SlotMachine& game) {
    // Between the pills over the reels and the coins won under them.
    SceneObject& banner = place(root, "winModal", {540.0f, 1152.0f}, {900.0f, 564.0f});
    addPopupFrame(banner, "title", "Big Win!", 68.0f);
    WinModal& modal = banner.addComponent<WinModal>();
    modal.dismissButton = &banner.addComponent<Button>();
    addWinModalStates(banner.addComponent<Animator>());
    modal.twoStars = &buildStars(banner, "twoStars", 2);
    modal.threeStars = &buildStars(banner, "threeStars", 3);
    modal.fourStars = &buildStars(banner, "fourStars", 4);
    modal.fiveStars = &buildStars(banner, "fiveStars", 5);
    // Between the stars and the share button: what was won, counting up.
    modal.amountText = &addText(place(banner, "amountText", {0.0f, -66.0f}, {760.0f, 100.0f}), "", 88.0f, kGold);
    modal.amountText->bold = true;
    modal.amountText->bestFit = true;
    SceneObject& share = place(banner, "shareButton", {0.0f, -196.0f}, {260.0f, 92.0f});
    modal.shareButton = &addButton(share, art("panel/bet", 260, 92));
    addText(place(share, "label", {0.0f, 0.0f}, {240.0f, 74.0f}), "Share", 46.0f, kWhite);
    banner.setActive(false);
    game.winModal = &modal;
}

void buildLaunchers(SceneObject& root, SlotMachine& game) {
    // The refill countdown sits under the mana bar; it must start active to subscribe to the clock.
    SceneObject& refill = place(root, "extraManaComponent", {830.0f, 1740.0f}, {400.0f, 50.0f});
    game.extraManaComponent = &refill.addComponent<ExtraManaComponent>();
    Text& countdown = addText(place(refill, "timeLeftText", {0.0f, 0.0f}, {400.0f, 50.0f}), "", 34.0f, kMint);
    countdown.bestFit = true;
    game.extraManaComponent->timeLeftText = &countdown;
    // The bar's "+n" rises through the countdown's place: the countdown steps aside meanwhile.
    if (game.spinCounter) game.spinCounter->sharesPlace = &countdown.object();

    SceneObject& daily = buildLauncher(root, "dailyComponent", 180.0f, "icon/coin", "");
    DailyComponent& dailyComponent = daily.addComponent<DailyComponent>();
    dailyComponent.timeLeftText = &launcherText(daily);
    dailyComponent.dot = daily.child("dot");
    // The bubble opens above the launcher and inwards, off the screen's edge.
    SceneObject& tooltip = place(daily, "tooltip", {130.0f, 130.0f}, {540.0f, 120.0f});
    addImage(tooltip, art("panel/tooltip", 540, 120)).setRaycastTarget(false);
    dailyComponent.tooltipText = &addText(place(tooltip, "tooltipText", {0.0f, 0.0f}, {500.0f, 100.0f}),
                                          "Free coins every day. Come back after midnight!", 32.0f, kWhite);
    dailyComponent.tooltip = &tooltip;
    tooltip.setActive(false);
    game.dailyComponent = &dailyComponent;

    wireWheelLauncher(buildLauncher(root, "wheelComponent", 540.0f, "icon/launcherWheel", std::string(GameClock::kNoCountdown)), game);

    SceneObject& freeMana = buildLauncher(root, "freeManaComponent", 900.0f, "icon/mana", "");
    FreeManaComponent& freeManaComponent = freeMana.addComponent<FreeManaComponent>();
    freeManaComponent.timeLeftText = &launcherText(freeMana);
    freeManaComponent.dot = freeMana.child("dot");
    game.freeManaComponent = &freeManaComponent;
}

// A reward popup: the title, the reward's picture, its amount and a collect button. Built fresh
// for every reward on the modal layer, where it covers whatever is open.
const Prefab kRewardPopup{"rewardPopup", [](SceneObject& popup) {
    popup.setSize({820.0f, 900.0f});
    RewardPopup& reward = popup.addComponent<RewardPopup>();
    reward.titleText = &addPopupFrame(popup, "titleText", "", 72.0f);
    reward.rewardImage = &addImage(place(popup, "rewardImage", {0.0f, 90.0f}, {260.0f, 260.0f}), art("icon/coin", 300, 300));
    reward.rewardImage->preserveAspect = true;
    reward.rewardText = &addText(place(popup, "rewardText", {0.0f, -150.0f}, {700.0f, 120.0f}), "", 96.0f, kWhite);
    reward.rewardText->bestFit = true;
    SceneObject& collect = place(popup, "collectButton", {0.0f, -320.0f}, {360.0f, 120.0f});
    reward.collectButton = &addButton(collect, art("panel/bet", 360, 120));
    addText(place(collect, "label", {0.0f, 0.0f}, {320.0f, 90.0f}), "Collect", 56.0f, kWhite);
}};

void buildModals(ModalLayer& modals, SlotMachine& game, const MainScreenSettings& settings) {
    SceneObject& layer = modals.object();
    game.rewardPopupTemplate = kRewardPopup;
    game.popupLayer = &layer;
    game.modalLayer = &modals;
    buildSettingsScreen(modals, game);

    buildCryptoMap(modals, game);
    buildTrophies(modals, game);
    buildCollection(modals, game);

    buildChallengeScreen(modals, game);

    buildWheelScreen(modals, game);
    buildCheatScreen(modals, game);
    // Popups: they cover whatever is open.
    buildStoreScreens(modals, game);
    buildRaterScreen(modals, game, settings.storePageLink);
    buildFreeCoinsModal(modals, game);
    buildDailyModal(modals, game);
}

} // namespace glim
