#pragma once
// One row of the trophy screen: the placement with its trophy, the winnings, and the winning
// symbol repeated once per symbol of the win.
#include <cstdint>
#include <string_view>

#include "platform/Behaviour.h"
#include "rules/eSexPosition.h"

namespace glim {

class Image;
class Text;

class StatLine : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "StatLine"; }

    void UpdateData(eSexPosition symbol, std::int32_t placement, std::int32_t winnings, std::int32_t symbolWonToSet);

    Image* symbolImage1 = nullptr;
    Image* symbolImage2 = nullptr;
    Image* symbolImage3 = nullptr;
    Image* trophyImage = nullptr;
    eSexPosition symbol = eSexPosition::Position1;
    Text* placementText = nullptr;
    Text* winningsText = nullptr;
    std::int32_t symbolsWon = 0;
};

} // namespace glim
