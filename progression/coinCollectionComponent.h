#pragma once
// The dot on the main screen's collection button: shown while any star reward of any currency
// can be collected.
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Image;

class coinCollectionComponent : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "coinCollectionComponent"; }

    void start() override { UpdateData(); }
    void UpdateData();
    [[nodiscard]] bool IsEligableForAnyReward() const;

    Image* dot = nullptr;
};

} // namespace glim
