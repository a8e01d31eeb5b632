#pragma once
// The pieces the main screen is assembled from, one function per region of the screen.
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
// Space and the arrow keys on the spin and bet buttons.
void buildKeyboard(SceneObject& root);
// The screens that open over the main one, on its modal layer: credits, crypto map, trophies,
// collection, challenges, wheel, cheat panel and the rating prompt.
void buildModals(ModalLayer& modals, SlotMachine& game);
void buildServices(SceneObject& root);

} // namespace glim
