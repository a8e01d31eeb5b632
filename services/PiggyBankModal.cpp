/*
 * Shows the coins held in the piggy bank and answers its break button with the no-payment notice.
 * Opening the modal does not fill in the amount: UpdateData has to be called for that.
 */
#include "services/PiggyBankModal.h"

#include "common/Format.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "services/NoticeModal.h"

namespace glim {

void PiggyBankModal::start() {
    if (closeIcon) closeIcon->onClick.addListener([this] { close(); });
    if (breakButton) breakButton->onClick.addListener([this] { PurchasePiggyBank(); });
}

void PiggyBankModal::UpdateData() {
    if (breakAmountText) breakAmountText->setText(formatGrouped(engine().prefs().getInt(PrefKeys::piggyBreakCoins)));
}

// Leaves the stored coins alone and does not raise onBrokePiggy.
void PiggyBankModal::PurchasePiggyBank() {
    if (notice) notice->showNoPayment();
}

void PiggyBankModal::notifyBought() {
    onBrokePiggy.invoke();
    close();
}

void PiggyBankModal::close() { object().setActive(false); }

} // namespace glim
