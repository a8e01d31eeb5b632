#pragma once
// One currency on the crypto collection panel: its picture, the amount collected, three stars
// lit by the amount reached and a dot while one of its rewards can be collected. Locked
// currencies are grey and show no stars.
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"
#include "rules/CryptoData.h"
#include "rules/eCryptoCurrency.h"

namespace glim {

class Button;
class Image;
class Text;

class CoinCounter : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "CoinCounter"; }

    void start() override;
    void UpdateData(eCryptoCurrency coinType);
    void Refresh() { UpdateData(type); }
    void updateStars(const CryptoData& data, std::int32_t amountOfCoins);
    void showStars();
    void hideStars();
    [[nodiscard]] bool isEligableForReward(const CryptoReward& reward, std::int32_t stars) const;

    eCryptoCurrency type = eCryptoCurrency::Shiba;
    Button* button = nullptr;
    Image* dotImage = nullptr;
    Event<eCryptoCurrency> OnClick;
    Image* cryptoImage = nullptr;
    Image* frame = nullptr;
    Text* amount = nullptr;
    Image* star1 = nullptr;
    Image* star2 = nullptr;
    Image* star3 = nullptr;
};

} // namespace glim
