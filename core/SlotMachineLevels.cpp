// The controller's level-up: every unlock on the crypto map is one. It is reported, advances a
// level-up challenge, opens the level's bets and is announced once the switch has played.
#include "core/SlotMachine.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "rules/SpriteManager.h"
#include "widgets/LevelingUpModal.h"

namespace glim {

void SlotMachine::handleLeveledUp(std::int32_t newLevel) {
    sendAnalytics("levelUp", {{"level", newLevel}});
    countChallenge(eChallengeType::LevelUp, 1);
    giveLevelUpItems();
}

void SlotMachine::giveLevelUpItems() {
    const SpriteManager& rules = *SpriteManager::Instance();
    multiplierArray = rules.getBetsList(rules.calculateLevel());
}

// An unlock pays no coins, so the modal leaves its coin line out rather than say "Earned 0".
// It takes its turn over the reels; it asks the player to look, so it ends autoplay.
void SlotMachine::announceLevelUp(std::int32_t newLevel, std::size_t prevBets) {
    if (!levelingUpModal) return;
    const bool moreBets = SpriteManager::Instance()->getBetsList(newLevel).size() > prevBets;
    present(
        PresentationKind::LevelUp,
        [this, newLevel, moreBets] {
            levelingUpModal->UpdateData(0, newLevel, moreBets);
            if (levelingUpModal->coinsWonText) levelingUpModal->coinsWonText->object().setActive(false);
        },
        [this] { return levelingUpModal->object().activeSelf(); });
}

} // namespace glim
