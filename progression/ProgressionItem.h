#pragma once
// One row of the crypto map: the currency's picture, and on the next row to open its price
// (coins and the currency that pays the crypto part) with the unlock button. A tap on the row
// asks to play its currency; the map decides what each request may do.
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"
#include "rules/eCryptoCurrency.h"

namespace glim {

class Button;
class Image;
class Text;

class ProgressionItem : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "ProgressionItem"; }

    // Plays "Instruct" and binds the unlock button and the row's own tap.
    void start() override;
    void UpdateItem(eCryptoCurrency symbolToShow, bool shouldInstruct);
    // Asks for the next currency to open, whatever row the button sits on.
    void handleUnlock();
    void handleCryptoClicked();

    Image* progressionImage = nullptr;
    Image* lockImage = nullptr;
    Image* buyImage = nullptr;
    Image* hand = nullptr;
    Image* cryptoImage = nullptr;
    eCryptoCurrency symbol = eCryptoCurrency::Shiba;
    Button* unlockButton = nullptr;
    Event<eCryptoCurrency> OnlockRequested;
    Event<eCryptoCurrency> OnCryptoClicked;
    Text* coinsText = nullptr;
    Text* cryptoText = nullptr;
    // The tappable area of the row itself.
    Button* rowButton = nullptr;
    // The currency's name and what a tap on the row does ("Playing", "Tap to play", "Locked").
    Text* nameText = nullptr;
    Text* stateText = nullptr;
};

} // namespace glim
