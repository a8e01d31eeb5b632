/*
 * Sets a reel cell's symbol and picture and plays its highlight animations. The symbol is stored
 * first and its picture then fetched from the rules, while the cell's image and animator are
 * looked up on first need and kept.
 */
#include "core/SexPosition.h"

#include <optional>

#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "rules/SpriteManager.h"

namespace glim {

SymbolPictures::SymbolPictures(const SpriteManager& rules) : rules_(&rules) {
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        pictures_[i] = &rules.GetSexPositionSprite(static_cast<eSexPosition>(i));
}

const SymbolPictures& SymbolPictures::now(const SpriteManager& rules) {
    // One a thread: each game runs on its own.
    thread_local std::optional<SymbolPictures> kept;
    constexpr auto crypto = static_cast<std::size_t>(eSexPosition::Position5);
    if (!kept || kept->rules_ != &rules) kept.emplace(rules);
    else kept->pictures_[crypto] = &rules.GetSexPositionSprite(eSexPosition::Position5);
    // Callers on one thread share this table: a later call, above all with other rules, changes
    // what an earlier reference shows.
    return *kept;
}

void SexPosition::start() { ChangePosition(static_cast<int>(position)); }

void SexPosition::lookUp() {
    // The flag, not the pointers, ends the search, so a component found missing is not sought
    // again.
    if (looked_) return;
    image_ = object().getComponent<Image>();
    animator_ = object().getComponent<Animator>();
    looked_ = true;
}

void SexPosition::ChangePosition(int newPosition) {
    position = static_cast<eSexPosition>(newPosition);
    const SpriteManager* rules = SpriteManager::Instance();
    if (!rules) return;
    show(rules->GetSexPositionSprite(position));
}

void SexPosition::TurnOn() {
    lookUp();
    if (animator_) animator_->play("turnOn");
}

void SexPosition::TurnOff() {
    lookUp();
    if (animator_) animator_->play("turnOff");
}

} // namespace glim
