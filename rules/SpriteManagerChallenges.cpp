// The weekly schedule of daily challenges: three a day, easiest first.
#include "rules/SpriteManager.h"

namespace glim {
namespace {

Challenge make(std::int32_t difficulty, eChallengeType type, std::int32_t target, std::int32_t reward,
               std::int32_t earnInSpins = 0) {
    Challenge c;
    c.difficulty = difficulty;
    c.type = type;
    c.earnInSpins = earnInSpins;
    c.target = target;
    c.reward = reward;
    return c;
}

} // namespace

std::map<DayOfWeek, std::vector<Challenge>> SpriteManager::getWeeklyChallenges() const {
    using T = eChallengeType;
    // Built anew on every call: callers own and may change what they get.
    return {
        {DayOfWeek::Sunday, {make(0, T::Spend, 2000, 2000), make(1, T::LevelUp, 2, 4000),
                             make(2, T::EarnInSpins, 10000, 6000, 70)}},
        {DayOfWeek::Monday, {make(0, T::Spins, 10, 2000), make(1, T::Spend, 8000, 4000),
                             make(2, T::LevelUp, 10, 6000)}},
        {DayOfWeek::Tuesday, {make(0, T::Earn, 3000, 2000), make(1, T::Spend, 8000, 4000),
                              make(2, T::EarnInSpins, 10000, 6000, 70)}},
        {DayOfWeek::Wednesday, {make(0, T::LevelUp, 2, 2000), make(1, T::Earn, 7500, 4000),
                                make(2, T::LevelUp, 10, 6000)}},
        {DayOfWeek::Thursday, {make(0, T::Spend, 4000, 2000), make(1, T::EarnInSpins, 3000, 4000, 30),
                               make(2, T::Spins, 40, 6000)}},
        {DayOfWeek::Friday, {make(0, T::Earn, 4000, 2000), make(1, T::LevelUp, 2, 4000),
                             make(2, T::EarnInSpins, 10000, 6000, 70)}},
        {DayOfWeek::Saturday, {make(0, T::LevelUp, 2, 2000), make(1, T::Spend, 8000, 4000),
                               make(2, T::Spins, 40, 6000)}},
    };
}

std::vector<Challenge> SpriteManager::getDailyChallenge(DayOfWeek day) const {
    auto week = getWeeklyChallenges();
    const auto it = week.find(day);
    // A value outside the week has no chain; an empty list lets callers see that.
    if (it == week.end()) return {};
    return std::move(it->second);
}

} // namespace glim
