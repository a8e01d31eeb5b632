/*
 * Builds and redraws the rows of the currency map from the saved progression index and forwards
 * their requests. awake goes through Refresh while firstTime is still true, which forces rebuild;
 * later calls redraw the existing rows unless the list is empty. In both paths UpdateItem fills in
 * the currency's picture, name and prices, dressRow sets what depends on the row's place against
 * the opened index, and the scroll position comes last.
 */
#include "progression/CoinProgressionModal.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Prefs.h"
#include "platform/ScrollView.h"
#include "progression/ProgressionItem.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"

namespace glim {

namespace {
constexpr Color kOpened{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kLocked{90.0f / 255.0f, 90.0f / 255.0f, 90.0f / 255.0f, 1.0f};
// The shade of the main screen's unavailable buttons.
constexpr Color kUnaffordable{0.45f, 0.45f, 0.45f, 1.0f};

void show(Image* image, bool shown) {
    if (image) image->object().setActive(shown);
}
} // namespace

void CoinProgressionModal::awake() {
    Refresh(-1);
    firstTime = false;
}

void CoinProgressionModal::Refresh(int instructIndex) {
    const int opened = engine().prefs().getInt(PrefKeys::coinProgressionIndex);
    if (firstTime || progressionItems.empty()) {
        // A rebuild takes no instructIndex: the rows it makes start with the hand hidden.
        rebuild(opened);
        return;
    }
    for (std::size_t r = 0; r < progressionItems.size(); ++r) {
        ProgressionItem& row = *progressionItems[r];
        dressRow(row, static_cast<int>(r), opened);
        row.UpdateItem(row.symbol, static_cast<int>(r) == instructIndex);
    }
    adjustScrollbarAccordingToCurrent();
}

void CoinProgressionModal::rebuild(int opened) {
    for (ProgressionItem* row : progressionItems) row->object().destroy();
    progressionItems.clear();
    // With a part or the template absent the list stays empty, so the next Refresh tries the build
    // again.
    if (!progressionLine || !content || !scrollviewContent || !progressionItem.build) return;
    // Read once, before the line is stretched further down; a second rebuild reading the size
    // again would take the stretched length for the spacing.
    if (originalProgressionLineHeight == -1.0f) originalProgressionLineHeight = progressionLine->object().size().y;
    const float spacing = originalProgressionLineHeight;
    const auto count = static_cast<float>(Constants::cryptoProgression.size());
    SceneObject& area = content->object();
    area.setSize({area.size().x, spacing * count});
    // Rows stand on the content's bottom edge, one spacing apart, centred in their slot.
    SceneObject& rows = scrollviewContent->object();
    rows.setSize(area.size());
    rows.setLocalPosition({0.0f, 0.0f, 0.0f});
    const float side = engine().screenSize().x / 2.5f;
    for (std::size_t r = 0; r < Constants::cryptoProgression.size(); ++r) {
        // With 4 rows and spacing 100 the content is 400 high, and the rows stand at -150, -50, 50
        // and 150 around its centre.
        const float y = -area.size().y / 2.0f + spacing * (static_cast<float>(r) + 0.5f);
        // Named after its currency, so every row has its own path.
        Prefab named = progressionItem;
        named.name = toString(Constants::cryptoProgression[r]->type);
        SceneObject& built = SceneObject::instantiate(named, rows, rows.position());
        built.setLocalPosition({0.0f, y, 0.0f});
        ProgressionItem* row = built.getComponent<ProgressionItem>();
        if (!row) continue;
        row->UpdateItem(Constants::cryptoProgression[r]->type, false);
        dressRow(*row, static_cast<int>(r), opened);
        row->OnCryptoClicked.addListener([this](eCryptoCurrency symbol) { switchRequested(symbol); });
        if (row->progressionImage) {
            row->progressionImage->object().setSize({side, side});
            row->progressionImage->object().setLocalScale({1.0f, 1.0f, 1.0f});
        }
        // Refresh takes a row's place in this list as its progression index, so rows are added in
        // unlock order.
        progressionItems.push_back(row);
    }
    // The line joins the first row to the last.
    SceneObject& line = progressionLine->object();
    // Measured from row centre to row centre: 4 rows at spacing 100 need 300, from -150 to 150.
    line.setSize({line.size().x, spacing * (count - 1.0f)});
    line.setLocalPosition({line.localPosition().x, 0.0f, line.localPosition().z});
    adjustScrollbarAccordingToCurrent();
}

void CoinProgressionModal::dressRow(ProgressionItem& row, int r, int opened) {
    show(row.lockImage, r > opened);
    show(row.buyImage, r == opened + 1);
    // This runs on every redraw, so the old listener goes first; otherwise one press would raise
    // the request several times, and a row just opened would still ask for an unlock.
    row.OnlockRequested.removeAllListeners();
    if (r == opened + 1) row.OnlockRequested.addListener([this](eCryptoCurrency symbol) { lockRequested(symbol); });
    if (row.progressionImage) row.progressionImage->setColor(r <= opened ? kOpened : kLocked);
    // An unlock the player cannot pay for yet looks it; a press says what is missing.
    if (row.unlockButton && r == opened + 1 && static_cast<std::size_t>(r) < Constants::cryptoProgression.size()) {
        const Prefs& prefs = engine().prefs();
        // The price sits on the currency to unlock, but its crypto part is paid in the one before:
        // with opened at 1, row 2's record sets the price and entry 1's count must cover
        // previousCoinsToUnlock.
        const CryptoData& price = *Constants::cryptoProgression[static_cast<std::size_t>(r)];
        const CryptoData& paying = *Constants::cryptoProgression[static_cast<std::size_t>(opened)];
        const bool affordable = prefs.getInt(PrefKeys::coins) >= price.coinsToUnlock &&
                                prefs.getInt(PrefKeys::coinCountKey(paying.type)) >= price.previousCoinsToUnlock;
        SceneObject& button = row.unlockButton->object();
        if (Image* look = button.getComponent<Image>()) look->setColor(affordable ? kOpened : kUnaffordable);
        if (SceneObject* label = button.child("label"))
            if (Text* text = label->getComponent<Text>()) text->setColor(affordable ? kOpened : kUnaffordable);
    }
    if (row.stateText) {
        const int current = engine().prefs().getInt(PrefKeys::currentCryptoIndex);
        row.stateText->object().setActive(r != opened + 1);
        // The current row is tested first because it is normally an opened one too and would
        // otherwise read "Tap to play".
        row.stateText->setText(r == current ? "Playing" : r <= opened ? "Tap to play" : "Locked");
    }
}

// Brings the played currency's row to the middle of the view (as near as the ends allow); while
// a currency waits to be unlocked, the view shows that row whole with the one below it instead,
// so its name and price are what the player sees first.
void CoinProgressionModal::adjustScrollbarAccordingToCurrent() {
    if (!scrollView || !content) return;
    const float range = scrollView->scrollableHeight();
    if (range <= 0.0f) return;
    const int current = engine().prefs().getInt(PrefKeys::currentCryptoIndex);
    const int next = engine().prefs().getInt(PrefKeys::coinProgressionIndex) + 1;
    const bool locked = next > 0 && static_cast<std::size_t>(next) < progressionItems.size();
    // A waiting row is aimed at by its lower edge, which puts it in the upper half of the view.
    const float rowCentre = locked ? originalProgressionLineHeight * static_cast<float>(next)
                                   : originalProgressionLineHeight * (static_cast<float>(current) + 0.5f);
    const float viewport = scrollView->object().size().y;
    // With spacing 100, viewport 200 and range 400, waiting row 3 gives (300 - 100) / 400 = 0.5,
    // while played row 0 gives (50 - 100) / 400 = -0.125, past the bottom end.
    scrollView->setVerticalNormalizedPosition((rowCentre - viewport / 2.0f) / range);
}

void CoinProgressionModal::lockRequested(eCryptoCurrency symbol) { OnlockRequested.invoke(symbol); }

void CoinProgressionModal::switchRequested(eCryptoCurrency symbol) { OnSwitchRequested.invoke(symbol); }

} // namespace glim
