#pragma once
// The daily challenge screen: today's current challenge with its progress bar and the time
// left until the clock's next midnight. A redraw that finds the goal reached reports it, so
// the controller can offer the reward.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/DateTime.h"
#include "common/Event.h"
#include "platform/Behaviour.h"
#include "rules/Challenge.h"

namespace glim {

class Slider;
class Text;

class DailyChallengeModal : public Behaviour {
public:
    static constexpr std::string_view kChainHint = "Finish one to collect its coins.\nA new chain starts every midnight.";
    static constexpr std::string_view kNextChainHint = "A new chain starts every midnight.";

    [[nodiscard]] std::string_view typeName() const override { return "DailyChallengeModal"; }

    void start() override;

    // Redraws the screen from the save and reports a finished challenge.
    void UpdateData();
    // Reports the current challenge when its progress has reached its goal.
    void CheckDailyChallengeStatus();
    // Today's challenge at the stored step; nothing once the day is done.
    [[nodiscard]] std::optional<Challenge> getCurrentChallenge() const;
    void notifyFinished();
    // The countdown to the clock's next midnight.
    void updateTime(DateTime time);
    [[nodiscard]] static std::string FormatNumber(std::int32_t n);
    // What a challenge asks, as the screen says it: "Spin 10 Times", "Earn 8K Coins".
    [[nodiscard]] static std::string describe(const Challenge& challenge);
    // Plays "SendCoins"; half a second later the collect is reported, doubled or not.
    void playerCollected(bool isDouble);
    // Asks for the daily-challenge video; false when none had loaded.
    bool playerWantsDouble();
    void hide();

    // Raised with the coin reward when the current challenge has been finished.
    Event<std::int32_t> onPlayerFinishedChallenge;
    // Raised when playerCollected's coins have been sent: true for the doubled reward.
    Event<bool> onPlayerCollected;

    Slider* slider = nullptr;
    Text* timeLeftText = nullptr;
    Text* sliderText = nullptr;
    Text* challengeText = nullptr;
    Text* leftText = nullptr;
    // How the chain goes; once the day's chain is done only its second half still holds.
    Text* hintText = nullptr;

private:
    // The video's reward can come before the screen was ever opened, so the first redraw
    // subscribes too; either way once.
    void subscribe();
    bool subscribed_ = false;
};

} // namespace glim
