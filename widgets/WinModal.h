#pragma once
// The big-win banner: two to five stars by the size of the win, and a share button. It shows
// and hides through its object's animation states "Show" and "Hide". While hidden its object
// is inactive, so the invisible banner never catches a tap meant for the screen below it.
#include <cstdint>
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Button;
class SceneObject;

class WinModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "WinModal"; }

    // Puts the banner away once its "Hide" clip has played out.
    void update() override;

    // timesWon is the win as a multiple of the bet: one star group is chosen, then the banner
    // shows. Below 2 nothing changes.
    void UpdateData(float timesWon);
    // Plays "Show", also when already shown.
    void Show();
    // Plays "Hide" only when shown, so a spin hides a shown banner once and later calls do nothing.
    void Hide();
    [[nodiscard]] bool hidden() const { return isHidden; }

    // The stars a multiple shows: 2 to 5, or 0 for none.
    [[nodiscard]] static int starsFor(float timesWon);
    // The multiple a spin's coin win is shown with: the coins over kBetsPerStep bets. A banner
    // then needs a win of 30 bets (three coin piles, a pair of diamonds; about one spin in 17),
    // three chests show three stars and three diamonds four. Smaller multiples would put the
    // common pair of chests (20 bets, one spin in 8) on the banner. Mana and crypto wins have
    // their own animations.
    static constexpr float kBetsPerStep = 15.0f;
    [[nodiscard]] static float timesWonFor(std::int32_t coins, std::int32_t bet);

    SceneObject* twoStars = nullptr;
    SceneObject* threeStars = nullptr;
    SceneObject* fourStars = nullptr;
    SceneObject* fiveStars = nullptr;
    Button* shareButton = nullptr;

private:
    bool isHidden = true;
};

} // namespace glim
