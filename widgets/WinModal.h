#pragma once
// The big-win banner: two to five stars by the size of the win, the coins won counting up, and
// a share button. It shows and hides through its object's animation states "Show" and "Hide".
// A tap on it (or Escape, through the keyboard) puts it away, and it puts itself away a while
// after its count has ended, so the next thing over the reels gets its turn. While hidden its
// object is inactive, so the invisible banner never catches a tap meant for the screen below it.
#include <cstdint>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/CachedComponent.h"

namespace glim {

class Animator;
class Button;
class SceneObject;
class Text;

class WinModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "WinModal"; }

    void start() override;
    // Counts the amount up; puts the banner away once its "Hide" clip has played out.
    void update() override;

    // timesWon is the win as a multiple of the bet: one star group is chosen, then the banner
    // shows. Below 2 nothing changes.
    void UpdateData(float timesWon);
    // Plays "Show", also when already shown.
    void Show();
    // Plays "Hide" only when shown, so a spin hides a shown banner once and later calls do nothing.
    void Hide();
    [[nodiscard]] bool hidden() const { return isHidden; }

    // On a shown banner: the amount counts up from 0 over kCountSeconds, then the banner stays
    // holdSeconds more before it puts itself away.
    void countUpTo(std::int32_t amount, float holdSeconds);
    static constexpr float kCountSeconds = 1.2f;
    // How long a counted banner stays before it goes by itself; autoplay waits less for it.
    static constexpr float kHoldSeconds = 4.0f;
    static constexpr float kAutoplayHoldSeconds = 1.0f;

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
    // The amount won; may be left out.
    Text* amountText = nullptr;
    // The banner's own button: a tap anywhere on it but the share button puts it away.
    Button* dismissButton = nullptr;

private:
    void showCount(std::int32_t value);
    // The banner's own animation, looked up once: each frame it is up asks whether "Hide" ended.
    [[nodiscard]] Animator* animator();

    CachedComponent<Animator> animator_;
    bool isHidden = true;
    std::int32_t amount_ = 0;
    // Play time the count started; negative while nothing counts.
    double countFrom_ = -1.0;
};

} // namespace glim
