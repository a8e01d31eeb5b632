// The controller's handlers of the store, the offers and the outside services.
#include "core/SlotMachine.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Share.h"
#include "rules/PrefKeys.h"
#include "services/AdsManager.h"
#include "services/FreeCoinsModal.h"
#include "services/GoldStoreModal.h"
#include "services/NoticeModal.h"
#include "services/PiggyBankModal.h"
#include "services/WelcomePackageModal.h"
#include "timed/FreeManaComponent.h"
#include "timed/GameClock.h"
#include "timed/TimeService.h"

namespace glim {

namespace {

constexpr std::string_view kShareSubject = "Free coins in Glimmerhold";
constexpr std::string_view kShareText = "You got free coins in Glimmerhold. ";

} // namespace

void SlotMachine::addServiceListners() {
    // Goes through closeStore rather than just hiding the modal, so that leaving the store can
    // lead to the welcome offer.
    if (goldStoreModal && goldStoreModal->noThanksButton)
        goldStoreModal->noThanksButton->onClick.addListener([this] { closeStore(); });
    if (piggyBankButton) piggyBankButton->onClick.addListener([this] { showPiggyBank(); });
}

void SlotMachine::showStore() {
    sendAnalytics("buyButton", {});
    if (goldStoreModal) goldStoreModal->object().setActive(true);
}

void SlotMachine::closeStore() {
    if (goldStoreModal) goldStoreModal->object().setActive(false);
    // Asked after the store is hidden, so the offer does not open over it.
    checkIfToOfferWelcomePackage();
}

// The purchase name goes only to analytics, and no coins are added here: the call at the end just
// refreshes the count. The counter is raised and saved before it is sent, so a stored 0 reports
// the first purchase as number 1.
void SlotMachine::updateGoldOnPurchase(const std::string& purchase) {
    Prefs& prefs = engine().prefs();
    const std::int32_t bought = prefs.getInt(PrefKeys::bought) + 1;
    prefs.setInt(PrefKeys::bought, bought);
    sendAnalytics("bought", {{"item", purchase}, {"purchaseNumber", bought}});
    updateCoinCount();
}

bool SlotMachine::isWelcomePackageDue() const {
    const Prefs& prefs = engine().prefs();
    if (prefs.getString(PrefKeys::boughtWelcomePackage) == PrefKeys::kTrue) return false;
    // Without a server time there is neither a start nor a clock to measure it by.
    if (!GameClock::trusted()) return false;
    // This date is seeded by saveDateString at the first trusted server answer, and later answers
    // keep it, so the offer's time runs from then. No stored date means no offer, and at exactly
    // kOfferLength after the start the offer is already over.
    const auto started = GameClock::stored(engine(), PrefKeys::startingDate);
    return started && GameClock::now() < *started + WelcomePackageModal::kOfferLength;
}

void SlotMachine::checkIfToOfferWelcomePackage() {
    // The flag is tested first, so closing the store repeatedly offers the package once for as
    // long as the flag stays set. It is raised only when the package is due: a check made before
    // the clock is trusted does not use up the offer.
    if (hasOfferedWelcomePackageLastMinutes || !isWelcomePackageDue()) return;
    hasOfferedWelcomePackageLastMinutes = true;
    offerWelcomePackage();
}

void SlotMachine::offerWelcomePackage() {
    if (!welcomePackageModal) return;
    // The first callback opens the modal and the second tells the presentation queue whether it is
    // still up, so hiding the modal is what ends the presentation. Both use the modal without a
    // null check and rely on the test above.
    present(
        PresentationKind::WelcomePackage,
        [this] {
            welcomePackageModal->object().setActive(true);
            // At once, not at the clock's next tick.
            if (const TimeService* clock = TimeService::Instance()) welcomePackageModal->updateTime(clock->GetTime());
        },
        [this] { return welcomePackageModal->object().activeSelf(); });
}

// Refreshes the shown count only; nothing is credited here.
void SlotMachine::userBrokePiggy() { updateCoinCount(); }

void SlotMachine::showPiggyBank() {
    if (!piggyBankModal) return;
    piggyBankModal->object().setActive(true);
    piggyBankModal->UpdateData();
}

void SlotMachine::Share() {
    const std::string text = std::string(kShareText) + "\n " + storeWebLink;
    const Result<void> shared = engine().share().shareText(kShareSubject, text);
    // Logged before the modal check, so a failure leaves a trace even when there is no notice to
    // show it.
    if (!shared) Log::warning("share", "nothing shared: " + shared.error());
    if (!noticeModal) return;
    if (shared) noticeModal->show("Copied!", "\"" + std::string(kShareSubject) + "\" is on your clipboard.\nPaste it to a friend.");
    else noticeModal->show("Not shared", "Nothing could be copied to share:\n" + shared.error());
}

// Flips whatever state the panel is in, so a caller that only wants it open must check activeSelf
// first, as offerFreeMana and refuseSpinForMana do.
void SlotMachine::toggleFreeCoins() {
    if (!freeCoinsModal) return;
    SceneObject& offer = freeCoinsModal->object();
    offer.setActive(!offer.activeSelf());
}

bool SlotMachine::freeManaDue() const {
    // The launcher's button is the gift's one gate; a clock without a server time pays nothing.
    const Button* launcher = freeManaButton_.of(freeManaComponent ? &freeManaComponent->object() : nullptr);
    return gotServerTime && launcher && launcher->interactable();
}

void SlotMachine::offerFreeMana() {
    if (freeManaDue()) {
        // With the panel already open a press leaves it open, where a bare toggle would close it.
        if (freeCoinsModal && !freeCoinsModal->object().activeSelf()) toggleFreeCoins();
        return;
    }
    // Not due: no video is offered, only when it will be.
    const Text* countdown = freeManaComponent ? freeManaComponent->timeLeftText : nullptr;
    // The label's own text decides: one with a colon, such as "59:12", is taken as a running
    // countdown and quoted, while the kNoCountdown text or a missing label falls back to the
    // general sentence.
    const bool counting = countdown && countdown->text().find(':') != std::string::npos &&
                          countdown->text() != GameClock::kNoCountdown;
    sayWhy(counting ? "Free mana in " + countdown->text() : std::string("Free mana comes every hour"));
}

// Uses the same test as offerFreeMana, so the icon looks available exactly when a press would lead
// to the offer.
void SlotMachine::updateGiftIconLook() {
    showAvailable(freeCoinsImage_, freeCoinsButton, freeManaDue());
}

void SlotMachine::showFreeCoinsAd() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdmobRewardedVideo();
}

void SlotMachine::sendAnalytics(std::string_view name, const AnalyticsParameters& parameters) {
    engine().analytics().customEvent(name, parameters);
}

} // namespace glim
