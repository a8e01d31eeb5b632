/*
 * Finds the current challenge from the day and step in the save, and adds play to its progress.
 * Day, step, progress and spins left all live in Prefs, so each call reads them afresh. Both
 * counting methods go through current and isFinished before they write, which keeps a reached goal
 * from moving. Goals and payouts depend on the player's level at the time of the call.
 */
#include "challenges/DailyChallenges.h"

#include <cstddef>
#include <string>

#include "common/SaturatingAdd.h"
#include "platform/Prefs.h"
#include "rules/ConstantsNumbers.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"

namespace glim {

std::optional<DayOfWeek> DailyChallenges::today(const Prefs& prefs) {
    // Read after every spin: into one buffer, and no day stored is no day, without making the
    // parse's message.
    thread_local std::string name;
    prefs.readString(PrefKeys::challengeDay, name);
    if (name.empty()) return std::nullopt;
    // A stored name that does not parse is treated as no day.
    if (Result<DayOfWeek> stored = parseDayOfWeek(name)) return stored.value();
    return std::nullopt;
}

std::optional<Challenge> DailyChallenges::current(const Prefs& prefs) {
    const std::optional<DayOfWeek> day = today(prefs);
    if (!day) return std::nullopt;
    const std::int32_t step = prefs.getInt(PrefKeys::todaysChallengeStep);
    const std::vector<Challenge> chain = SpriteManager::Instance()->getDailyChallenge(*day);
    // A hand-edited step outside the chain reads as no challenge rather than past the list.
    if (step < 0 || static_cast<std::size_t>(step) >= chain.size()) return std::nullopt;
    return chain[static_cast<std::size_t>(step)];
}

bool DailyChallenges::isCoinChallenge(eChallengeType type) {
    return type == eChallengeType::Spend || type == eChallengeType::Earn || type == eChallengeType::EarnInSpins;
}

// A coin target of 1000 at a multiplier of 8 gives 8000; a target of 10 spins stays 10.
std::int32_t DailyChallenges::goal(const Challenge& challenge) {
    if (!isCoinChallenge(challenge.type)) return challenge.target;
    const SpriteManager& rules = *SpriteManager::Instance();
    return challenge.target * rules.getMultiplier(rules.GetPlayersLevel());
}

// Rewards have a multiplier of their own, applied to every challenge type, count challenges
// included.
std::int32_t DailyChallenges::payout(const Challenge& challenge) {
    return challenge.reward * ConstantsNumbers::getRewardsMultiplier(SpriteManager::Instance()->GetPlayersLevel());
}

// A goal of zero or less is never finished.
bool DailyChallenges::isFinished(const Prefs& prefs, const Challenge& challenge) {
    const std::int32_t target = goal(challenge);
    return target > 0 && static_cast<double>(prefs.getInt(PrefKeys::currentChallengeProgress)) / target >= 1.0;
}

bool DailyChallenges::count(Prefs& prefs, eChallengeType type, std::int32_t amount) {
    const std::optional<Challenge> challenge = current(prefs);
    if (!challenge || challenge->type != type || amount <= 0 || isFinished(prefs, *challenge)) return false;
    const std::int32_t progress = prefs.getInt(PrefKeys::currentChallengeProgress);
    // Saturating, so a very large total cannot wrap to a negative one and undo the progress.
    prefs.setInt(PrefKeys::currentChallengeProgress, saturatingAdd(progress, amount));
    return true;
}

bool DailyChallenges::countSpin(Prefs& prefs, std::int32_t bet, std::int32_t coinsWon) {
    const std::optional<Challenge> challenge = current(prefs);
    if (!challenge || isFinished(prefs, *challenge)) return false;
    switch (challenge->type) {
    case eChallengeType::Spins: return count(prefs, eChallengeType::Spins, 1);
    case eChallengeType::Spend: return count(prefs, eChallengeType::Spend, bet);
    case eChallengeType::Earn: return count(prefs, eChallengeType::Earn, coinsWon);
    case eChallengeType::LevelUp: return false;
    // Handled below rather than by count, because a spin that wins nothing must still use up one
    // of the allowance.
    case eChallengeType::EarnInSpins: break;
    }
    const std::int32_t allowed = challenge->earnInSpins;
    std::int32_t left = prefs.getInt(PrefKeys::leftInEarnInSpins);
    // A count the chain never set (a day that opened on this challenge, an edited save)
    // starts from the full allowance.
    if (left <= 0 || left > allowed) left = allowed;
    const std::int32_t progress =
        saturatingAdd(prefs.getInt(PrefKeys::currentChallengeProgress), coinsWon > 0 ? coinsWon : 0);
    --left;
    prefs.setInt(PrefKeys::currentChallengeProgress, progress);
    // isFinished reads the progress stored just above, so that write has to come first; a goal
    // reached on the very last spin then counts. With an allowance of 5 and 1 left, a spin that
    // falls short resets progress to 0 and left to 5.
    if (left <= 0 && !isFinished(prefs, *challenge)) {
        // Out of spins short of the goal: the challenge starts again.
        prefs.setInt(PrefKeys::currentChallengeProgress, 0);
        left = allowed;
    }
    // A goal met on the last spin stores 0 here, which the range check above later reads as a full
    // allowance.
    prefs.setInt(PrefKeys::leftInEarnInSpins, left);
    return true;
}

} // namespace glim
