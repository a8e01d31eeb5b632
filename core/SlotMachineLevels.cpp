// The controller's level-up: every unlock on the crypto map is one. It is reported, advances a
// level-up challenge, opens the level's bets and is announced once the switch has played.
#include "challenges/DailyChallengeModal.h"
#include "core/SlotMachine.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "timed/TimeService.h"
#include "widgets/LevelingUpModal.h"

namespace glim {

void SlotMachine::handleLeveledUp(std::int32_t newLevel) {
    sendAnalytics("levelUp", {{"level", newLevel}});
    Prefs& prefs = engine().prefs();
    const std::int32_t step = prefs.getInt(PrefKeys::todaysChallengeStep);
    if (step != -1) {
        const SpriteManager& rules = *SpriteManager::Instance();
        const TimeService* clock = TimeService::Instance();
        const DayOfWeek day = clock ? clock->GetTime().dayOfWeek() : rules.dayOfTheWeekChallenge;
        const std::vector<Challenge> today = rules.getDailyChallenge(day);
        // The step is kept within today's list; a damaged save advances nothing.
        if (step >= 0 && static_cast<std::size_t>(step) < today.size() &&
            today[static_cast<std::size_t>(step)].type == eChallengeType::LevelUp)
            prefs.setInt(PrefKeys::currentChallengeProgress, prefs.getInt(PrefKeys::currentChallengeProgress) + 1);
        if (dailyChallengeModal) dailyChallengeModal->UpdateData();
    }
    giveLevelUpItems();
}

void SlotMachine::giveLevelUpItems() {
    const SpriteManager& rules = *SpriteManager::Instance();
    multiplierArray = rules.getBetsList(rules.calculateLevel());
}

// An unlock pays no coins, so the modal leaves its coin line out rather than say "Earned 0".
void SlotMachine::announceLevelUp(std::int32_t newLevel, std::size_t prevBets) {
    if (!levelingUpModal) return;
    const bool moreBets = SpriteManager::Instance()->getBetsList(newLevel).size() > prevBets;
    levelingUpModal->UpdateData(0, newLevel, moreBets);
    if (levelingUpModal->coinsWonText) levelingUpModal->coinsWonText->object().setActive(false);
}

} // namespace glim
