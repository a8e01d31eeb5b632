#pragma once
// The pieces the main screen is assembled from, one function per region of the screen.
#include <string>

#include "platform/SceneObject.h"

namespace glim {

class SlotMachine;
class ModalLayer;

// Screen layout on the 1080 x 1920 canvas (y up). The reel rows are 7.5 % of the screen
// height apart, as the reels measure them at start.
namespace layout {
inline constexpr float kRowGap = 1920.0f / 1000.0f * 75.0f;
inline constexpr float kPayLineY = 1150.0f;
inline constexpr float kReelX[3] = {240.0f, 540.0f, 840.0f};
inline constexpr float kCellSize = 132.0f;
} // namespace layout

void buildReels(SceneObject& root, SlotMachine& game);
void buildHud(SceneObject& root, SlotMachine& game);
void buildBetControls(SceneObject& root, SlotMachine& game);
void buildMenu(SceneObject& root, SlotMachine& game);
// The timed rewards' launchers along the bottom and the mana refill countdown.
void buildLaunchers(SceneObject& root, SlotMachine& game);
// The big-win banner over the reels; a spin puts it away, so it is no modal.
void buildWinModal(SceneObject& root, SlotMachine& game);
// The one line that says why a press changed nothing; over everything, the modals too.
void buildNoticeLine(SceneObject& root, SlotMachine& game);
// Space and the arrow keys on the spin and bet buttons.
void buildKeyboard(SceneObject& root);
// The screens that open over the main one, on its modal layer: credits, crypto map, trophies,
// collection, challenges, wheel, cheat panel and the rating prompt.
struct MainScreenSettings;
void buildModals(ModalLayer& modals, SlotMachine& game, const MainScreenSettings& settings);
// The store, the piggy bank, the welcome package and the notice popup (StoreScreen.cpp).
void buildStoreScreens(ModalLayer& modals, SlotMachine& game);
// The info button's screen: the player's settings and the credits.
void buildSettingsScreen(ModalLayer& modals, SlotMachine& game);
// The rating prompt (RaterScreen.cpp); after the store screens, whose notice it uses.
void buildRaterScreen(ModalLayer& modals, SlotMachine& game, const std::string& storePageLink);
// The developer panel (CheatScreen.cpp); after the challenges, whose screen it refreshes.
void buildCheatScreen(ModalLayer& modals, SlotMachine& game);
// The daily challenge screen and its popup's template (ChallengeScreen.cpp).
void buildChallengeScreen(ModalLayer& modals, SlotMachine& game);
// The fortune wheel's screen on the modal layer (WheelScreen.cpp).
void buildWheelScreen(ModalLayer& modals, SlotMachine& game);
// Gives a launcher the wheel's countdown and dot, using the children it already has by those
// names, and makes it the controller's wheelComponent.
void wireWheelLauncher(SceneObject& launcher, SlotMachine& game);
void buildServices(SceneObject& root, const MainScreenSettings& settings);
// The free mana offer and the daily coins' screen, popups on the modal layer.
void buildFreeCoinsModal(ModalLayer& modals, SlotMachine& game);
void buildDailyModal(ModalLayer& modals, SlotMachine& game);
// The crypto map with the switch animation and the level-up modal; the crypto collection with
// its reward modal and the symbol collection; the trophy screen (all on the modal layer).
void buildCryptoMap(ModalLayer& modals, SlotMachine& game);
void buildCollection(ModalLayer& modals, SlotMachine& game);
void buildTrophies(ModalLayer& modals, SlotMachine& game);
// The best-reward line over the reels and the slide-in pay table with its button.
void buildTrophyLine(SceneObject& root, SlotMachine& game);
void buildPayTable(SceneObject& root, SlotMachine& game);

} // namespace glim
