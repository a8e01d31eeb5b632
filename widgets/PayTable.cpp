/*
 * Fills the cards from the constants and opens or closes the panel by playing an animator state.
 * Both buttons call ToggleMenu, which picks the direction from isOpen; the flag changes before the
 * animation is started, so it tells where the panel is heading.
 */
#include "widgets/PayTable.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "rules/Constants.h"
#include "widgets/PayTableCard.h"

namespace glim {

void PayTable::start() {
    if (openingButton) openingButton->onClick.addListener([this] { ToggleMenu(); });
    if (closingButton) closingButton->onClick.addListener([this] { ToggleMenu(); });
    Refresh();
}

void PayTable::Refresh() {
    // Holds pointers to the constants, not copies: SetPosition keeps the address and compares it
    // on the next refresh to avoid rewriting the amounts.
    const std::pair<PayTableCard*, const PositionData*> cards[] = {
        {position1, &Constants::position1Data}, {position2, &Constants::position2Data},
        {position3, &Constants::position3Data}, {position4, &Constants::position4Data},
        {position5, &Constants::position5Data}, {position6, &Constants::position6Data},
        {position7, &Constants::position7Data},
    };
    for (const auto& [card, data] : cards)
        if (card) card->SetPosition(*data);
}

void PayTable::ToggleMenu() {
    if (isOpen) Hide();
    else Show();
}

void PayTable::Show() {
    isOpen = true;
    play("open");
}

void PayTable::Hide() {
    isOpen = false;
    play("close");
}

void PayTable::play(std::string_view state) {
    if (Animator* animator = object().getComponent<Animator>()) animator->play(state);
}

} // namespace glim
