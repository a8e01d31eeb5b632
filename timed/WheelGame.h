#pragma once
// The fortune wheel screen. A quick downward swipe spins the wheel: the prize is drawn at once,
// the wheel makes five full turns plus the drawn angle in 3 seconds, and half a second after it
// stops OnWheelGameFinished reports the coins and the prize. The controller presents the prize
// and closes the screen, which Reset makes ready for the next opening.
//
// One spin per opening: a swipe while the wheel turns, or after it stopped and before Reset,
// is ignored, since each spin pays.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "common/Event.h"
#include "platform/Behaviour.h"
#include "platform/Vec.h"
#include "rules/eRewardType.h"
#include "timed/WheelDraw.h"

namespace glim {

class SceneObject;
class SwipeDetector;
class Text;

class WheelGame : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "WheelGame"; }

    void start() override;

    // Opens the screen with the prizes of the level; the first three openings play the gesture hint "ExplainGesture".
    void Show();
    // Starts a spin, unless one was started since the last Reset or the clock is not set.
    void Spin();
    // (negated stopping angle, prize).
    [[nodiscard]] std::pair<int, eRewardType> getRandomAngleAndReward();
    void handleFinishedSpin();
    // Turns the wheel back to where it started and allows the next spin.
    void Reset();
    // "Free wheel spin!" four hours from now.
    void sendWheelNotification();

    // The coins a prize pays at the player's level.
    [[nodiscard]] static std::int32_t coinsFor(eRewardType reward);

    [[nodiscard]] bool spinning() const { return spun_; }

    SceneObject* wheel = nullptr;
    SwipeDetector* swipeDetector = nullptr;
    // Raised with the coins won and the prize when a spin has finished.
    Event<std::int32_t, eRewardType> OnWheelGameFinished;
    Vec3 startingPosition;
    eRewardType rewardGiven = eRewardType::Reward1;
    // The coins on each slice, from the pointer counter-clockwise; refreshed at every opening,
    // since the prizes grow with the level.
    std::array<Text*, kWheelSlices> prizeTexts{};

private:
    bool spun_ = false;
};

} // namespace glim
