#pragma once
// The crypto map: one row per currency, bottom to top in unlock order, in a scroll view that
// opens with the played currency in view. Opened rows switch to their currency, the next row
// carries the price and the unlock button, the rest are locked. The controller owns the rules;
// the map raises the requests and redraws from the save.
#include <string_view>
#include <vector>

#include "common/Event.h"
#include "platform/Behaviour.h"
#include "platform/SceneObject.h"
#include "rules/eCryptoCurrency.h"

namespace glim {

class Button;
class Image;
class ProgressionItem;
class ScrollView;

class CoinProgressionModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "CoinProgressionModal"; }

    // The first showing rebuilds the rows; from then on refreshes redraw them in place.
    void awake() override;
    // Redraws the rows; instructIndex is the row the pointing hand shows, -1 for none.
    void Refresh(int instructIndex);
    void adjustScrollbarAccordingToCurrent();
    void lockRequested(eCryptoCurrency symbol);
    void switchRequested(eCryptoCurrency symbol);

    Image* progressionLine = nullptr;
    Image* content = nullptr;
    float originalProgressionLineHeight = -1.0f;
    Image* scrollviewContent = nullptr;
    std::vector<ProgressionItem*> progressionItems;
    // The row template; each build makes a fresh row with a ProgressionItem on its root.
    Prefab progressionItem;
    // Raised with a currency when its unlock is asked for.
    Event<eCryptoCurrency> OnlockRequested;
    // Raised with a currency when playing it is asked for.
    Event<eCryptoCurrency> OnSwitchRequested;
    Button* closeButton = nullptr;
    bool firstTime = true;
    ScrollView* scrollView = nullptr;

private:
    void rebuild(int opened);
    // Lock and buy marks, the unlock forwarding and the tint of row r.
    void dressRow(ProgressionItem& row, int r, int opened);
};

} // namespace glim
