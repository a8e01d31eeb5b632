#pragma once
// One symbol of the pay table: its picture and what two and three of it pay, in the short
// "k"/"M" format. The label named twoWinnings carries the three-symbol reward and
// threeWinnings the two-symbol one: the names are the scene's, the contents are right.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Behaviour.h"
#include "rules/PositionData.h"

namespace glim {

class Image;
class Text;

class PayTableCard : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "PayTableCard"; }

    void SetPosition(const PositionData& data);

    Text* twoWinnings = nullptr;
    Text* threeWinnings = nullptr;
    const PositionData* positionData = nullptr;
    Image* positionImage = nullptr;

private:
    [[nodiscard]] static std::string FormatNumber(std::int64_t num);
};

} // namespace glim
