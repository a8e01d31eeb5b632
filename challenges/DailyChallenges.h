#pragma once
// Today's chain of challenges as the save holds it: which weekday is current, which challenge
// of its chain, its goal and payout at the player's level, and the progress that play adds.
//
// Progress is written to the save as it happens, so a restart loses none. A challenge whose
// goal is reached counts nothing more until it is collected.
#include <cstdint>
#include <optional>

#include "common/DateTime.h"
#include "rules/Challenge.h"

namespace glim {

class Prefs;

class DailyChallenges {
public:
    // The weekday whose chain is current: the one the save names. None until a clock set by the
    // server has named one, so play before that counts for no challenge.
    [[nodiscard]] static std::optional<DayOfWeek> today(const Prefs& prefs);
    // Today's challenge at the stored step; nothing once the day is done, before a day is
    // named, or for a step the chain does not have.
    [[nodiscard]] static std::optional<Challenge> current(const Prefs& prefs);
    // The goal in the challenge's unit: coin goals grow with the level, counts do not.
    [[nodiscard]] static std::int32_t goal(const Challenge& challenge);
    [[nodiscard]] static std::int32_t payout(const Challenge& challenge);
    [[nodiscard]] static bool isCoinChallenge(eChallengeType type);
    [[nodiscard]] static bool isFinished(const Prefs& prefs, const Challenge& challenge);

    // Adds amount to the current challenge when it is of that type; true when the save changed.
    static bool count(Prefs& prefs, eChallengeType type, std::int32_t amount);
    // A completed spin: it counts for Spins, its bet for Spend and what the reels paid for
    // Earn and EarnInSpins. An EarnInSpins challenge whose spins run out before its goal
    // starts again. True when the save changed.
    static bool countSpin(Prefs& prefs, std::int32_t bet, std::int32_t coinsWon);
};

} // namespace glim
