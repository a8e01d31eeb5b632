#pragma once
// The animation clips of the screen: short, eased-looking keyframes that read on a phone.
#include "platform/Animator.h"

namespace glim {

// A reel cell: "turnOn" pulses a winning symbol, "turnOff" puts it back.
void addCellStates(Animator& animator);
// The spin button: "Press", "LongPress" (held: autoplay), "Release", then back to "Idle".
void addSpinButtonStates(Animator& animator);
// The win burst over the reels: "CryptoWin", "SpinsWin", "coinsWin", resting invisible.
void addWinStates(Animator& animator);
// The mana bar's floating "+n": "ShowPlus".
void addManaStates(Animator& animator);
// The win banner: "Show" and "Hide".
void addWinModalStates(Animator& animator);
// The machine itself: a small kick when the reels start ("spin").
void addMachineStates(Animator& animator);

// The crypto map's pointing hand, the switch animation, the level-up modal, a collected star
// reward's mana, the crypto a spin won and the pay table's slide (travel: how far it moves in).
void addInstructStates(Animator& animator);
void addSwitchCoinStates(Animator& animator);
void addLevelUpStates(Animator& animator);
void addEarnedManaStates(Animator& animator);
void addCryptoWonStates(Animator& animator, float rise);
void addPayTableStates(Animator& animator, float travel);
// The notice line pops up and fades out over the seconds it shows ("Show").
void addNoticeLineStates(Animator& animator, float seconds);

} // namespace glim
